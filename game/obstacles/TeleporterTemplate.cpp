// One end of a teleporter pair composed in code: a dark oval hole ringed in the theme's
// teleporter colour (magenta without a theme; a colour no gate of the theme takes), with rings that
// rise out of it and fade, over and over. Both ends are copies of this one template, so a pair
// always looks alike. The trigger sits on the body that Init scales to the teleporter's size, and
// hands its entries to the Teleporter.
#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/obstacles/ObstacleLook.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/ObstacleTrigger.h"
#include "game/obstacles/Teleporter.h"

#include <vector>

namespace ObstacleTemplates {

namespace {

// Behind the balls, which come out of the hole; above the decor walls.
constexpr int c_GlowOrder = -2;
constexpr int c_HoleOrder = -1;
constexpr int c_RingOrder = 0;
constexpr engine::Color c_Hole = engine::Color::Hex(0x2A1457);
constexpr engine::Color c_Magenta = engine::Color::Hex(0xE24BF5);
constexpr engine::Color c_Pale = engine::Color::Hex(0xF7C6FF);
// Rings rise from this share of the body's size to its rim in c_PulsePeriod seconds, one after
// another.
constexpr int c_PulseRings = 3;
constexpr float c_PulsePeriod = 1.8f;
constexpr float c_PulseStart = 0.25f;
constexpr float c_RimSize = 0.9f;

// Loops the rising rings for the life of the teleporter; no random draw, so every teleporter
// pulses in step with its partner.
class PortalPulse : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::SpriteRenderer>> m_Rings;

protected:
    void OnFirstFrame() override {
        const float stagger = c_PulsePeriod / static_cast<float>(m_Rings.size());
        float delay = 0.0f;
        for (const engine::Handle<engine::SpriteRenderer>& handle : m_Rings) {
            if (engine::SpriteRenderer* ring = handle.Get()) {
                engine::Transform& transform = ring->GetTransform();
                engine::tween::Scale(transform, 1.0f, c_PulsePeriod)
                    .SetEase(engine::Ease::OutSine)
                    .SetLoops(-1)
                    .SetDelay(delay);
                engine::tween::Fade(*ring, 0.0f, c_PulsePeriod)
                    .SetEase(engine::Ease::InQuad)
                    .SetLoops(-1)
                    .SetDelay(delay);
            }
            delay += stagger;
        }
    }
};

engine::SpriteRenderer& Sprite(engine::GameObject& object, const char* sprite, engine::Vec2 size,
                               engine::Color color, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::SpriteLibrary::Get(sprite));
    renderer.SetSize(size);
    renderer.SetColor(color);
    renderer.SetSortingOrder(order);
    return renderer;
}

} // namespace

engine::Template Teleporter(const ObstacleData& data) {
    const int allowance = data.TeleporterMaxAmountBall;
    return engine::Template(
        "Teleporter", [allowance](engine::Transform* parent) -> engine::GameObject& {
            const engine::Color rimColor =
                ObstacleLook::Pick(&ThemeData::m_ColorTeleporter, c_Magenta);
            engine::GameObject& root = engine::GameObject::Create("Teleporter", parent);
            auto& teleporter = root.AddComponent<::Teleporter>();
            teleporter.m_maxAmountBall = allowance;

            engine::GameObject& body = engine::GameObject::Create("N1", &root.GetTransform());
            teleporter.m_N1 = &body;
            auto& trigger = body.AddComponent<engine::BoxCollider2D>();
            trigger.SetTrigger(true);
            teleporter.m_Collider = &trigger;
            body.AddComponent<ObstacleTrigger>().m_Obstacle = &teleporter;

            engine::GameObject& glow = engine::GameObject::Create("Glow", &body.GetTransform());
            glow.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.02f});
            Sprite(glow, "soft", {1.25f, 1.6f}, {rimColor.r, rimColor.g, rimColor.b, 0.55f},
                   c_GlowOrder);

            // Sized by Init, in world units.
            engine::GameObject& hole = engine::GameObject::Create("Hole", &root.GetTransform());
            hole.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.01f});
            teleporter.m_spriteBackground =
                &Sprite(hole, "circle", {1.0f, 1.0f}, c_Hole, c_HoleOrder);

            auto& pulse = root.AddComponent<PortalPulse>();
            for (int i = 0; i < c_PulseRings; ++i) {
                engine::GameObject& ring =
                    engine::GameObject::Create("Pulse", &body.GetTransform());
                ring.GetTransform().SetLocalScale(c_PulseStart);
                pulse.m_Rings.emplace_back(
                    &Sprite(ring, "ring", {c_RimSize, c_RimSize}, c_Pale, c_RingOrder));
            }
            engine::GameObject& rim = engine::GameObject::Create("Rim", &body.GetTransform());
            Sprite(rim, "ring", {c_RimSize, c_RimSize}, rimColor, c_RingOrder);
            return root;
        });
}

} // namespace ObstacleTemplates
