// The bumper composed in code: a cushion tinted from the bumper gradient, rising as a dome out
// of a base a shade darker than it that hides its lower half; the cushion (the visual m_N1)
// sinks into the base on each throw. The whole bumper is a trigger: a thrown ball flies with its
// collider off.
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BucketLook.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/ObstacleLook.h"
#include "game/obstacles/ObstacleTemplates.h"

namespace ObstacleTemplates {

namespace {

// Behind the balls: a thrown ball rises off the cushion. The base is drawn over the cushion.
constexpr int c_CushionOrder = 0;
constexpr int c_BaseOrder = 1;
// In the units of the body, which Init scales to the bumper's size. The base fills the lower
// half and a little more; the cushion is an ellipse centred on the base's top edge, so that its
// upper half shows as a dome, with room to sink into the base by a dip of 0.25 in a bumper 1.2
// high or more.
constexpr engine::Vec2 c_Cushion{0.84f, 0.8f};
constexpr engine::Vec2 c_Base{0.94f, 0.62f};
constexpr float c_Outline = 0.04f;
constexpr float c_LipHeight = 0.07f;
// A light bevel along the base's top edge, over the theme's decor colour.
constexpr engine::Color c_Lip{1.0f, 1.0f, 1.0f, 0.35f};

engine::SpriteRenderer& Sprite(engine::GameObject& object, const char* sprite, engine::Vec2 size,
                               int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::SpriteLibrary::Get(sprite));
    renderer.SetSize(size);
    renderer.SetSortingOrder(order);
    return renderer;
}

} // namespace

engine::Template Bumper(const ObstacleData& data) {
    return engine::Template("Bumper", [data](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("Bumper", parent);
        auto& bumper = root.AddComponent<::Bumper>();
        bumper.m_color = ObstacleLook::Pick(&ThemeData::m_ColorBumper, data.BumperGradient);
        bumper.m_NbrHitted = data.BumperNbrHitted;
        auto& trigger = root.AddComponent<engine::BoxCollider2D>();
        trigger.SetTrigger(true);
        bumper.m_Collider = &trigger;

        engine::GameObject& body = engine::GameObject::Create("Body", &root.GetTransform());
        bumper.m_objectCollider = &body;
        engine::GameObject& visual = engine::GameObject::Create("N1", &body.GetTransform());
        bumper.m_N1 = &visual;

        engine::GameObject& outline = engine::GameObject::Create("Outline", &visual.GetTransform());
        outline.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.01f});
        Sprite(outline, "circle", {c_Cushion.x + c_Outline, c_Cushion.y + 2.0f * c_Outline},
               c_CushionOrder)
            .SetMaterial(BucketLook::DecorDark());
        engine::GameObject& cushion = engine::GameObject::Create("Cushion", &visual.GetTransform());
        bumper.m_spriteBackground = &Sprite(cushion, "circle", c_Cushion, c_CushionOrder);
        engine::GameObject& shine = engine::GameObject::Create("Shine", &visual.GetTransform());
        shine.GetTransform().SetLocalPosition({-0.2f, 0.2f, -0.01f});
        Sprite(shine, "soft", {0.34f, 0.2f}, c_CushionOrder).SetColor({1.0f, 1.0f, 1.0f, 0.6f});

        engine::GameObject& base = engine::GameObject::Create("Base", &body.GetTransform());
        base.GetTransform().SetLocalPosition({0.0f, -c_Base.y / 2.0f, -0.02f});
        // The base in the cushion's own colour, a shade darker: one solid pad, not the walls'.
        const engine::Color pad = bumper.m_color.Evaluate(0.5f);
        Sprite(base, "rounded", c_Base, c_BaseOrder)
            .SetColor({pad.r * 0.75f, pad.g * 0.75f, pad.b * 0.75f, 1.0f});
        engine::GameObject& lip = engine::GameObject::Create("Lip", &body.GetTransform());
        lip.GetTransform().SetLocalPosition({0.0f, -c_LipHeight / 2.0f, -0.03f});
        Sprite(lip, "rounded", {c_Base.x, c_LipHeight}, c_BaseOrder).SetColor(c_Lip);
        return root;
    });
}

} // namespace ObstacleTemplates
