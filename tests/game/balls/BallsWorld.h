#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/PoolStateManager.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/core/StarManager.h"
#include "game/level/QualityController.h"
#include "game/support/GameWorld.h"

#include <functional>
#include <vector>

// A quality tier for tests: its budget and pace, balls of scale 1, a final bucket keeping 100.
inline QualityConfig TestTier(int nbBallMax = 100, int perCron = 10, float frequency = 0.1f) {
    QualityConfig config;
    config.NbBallMax = nbBallMax;
    config.NbBallPerCron = perCron;
    config.CronFrequency = frequency;
    config.BallRadius = 1.0f;
    config.NbBallBucketThreshold = 100;
    return config;
}

// A scene with what balls and buckets need: the quality tier, the spawning service with its
// pool host, and the game controller with the few managers it talks to (the state machine is
// kept switched off, so that no level is built). Gravity is off unless a test turns it on, so
// that a ball stays where it is put.
class BallsWorld : public GameWorld {
public:
    explicit BallsWorld(QualityConfig quality = TestTier(),
                        const std::function<void(engine::Scene&)>& more = {}) {
        GetEngine().GetPhysics2D().SetGravity({0.0f, 0.0f});
        LoadScene("balls", [quality, more](engine::Scene& scene) {
            engine::GameObject& managers = scene.CreateObject("Managers");
            managers.AddComponent<QualityController>().SetTiers({quality, quality, quality});
            managers.AddComponent<GeneralManager>().SetEnabled(false);
            managers.AddComponent<StarManager>();
            managers.AddComponent<LevelManager>();
            managers.AddComponent<GameManager>();
            engine::GameObject& host = scene.CreateObject("BallManager");
            host.AddComponent<Orrery::Experimental::PoolStateManager>();
            host.AddComponent<BallManager>();
            if (more) {
                more(scene);
            }
        });
        // Far more balls than any test makes: no step completes by itself.
        Game().NbActiveBall(100000);
        Step();
    }

    BallManager& Balls() { return *BallManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }

    // Asks for `count` balls at `pos` and steps until all are made; answers them in order.
    std::vector<Ball*> Spawn(int count, engine::Vec3 pos = {0.0f, 0.0f, 0.0f}) {
        std::vector<Ball*> made;
        for (int i = 0; i < count; ++i) {
            Balls().RequestBall(BallRequest(pos, [&made](Ball& ball) { made.push_back(&ball); }));
        }
        StepUntil([&] { return static_cast<int>(made.size()) == count; }, 6000);
        return made;
    }
    Ball& SpawnOne(engine::Vec3 pos = {0.0f, 0.0f, 0.0f}) { return *Spawn(1, pos).at(0); }

    int InUse() { return Balls().m_Pool->NbLockInstance(); }
};
