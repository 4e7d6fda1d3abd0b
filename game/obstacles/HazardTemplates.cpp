/*
 * Composes the blade, peg, shrinker and coin templates: each function returns an engine::Template
 * whose builder creates a root under the given parent, adds components and child art, and returns
 * the root. Tuning is copied when the template is made, while theme colours and decor materials
 * are looked up inside the builder, each time it runs. Components that work on a child (m_N1,
 * m_Art) are given it before the root is returned. Sorting orders put the shrinker band lowest,
 * then blades and pegs, then the coin and its flash.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BucketLook.h"
#include "game/balls/CapsuleRenderer.h"
#include "game/balls/FxBurst.h"
#include "game/obstacles/Ballshrinker.h"
#include "game/obstacles/Coin.h"
#include "game/obstacles/ObstacleLook.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/Spinner.h"
#include "game/obstacles/SpinningBlades.h"

#include <string>

namespace ObstacleTemplates {

namespace {

// The hub and the pin take the next two orders, -4 and -3, so a spinner's bar, hub and pin stack
// in that sequence.
constexpr int c_ObstacleOrder = -5;
// Low enough that the strip at -20 and its chevrons at -19 both stay behind the obstacles, which
// start at -5.
constexpr int c_BandOrder = -20;
// Sets both the hub's collider and its disc, so the solid part and the drawn part stay the same
// size.
constexpr float c_HubRadius = 0.3f;
// The shrinker band: wider than any level, a thin strip of faint chevrons.
constexpr float c_BandWidth = 30.0f;
constexpr float c_BandHeight = 0.4f;
constexpr float c_ChevronSpacing = 1.5f;
// Tints of the decor colour: faint on the light themes and the dark ones alike.
constexpr engine::Color c_BandTint{1.0f, 1.0f, 1.0f, 0.15f};
constexpr engine::Color c_ChevronTint{1.0f, 1.0f, 1.0f, 0.45f};
constexpr engine::Color c_Gold = engine::Color::Hex(0xFFD23F);
constexpr engine::Color c_Steel = engine::Color::Hex(0x33384A);
constexpr float c_HubShade = 0.45f;

// Adds only the drawing; a caller that needs a solid disc adds the collider itself. The material
// pointer is taken by value and moved in, so a caller may pass a shared decor material or one made
// for this disc alone.
engine::ShapeRenderer& Disc(engine::GameObject& object, float radius,
                            std::shared_ptr<engine::Material> look, int order) {
    auto& disc = object.AddComponent<engine::ShapeRenderer>();
    disc.SetCircle(radius);
    disc.SetMaterial(std::move(look));
    disc.SetSortingOrder(order);
    return disc;
}

// A gold flash and a ring where a coin is taken.
engine::Template CoinFx() {
    return engine::Template("FxCoin", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("FxCoin", parent);
        auto& burst = root.AddComponent<FxBurst>();
        burst.m_Duration = 0.35f;
        burst.m_EndScale = 2.2f;
        // One row per layer of the flash, so a further layer needs only another row.
        const struct {
            const char* sprite;
            float size;
            engine::Color color;
        } sparks[] = {{"soft", 1.6f, c_Gold}, {"ring", 0.9f, {1.0f, 1.0f, 1.0f, 0.9f}}};
        for (const auto& spark : sparks) {
            // Both pieces hang from the root, so moving or scaling the root carries them together.
            engine::GameObject& piece = engine::GameObject::Create("Spark", &root.GetTransform());
            auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(engine::SpriteLibrary::Get(spark.sprite));
            sprite.SetSize({spark.size, spark.size});
            sprite.SetColor(spark.color);
            // Above the coin sprite, which draws at 1.
            sprite.SetSortingOrder(8);
        }
        return root;
    });
}

} // namespace

engine::Template SpinningBlades(const ObstacleData& data) {
    // Copied out of data here, so the builder keeps two plain values and data need not outlive the
    // template.
    const float speed = data.SpinningBladesSpeed;
    const bool mirrored = data.SpinningBladesMirrored;
    return engine::Template(
        "SpinningBlades", [=](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& root = engine::GameObject::Create("SpinningBlades", parent);
            root.AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Type::Kinematic);
            auto& spinner = root.AddComponent<Spinner>();
            spinner.m_Speed = speed;
            spinner.m_Mirrored = mirrored;
            // The leading :: is needed: inside this namespace the plain name means the template
            // function, not the component class.
            auto& blades = root.AddComponent<::SpinningBlades>();

            // The blade in unit size, scaled by Init to its length and thickness.
            engine::GameObject& n1 = engine::GameObject::Create("N1", &root.GetTransform());
            n1.AddComponent<engine::BoxCollider2D>();
            auto& bar = n1.AddComponent<CapsuleRenderer>();
            // Their own colour, not the walls': a blade is a hazard that moves. The hub a
            // shade darker, so that it shows on a light blade and on a dark column alike.
            const engine::Color steel = ObstacleLook::Pick(&ThemeData::m_ColorBlades, c_Steel);
            bar.SetColor(steel);
            bar.SetSortingOrder(c_ObstacleOrder);
            blades.m_N1 = &n1;

            // The hub is a child of the root and not of N1, so stretching the blade leaves it
            // round.
            engine::GameObject& hub = engine::GameObject::Create("Hub", &root.GetTransform());
            hub.AddComponent<engine::CircleCollider2D>(c_HubRadius);
            Disc(hub, c_HubRadius,
                 std::make_shared<engine::Material>(BucketLook::Darker(steel, c_HubShade)),
                 c_ObstacleOrder + 1);
            // Drawn only, without a collider: at 0.4 x 0.3 = 0.12 it lies within the hub's circle.
            engine::GameObject& pin = engine::GameObject::Create("Pin", &hub.GetTransform());
            Disc(pin, 0.4f * c_HubRadius, std::make_shared<engine::Material>(c_Gold),
                 c_ObstacleOrder + 2);
            return root;
        });
}

engine::Template PatchinkoPole() {
    return engine::Template("PatchinkoPole", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("PatchinkoPole", parent);
        // At radius 0.5 the peg is one unit across, so a uniform scale is its diameter: 0.6 gives
        // a peg 0.6 wide.
        root.AddComponent<engine::CircleCollider2D>(0.5f);
        // A dark rim around a face in the decor colour.
        Disc(root, 0.5f, BucketLook::DecorDark(), c_ObstacleOrder);
        engine::GameObject& face = engine::GameObject::Create("Face", &root.GetTransform());
        // 0.34 inside 0.5 leaves a rim 0.16 wide, which scales with the peg.
        Disc(face, 0.34f, BucketLook::Decor(), c_ObstacleOrder + 1);
        return root;
    });
}

engine::Template Ballshrinker() {
    return engine::Template("Ballshrinker", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("Ballshrinker", parent);
        auto& band =
            root.AddComponent<engine::BoxCollider2D>(engine::Vec2{c_BandWidth, c_BandHeight});
        // A trigger, so balls pass through the band and do not bounce off it.
        band.SetTrigger(true);
        auto& shrinker = root.AddComponent<::Ballshrinker>();

        // The art has its own object so that it can be switched off while the root, with the
        // trigger and the shrinker, stays active.
        engine::GameObject& art = engine::GameObject::Create("Art", &root.GetTransform());
        auto& strip = art.AddComponent<engine::ShapeRenderer>();
        strip.SetBox({c_BandWidth, c_BandHeight});
        // The strip and the chevrons share this one material; their different opacities are set on
        // each renderer, not on the material.
        const std::shared_ptr<engine::Material> look = BucketLook::Decor();
        strip.SetMaterial(look);
        strip.SetColor(c_BandTint);
        strip.SetSortingOrder(c_BandOrder);
        // Small arrows pointing down, the way the balls go.
        const int count = static_cast<int>(c_BandWidth / c_ChevronSpacing);
        // The bound is inclusive, which puts a chevron on both ends: 30 / 1.5 = 20 gaps take 21
        // chevrons.
        for (int i = 0; i <= count; ++i) {
            engine::GameObject& chevron =
                engine::GameObject::Create("Chevron", &art.GetTransform());
            // Centres the row on the band: i = 0 gives (0 - 10) x 1.5 = -15, i = 10 gives 0 and i
            // = 20 gives 15. Dividing by 2.0f keeps the row centred for an odd count too.
            chevron.GetTransform().SetLocalPosition(
                {(static_cast<float>(i) - count / 2.0f) * c_ChevronSpacing, 0.0f, 0.0f});
            auto& arrow = chevron.AddComponent<engine::ShapeRenderer>();
            arrow.SetPolygon({{-0.22f, 0.12f}, {0.0f, -0.12f}, {0.22f, 0.12f}});
            arrow.SetMaterial(look);
            arrow.SetColor(c_ChevronTint);
            arrow.SetSortingOrder(c_BandOrder + 1);
        }
        shrinker.m_Art = &art;
        // Switching off the parent hides the strip and the chevrons at once.
        art.SetActive(false);
        return root;
    });
}

engine::Template Coin() {
    return engine::Template("Coin", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("Coin", parent);
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::SpriteLibrary::Get("coin"));
        sprite.SetSize({0.9f, 0.9f});
        sprite.SetSortingOrder(1);
        root.AddComponent<::Coin>().m_Fx = CoinFx();
        return root;
    });
}

} // namespace ObstacleTemplates
