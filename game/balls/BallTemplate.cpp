/*
 * Builds a ball as a small object tree: a root with the physics, the disc, the trail and the Ball
 * component, and two child sprites for the outline and the highlight. Make only wraps the recipe
 * in an engine::Template; the objects are created when its lambda runs. Ball comes last because it
 * is handed pointers to the parts made before it.
 */
#include "game/balls/BallTemplate.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider3D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/balls/Ball.h"
#include "game/balls/BallLook.h"
#include "game/level/ThemeManager.h"

#include <memory>

namespace BallTemplate {

namespace {

// A warm coral that stands out on the light and the dark themes alike.
constexpr engine::Color c_BallColor = engine::Color::Hex(0xFF4F7B);
// The ball's other layers are counted from this one: trail at 1, outline and disc at 2, highlight
// at 3. Changing it moves the whole ball together.
constexpr int c_BallSortingOrder = 2;

} // namespace

engine::Template Make() {
    return engine::Template("Ball", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("Ball", parent);
        root.SetTag("Ball");
        auto& body = root.AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Type::Dynamic);
        auto& collider = root.AddComponent<engine::CircleCollider2D>(Ball::c_RadiusCollider);
        root.AddComponent<engine::SphereCollider3D>(Ball::c_RadiusCollider);

        const float diameter = 2.0f * Ball::c_RadiusCollider;
        // Made before the body: of the same sorting order, it draws first, under it.
        engine::GameObject& outline = engine::GameObject::Create("Rim", &root.GetTransform());
        auto& rim = outline.AddComponent<engine::SpriteRenderer>();
        rim.SetSprite(engine::SpriteLibrary::Get("circle"));
        rim.SetSize({BallLook::c_RimOuter * diameter, BallLook::c_RimOuter * diameter});
        const ThemeManager* theme = ThemeManager::Instance();
        // The theme is looked up while the ball is being built; with none in the scene, the
        // outline gets a new material of its own.
        rim.SetMaterial(theme
                            ? theme->m_MatBallRim
                            : std::make_shared<engine::Material>(ThemeManager::c_BallRimFallback));
        rim.SetSortingOrder(c_BallSortingOrder);

        auto& disc = root.AddComponent<engine::SpriteRenderer>();
        disc.SetSprite(engine::SpriteLibrary::Get("circle"));
        disc.SetSize({BallLook::c_BodyInner * diameter, BallLook::c_BodyInner * diameter});
        disc.SetColor(c_BallColor);
        disc.SetSortingOrder(c_BallSortingOrder);

        // A soft highlight up and to the left: round and lit at the cost of one quad.
        engine::GameObject& shine = engine::GameObject::Create("Shine", &root.GetTransform());
        // The highlight stays inside the ball: its centre is about 0.20 from the middle and its
        // half size is 0.25, so it reaches 0.45 of the 0.5 radius. These are plain numbers, not
        // derived from c_RadiusCollider, so a new radius needs them changed too.
        shine.GetTransform().SetLocalPosition({-0.14f, 0.14f, -0.01f});
        auto& highlight = shine.AddComponent<engine::SpriteRenderer>();
        highlight.SetSprite(engine::SpriteLibrary::Get("soft"));
        highlight.SetSize({0.5f, 0.5f});
        highlight.SetColor({1.0f, 1.0f, 1.0f, 0.7f});
        highlight.SetSortingOrder(c_BallSortingOrder + 1);

        auto& trail = root.AddComponent<engine::TrailRenderer>();
        trail.SetLifetime(0.15f);
        trail.SetWidths(0.6f, 0.0f);
        // Both ends are white and differ only in alpha, so the trail fades out as it narrows to
        // nothing.
        trail.SetColors({1.0f, 1.0f, 1.0f, 0.45f}, {1.0f, 1.0f, 1.0f, 0.0f});
        trail.SetColor(c_BallColor);
        trail.SetMinVertexDistance(0.2f);
        trail.SetSortingOrder(c_BallSortingOrder - 1);

        auto& ball = root.AddComponent<Ball>();
        ball.m_Rigidbody = &body;
        ball.m_Collider = &collider;
        // Only the disc is listed here; the outline and the highlight are not handed to Ball.
        ball.m_Renderer = {&disc};
        ball.m_Trail = {&trail};
        ball.m_ColorFever = {c_BallColor};
        return root;
    });
}

} // namespace BallTemplate
