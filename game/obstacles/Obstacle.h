#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
} // namespace engine

class Ball;
struct LevelData;

// Base of the obstacles the level builder places in the steps (gates, bumpers, teleporters):
// it sizes the obstacle, draws its tint, and hands every ball that enters its 2D trigger to
// ActivateObstacle. The base does not keep a ball from acting twice; each obstacle decides
// (most through the ball's ObstacleHitList).
//
// The builder instantiates the template and calls Init at once. The trigger collider sits on
// the obstacle's own object, unscaled; m_objectCollider is the node scaled to the obstacle's
// size (its body and art).
class Obstacle : public engine::Behaviour {
public:
    // Tint range of the background.
    engine::Gradient m_color;
    // Position along m_color drawn by Init, in [0, 1]; -1 until then. The gates pick their
    // number with it.
    float m_indexColor = -1.0f;
    // Optional background, tinted by Init.
    engine::Handle<engine::SpriteRenderer> m_spriteBackground;
    // Scaled to (width, height, 1) by Init.
    engine::Handle<engine::GameObject> m_objectCollider;
    // The obstacle's trigger, sized by Init to the width less m_LargeurPatternWall (the walls
    // on either side of the gate are not part of it).
    engine::Handle<engine::BoxCollider2D> m_Collider;
    // Thickness of the pattern walls beside the obstacle; the level builder sets it when it
    // places the obstacle, before Init.
    float m_LargeurPatternWall = 0.0f;
    // Hit effect, spawned by AnimateObstacle; optional.
    engine::Template m_fxObject;
    // The level tuning given to Init (the builder's own asset, which outlives the level); null
    // for obstacles that take none.
    const LevelData* m_currentLevelData = nullptr;

    // Width and height; (1, 1) until Init.
    engine::Vec2 Size() const { return m_size; }

    // Sizes the obstacle, stores the level data and, with a background, draws m_indexColor and
    // tints the background with m_color at that point.
    virtual void Init(float _width, float _height, const LevelData* _leveData);
    // What the obstacle does to a ball that entered its trigger; nothing here.
    virtual void ActivateObstacle(Ball& _ball);
    // Spawns m_fxObject at `position` (no rotation), when there is one.
    void AnimateObstacle(engine::Vec3 position);

protected:
    // A collider tagged "Ball" that carries a Ball: ActivateObstacle with that ball.
    void OnTriggerEntered2D(engine::Collider2D& other) override;

private:
    // Relays the entries of a trigger that sits on another object of the obstacle's tree.
    friend class ObstacleTrigger;

    engine::Vec2 m_size{1.0f, 1.0f};
};
