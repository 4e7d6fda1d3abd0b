#pragma once

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/balls/Ball.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallManager.h"
#include "game/builder/GameTuning.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/control/PlayerController.h"
#include "game/core/SceneNames.h"
#include "game/feedback/AnimCamera.h"
#include "game/level/LevelStep.h"
#include "game/scenes/GameScenes.h"
#include "game/support/GameWorld.h"

#include <functional>

// The game scene as the game composes it, headless, with the shipped tuning except for the
// step count: fixed to `steps`, in every difficulty band too, so that a test knows the level's
// depth (0: the shipped ranges).
class FlowWorld : public GameWorld {
public:
    explicit FlowWorld(int steps = 3, const std::function<void(GameTuning&)>& tune = {}) {
        GameTuning tuning = GameTuning::Get();
        m_Shipped = tuning;
        if (steps > 0) {
            const auto fix = [steps](LevelData& data) {
                data.NbrStep.Min = steps;
                data.NbrStep.Max = steps;
            };
            fix(tuning.m_LevelData);
            for (LevelBand& band : tuning.m_LevelData.Bands) {
                fix(band.Data);
            }
        }
        if (tune) {
            tune(tuning);
        }
        GameTuning::Set(tuning);
    }
    ~FlowWorld() { GameTuning::Set(m_Shipped); }

    // Loads "game_01" and runs its first frame: the menu is entered and the level built.
    void LoadGame() {
        LoadScene(SceneNames::c_Game, GameScenes::BuildGame);
        Step();
    }

    GameManager& Game() { return *GameManager::Instance(); }
    LevelManager& Level() { return *LevelManager::Instance(); }
    GeneralManager& States() { return *GeneralManager::Instance(); }
    BallManager& Balls() { return *BallManager::Instance(); }
    PlayerController& Player() { return *PlayerController::Instance(); }
    AnimCamera& Rig() { return *AnimCamera::Instance(); }
    BallBucket& Bucket(int step) {
        return *Game().GetBallBucketList().at(static_cast<std::size_t>(step));
    }

    // Steps until the first balls have filled bucket 0 and step 0 has begun.
    bool WaitForStepZero() {
        return StepUntil([this] { return Game().GetCurrentStep() == 0; }, 60 * 20);
    }
    // A ball in play, for the calls that take one (the controller does not read it).
    Ball& AnyBall() {
        Ball* ball = nullptr;
        for (Ball* found : GetScenes().FindObjectsOfType<Ball>()) {
            ball = found;
            break;
        }
        if (!ball) {
            Balls().RequestBall(BallRequest({0.0f, 100.0f, 0.0f}));
            StepUntil(
                [&ball, this] {
                    const auto found = GetScenes().FindObjectsOfType<Ball>();
                    ball = found.empty() ? nullptr : found.front();
                    return ball != nullptr;
                },
                60);
        }
        return *ball;
    }
    // The screen point over world point (x, y) on the click mask's face.
    engine::Vec2 ScreenAt(float x, float y) {
        const engine::Vec3 p = Player().m_CameraPointToWorld->WorldToScreenPoint({x, y, -0.5f});
        return {p.x, p.y};
    }

private:
    GameTuning m_Shipped;
};
