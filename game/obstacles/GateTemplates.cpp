// The number gates composed in code: a flat, solid fill in the gate's tint (the theme's fills
// for the kind), a big bold number in white or dark ink, whichever reads on the fill, the
// trigger, and a disabled Oscillate whose side walls are pattern walls.
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/FxBurst.h"
#include "game/balls/LevelTemplates.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/ObstacleLook.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/Oscillate.h"
#include "game/obstacles/Substractor.h"

#include <memory>
#include <string>

namespace ObstacleTemplates {

namespace {

// The fill lies under the balls, so that a ball shows as it falls through the gate; the number
// lies over them, so that it always reads.
constexpr int c_PanelOrder = 1;
constexpr int c_TextOrder = 6;
constexpr int c_FxOrder = 8;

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

// The parts both gates share, around their behaviour. `themeColors`: the theme's fills for the
// kind, when it has them; else `gradient`.
template <class GateBehaviour>
engine::Template MakeGate(const std::string& name, engine::Gradient ThemeData::*themeColors,
                          const engine::Gradient& gradient, engine::Template fx) {
    return engine::Template(name, [=](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(name, parent);
        auto& gate = root.AddComponent<GateBehaviour>();
        gate.m_color = ObstacleLook::Pick(themeColors, gradient);
        gate.m_fxObject = fx;
        auto& trigger = root.AddComponent<engine::BoxCollider2D>();
        trigger.SetTrigger(true);
        gate.m_Collider = &trigger;
        root.AddComponent<Oscillate>().m_patternWall = LevelTemplates::PatternWall();

        engine::GameObject& body = engine::GameObject::Create("Body", &root.GetTransform());
        gate.m_objectCollider = &body;
        auto& panel = body.AddComponent<engine::SpriteRenderer>();
        panel.SetSortingOrder(c_PanelOrder);
        gate.m_spriteBackground = &panel;

        engine::GameObject& number = engine::GameObject::Create("Text", &root.GetTransform());
        number.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.05f});
        auto& text = number.AddComponent<engine::TextRenderer>();
        text.SetFont(engine::Font::Bold());
        text.SetSortingOrder(c_TextOrder);
        gate.m_operatorText = &text;
        return root;
    });
}

} // namespace

engine::Template Multiplicator(const ObstacleData& data) {
    return MakeGate<::Multiplicator>("Multiplicator", &ThemeData::m_ColorMultiplicator,
                                     data.MultiplicatorGradient, {});
}

engine::Template Substractor(const ObstacleData& data) {
    return MakeGate<::Substractor>(
        "Substractor", &ThemeData::m_ColorSubstractor, data.SubstractorGradient,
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
