// The number gates composed in code: a translucent panel in the gate's tint with a sheen and a
// bright rim at its top and bottom, a big bold white number outlined in a dark shade (readable on
// light and dark themes), the trigger, and a disabled Oscillate whose side walls are pattern
// walls.
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/FxBurst.h"
#include "game/level/LevelTemplates.h"
#include "game/level/Oscillate.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/Substractor.h"

#include <memory>
#include <string>

namespace ObstacleTemplates {

namespace {

// Above the balls (2 and 3), so that a ball reads through the panel as it falls through it.
constexpr int c_PanelOrder = 4;
constexpr int c_ShadowOrder = 5;
constexpr int c_TextOrder = 6;
constexpr int c_FxOrder = 8;
// The panel lets this much of the tint through; the rest is what lies behind it.
constexpr float c_PanelAlpha = 0.7f;
// Rims in the panel's units (the panel is scaled to the gate's size).
constexpr float c_RimHeight = 0.07f;
constexpr engine::Color c_Rim{1.0f, 1.0f, 1.0f, 0.7f};
constexpr engine::Color c_Text{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color c_Outline{0.1f, 0.06f, 0.22f, 0.6f};
constexpr engine::Color c_Shadow{0.1f, 0.06f, 0.22f, 0.35f};
// In lines of text: a thin dark outline all round, and a shadow down and to the right.
constexpr float c_OutlineWidth = 0.035f;
constexpr engine::Vec3 c_ShadowOffset{0.05f, -0.07f, 0.02f};
// A faint sheen over the upper part of the panel, in the panel's units.
constexpr engine::Color c_Gloss{1.0f, 1.0f, 1.0f, 0.16f};

// A ring and a glow of the gate's colour where a ball is absorbed.
engine::Template HitBurst(std::string name, engine::Color color) {
    return engine::Template(name, [name, color](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(name, parent);
        auto& burst = root.AddComponent<FxBurst>();
        burst.m_Duration = 0.35f;
        burst.m_EndScale = 2.2f;
        auto spark = [&](const char* sprite, float size, engine::Color tint) {
            engine::GameObject& piece = engine::GameObject::Create("Spark", &root.GetTransform());
            auto& renderer = piece.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(engine::SpriteLibrary::Get(sprite));
            renderer.SetSize({size, size});
            renderer.SetColor(tint);
            renderer.SetSortingOrder(c_FxOrder);
        };
        spark("soft", 1.3f, {color.r, color.g, color.b, 0.8f});
        spark("ring", 0.8f, {1.0f, 1.0f, 1.0f, 0.85f});
        return root;
    });
}

void Strip(engine::Transform& panel, const char* name, float y, float height, engine::Color color) {
    engine::GameObject& strip = engine::GameObject::Create(name, &panel);
    strip.GetTransform().SetLocalPosition({0.0f, y, -0.01f});
    auto& sprite = strip.AddComponent<engine::SpriteRenderer>();
    sprite.SetSize({1.0f, height});
    sprite.SetColor(color);
    sprite.SetSortingOrder(c_PanelOrder);
}

// A dark copy of the number below it, at `offset` lines from it.
void Copy(engine::Transform& number, engine::Vec3 offset, engine::Color color) {
    engine::GameObject& copy = engine::GameObject::Create("Outline", &number);
    copy.GetTransform().SetLocalPosition(offset);
    auto& text = copy.AddComponent<engine::TextRenderer>();
    text.SetFont(engine::Font::Bold());
    text.SetColor(color);
    text.SetSortingOrder(c_ShadowOrder);
}

// The parts both gates share, around their behaviour.
template <class GateBehaviour>
engine::Template MakeGate(const std::string& name, const engine::Gradient& gradient,
                          engine::Template fx) {
    // One material for every panel of the kind: it makes the tint translucent.
    auto glass = std::make_shared<engine::Material>(engine::Color{1.0f, 1.0f, 1.0f, c_PanelAlpha});
    return engine::Template(name, [=](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(name, parent);
        auto& gate = root.AddComponent<GateBehaviour>();
        gate.m_color = gradient;
        gate.m_fxObject = fx;
        auto& trigger = root.AddComponent<engine::BoxCollider2D>();
        trigger.SetTrigger(true);
        gate.m_Collider = &trigger;
        root.AddComponent<Oscillate>().m_patternWall = LevelTemplates::PatternWall();

        engine::GameObject& body = engine::GameObject::Create("Body", &root.GetTransform());
        gate.m_objectCollider = &body;
        auto& panel = body.AddComponent<engine::SpriteRenderer>();
        panel.SetMaterial(glass);
        panel.SetSortingOrder(c_PanelOrder);
        gate.m_spriteBackground = &panel;
        Strip(body.GetTransform(), "Gloss", 0.22f, 0.44f, c_Gloss);
        Strip(body.GetTransform(), "Rim", 0.5f - c_RimHeight / 2.0f, c_RimHeight, c_Rim);
        Strip(body.GetTransform(), "Rim", -0.5f + c_RimHeight / 2.0f, c_RimHeight, c_Rim);

        engine::GameObject& number = engine::GameObject::Create("Text", &root.GetTransform());
        number.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.05f});
        Copy(number.GetTransform(), c_ShadowOffset, c_Shadow);
        for (const engine::Vec2 side : {engine::Vec2{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
            Copy(number.GetTransform(), {side.x * c_OutlineWidth, side.y * c_OutlineWidth, 0.01f},
                 c_Outline);
        }
        auto& text = number.AddComponent<engine::TextRenderer>();
        text.SetFont(engine::Font::Bold());
        text.SetColor(c_Text);
        text.SetSortingOrder(c_TextOrder);
        gate.m_operatorText = &text;
        return root;
    });
}

} // namespace

engine::Template Multiplicator(const ObstacleData& data) {
    return MakeGate<::Multiplicator>("Multiplicator", data.MultiplicatorGradient, {});
}

engine::Template Substractor(const ObstacleData& data) {
    return MakeGate<::Substractor>(
        "Substractor", data.SubstractorGradient,
        HitBurst("FxSubstractor", data.SubstractorGradient.Evaluate(0.5f)));
}

TemplateRegistry PackageTemplates(const ObstacleData& data) {
    TemplateRegistry registry;
    registry.Add(Multiplicator(data));
    registry.Add(Substractor(data));
    registry.Add(Bumper(data));
    return registry;
}

} // namespace ObstacleTemplates
