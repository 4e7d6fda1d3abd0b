#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BallsWorld.h"
#include "game/builder/LevelManager.h"
#include "game/feedback/HapticManager.h"
#include "game/level/LevelData.h"
#include "game/level/ObstacleData.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/Substractor.h"
#include "game/obstacles/Teleporter.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Obstacle tuning with gradients that tell their ends apart.
inline ObstacleData TestObstacles() {
    ObstacleData data;
    data.MultiplicatorGradient = engine::Gradient(
        {{0.0f, engine::Color::Hex(0x00FF00)}, {1.0f, engine::Color::Hex(0x0000FF)}});
    data.SubstractorGradient = engine::Gradient(
        {{0.0f, engine::Color::Hex(0xFF8000)}, {1.0f, engine::Color::Hex(0xFF0000)}});
    data.BumperGradient = engine::Gradient(
        {{0.0f, engine::Color::Hex(0xFFFF00)}, {1.0f, engine::Color::Hex(0xFF8000)}});
    return data;
}

// The balls' world with the obstacle templates at hand: gates, bumpers and teleporters made
// from the real templates and initialised as the level builder does. The level data the gates
// keep a pointer to lives as long as the world.
class GatesWorld : public BallsWorld {
public:
    explicit GatesWorld(QualityConfig quality = TestTier(),
                        const std::function<void(engine::Scene&)>& more = {})
        : BallsWorld(quality, more) {}

    ObstacleData m_Obstacles = TestObstacles();
    LevelData m_Level;

    Multiplicator& PlaceMultiplicator(int number, engine::Vec3 at, engine::Vec2 size = {6, 2}) {
        m_Level.MultiplicatorList = {number};
        return Place<Multiplicator>(ObstacleTemplates::Multiplicator(m_Obstacles), at, size);
    }
    Substractor& PlaceSubstractor(int number, engine::Vec3 at, engine::Vec2 size = {6, 2}) {
        m_Level.SubstractorList = {number};
        return Place<Substractor>(ObstacleTemplates::Substractor(m_Obstacles), at, size);
    }
    Bumper& PlaceBumper(engine::Vec3 at, engine::Vec2 size, engine::Vec2 goalY,
                        engine::Vec2 goalX) {
        engine::GameObject& object = ObstacleTemplates::Bumper(m_Obstacles).Instantiate();
        object.GetTransform().SetPosition(at);
        Bumper& bumper = *object.GetComponent<Bumper>();
        bumper.Init(size.x, size.y, goalY, goalX);
        return bumper;
    }
    // A linked pair, each end of its own size.
    std::pair<Teleporter*, Teleporter*> PlaceTeleporters(engine::Vec3 atA, engine::Vec2 sizeA,
                                                         engine::Vec3 atB, engine::Vec2 sizeB) {
        const engine::Template recipe = ObstacleTemplates::Teleporter(m_Obstacles);
        engine::GameObject& a = recipe.Instantiate();
        a.GetTransform().SetPosition(atA);
        engine::GameObject& b = recipe.Instantiate();
        b.GetTransform().SetPosition(atB);
        Teleporter* first = a.GetComponent<Teleporter>();
        Teleporter* second = b.GetComponent<Teleporter>();
        first->Init(sizeA, *second);
        second->Init(sizeB, *first);
        return {first, second};
    }

    // A ball of `value` made away from everything, then put at `at`: it enters what is there
    // at the next physics step.
    Ball& BallAt(engine::Vec3 at, std::int64_t value = 1) {
        Ball& ball = SpawnOne({0.0f, 100.0f, 0.0f});
        ball.BallValue(value);
        ball.GetTransform().SetPosition(at);
        return ball;
    }

    // Steps until every request waiting has been made.
    void MakeRequestedBalls() {
        StepUntil([this] { return Balls().NbBallRequested() == 0; }, 600);
        Step();
    }

private:
    template <class Gate>
    Gate& Place(const engine::Template& recipe, engine::Vec3 at, engine::Vec2 size) {
        engine::GameObject& object = recipe.Instantiate();
        object.GetTransform().SetPosition(at);
        Gate& gate = *object.GetComponent<Gate>();
        // As the level builder places it: between walls of the builder's thickness.
        gate.m_LargeurPatternWall = LevelManager::Instance()->m_LargeurPatternWall;
        gate.Init(size.x, size.y, &m_Level);
        return gate;
    }
};
