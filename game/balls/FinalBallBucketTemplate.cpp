#include "game/balls/FinalBallBucketTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/balls/BallFx.h"
#include "game/balls/BucketLook.h"
#include "game/balls/BucketTrigger.h"
#include "game/balls/CapsuleRenderer.h"
#include "game/balls/CounterOutline.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/FinalBallBucketPile.h"
#include "game/balls/StarGauge.h"

namespace FinalBallBucketTemplate {

namespace {

// Half the cup's width in units of the bucket width: wider than the gap between the chutes'
// lower ends (half a bucket width and 0.1), so that every ball they bring falls inside.
constexpr float c_HalfWidth = 0.8f;
// The floor's thickness in units of the (growing) cup depth.
constexpr float c_FloorThickness = 0.12f;
constexpr float c_SteepAngle = 14.0f; // degrees of each half of the sloped floor
// World units: the counter's line height (digits about 4% of a portrait screen's height) and
// its centre above the rim, clear of the rims; the stars above it.
constexpr float c_TextHeight = 2.6f;
constexpr float c_TextY = 1.7f;
constexpr float c_StarsY = 4.4f;
// The rounded rims capping both walls, in world units.
constexpr engine::Vec2 c_RimSize{0.75f, 0.45f};
// The inside's wash of the wall colour, and the pile over it (the balls draw at 2).
constexpr float c_InsideAlpha = 0.22f;
constexpr int c_CupOrder = 1;

// A node under `parent` that Init gives the inverse of the bucket's scale: world units below.
engine::Transform& Unscaled(engine::Transform& parent, const char* name) {
    return engine::GameObject::Create(name, &parent).GetTransform();
}

// Position and size are in the parent's units. The size goes into the local scale, not into the
// collider or shape, so what is drawn and what is solid keep matching when Init or the depth tween
// rescales them.
engine::GameObject& Solid(engine::Transform& parent, const char* name, engine::Vec3 position,
                          engine::Vec2 size, float angle = 0.0f) {
    engine::GameObject& part = engine::GameObject::Create(name, &parent);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    part.GetTransform().SetLocalScale({size.x, size.y, 1.0f});
    part.AddComponent<engine::BoxCollider2D>();
    auto& shape = part.AddComponent<engine::ShapeRenderer>();
    shape.SetMaterial(BucketLook::Decor());
    shape.SetSortingOrder(1);
    return part;
}

} // namespace

engine::Template Make() {
    return engine::Template(
        "FinalBallBucket", [](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& root = engine::GameObject::Create("FinalBallBucket", parent);
            auto& bucket = root.AddComponent<FinalBallBucket>();
            bucket.m_FxBallCollected = BallFx::Collected();
            bucket.m_FxStarCompleted = BallFx::StarCompleted();
            bucket.m_FxBucketExplosion = BallFx::BucketExplosion();
            bucket.m_FxWin = BallFx::Win();
            engine::Transform& rootT = root.GetTransform();

            // The cup: everything solid, hidden when the bucket bursts.
            engine::GameObject& cup = engine::GameObject::Create("Cup", &rootT);
            bucket.m_CupObject = &cup;
            engine::GameObject& colliders =
                engine::GameObject::Create("NColliders", &cup.GetTransform());
            bucket.m_NColliders = &colliders;
            engine::Transform& walls = colliders.GetTransform();
            bucket.m_Walls = {&Solid(walls, "WallLeft", {-c_HalfWidth, -0.5f, 0.0f}, {1.0f, 1.0f}),
                              &Solid(walls, "WallRight", {c_HalfWidth, -0.5f, 0.0f}, {1.0f, 1.0f})};
            engine::GameObject& inside = engine::GameObject::Create("Inside", &walls);
            inside.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.01f});
            inside.GetTransform().SetLocalScale({2.0f * c_HalfWidth, 1.0f, 1.0f});
            auto& wash = inside.AddComponent<engine::ShapeRenderer>();
            wash.SetMaterial(BucketLook::Decor());
            wash.SetColor({1.0f, 1.0f, 1.0f, c_InsideAlpha});

            // Two floors at the bottom of the walls; Init shows the one the tier asks for.
            engine::GameObject& flat = engine::GameObject::Create("FlatGround", &walls);
            Solid(flat.GetTransform(), "Floor", {0.0f, -1.0f, 0.0f},
                  {2.0f * c_HalfWidth + 0.1f, c_FloorThickness});
            engine::GameObject& steep = engine::GameObject::Create("SteepGround", &walls);
            Solid(steep.GetTransform(), "FloorLeft", {-0.5f * c_HalfWidth, -0.95f, 0.0f},
                  {c_HalfWidth + 0.1f, c_FloorThickness}, -c_SteepAngle);
            Solid(steep.GetTransform(), "FloorRight", {0.5f * c_HalfWidth, -0.95f, 0.0f},
                  {c_HalfWidth + 0.1f, c_FloorThickness}, c_SteepAngle);
            bucket.m_FlatGround = &flat;
            bucket.m_SteepGround = &steep;

            // The pile of what it received, and the rims over the walls' tops, in world units.
            engine::Transform& world = Unscaled(cup.GetTransform(), "CupLook");
            engine::GameObject& pileObject = engine::GameObject::Create("Pile", &world);
            auto& pile = pileObject.AddComponent<FinalBallBucketPile>();
            pile.SetSortingOrder(c_CupOrder);
            pile.m_Bucket = &bucket;
            bucket.m_Pile = &pile;
            for (const float side : {-1.0f, 1.0f}) {
                // The walls' order (left, right); Init moves each over its wall.
                engine::GameObject& rim = engine::GameObject::Create("Rim", &world);
                rim.GetTransform().SetLocalPosition({0.0f, 0.5f * c_RimSize.y - 0.1f, 0.0f});
                auto& cap = rim.AddComponent<CapsuleRenderer>();
                cap.SetSize(c_RimSize);
                cap.SetMaterial(BucketLook::Decor());
                cap.SetSortingOrder(c_CupOrder);
                bucket.m_Rims[side < 0.0f ? 0 : 1] = &rim;
            }

            engine::GameObject& n1 = engine::GameObject::Create("N1", &rootT);
            engine::GameObject& n2 = engine::GameObject::Create("N2", &rootT);
            bucket.m_N1 = &n1;
            bucket.m_N2 = &n2;

            // The counting trigger across the upper cup; it stays when the cup bursts.
            engine::GameObject& triggerRoot =
                engine::GameObject::Create("NColliderTrigger", &rootT);
            bucket.m_NColliderTrigger = &triggerRoot;
            engine::GameObject& mouth =
                engine::GameObject::Create("Trigger", &triggerRoot.GetTransform());
            mouth.GetTransform().SetLocalPosition({0.0f, -0.4f, 0.0f});
            auto& trigger = mouth.AddComponent<engine::BoxCollider2D>(
                engine::Vec2{2.0f * c_HalfWidth - 0.1f, 0.6f});
            trigger.SetTrigger(true);
            mouth.AddComponent<BucketTrigger>().m_Bucket = &bucket;

            // Text and stars in world units above the rim (Init undoes the bucket's scale here).
            engine::GameObject& display = engine::GameObject::Create("Affichage", &rootT);
            bucket.m_Affichage = &display;
            engine::GameObject& count =
                engine::GameObject::Create("TextNbrBalls", &display.GetTransform());
            count.GetTransform().SetLocalPosition({0.0f, c_TextY, -0.05f});
            bucket.m_TextNbrBalls =
                &CounterOutline::Make(count, c_TextHeight, BucketLook::DecorDark());
            count.SetActive(false);

            engine::GameObject& stars =
                engine::GameObject::Create("Stars", &display.GetTransform());
            stars.GetTransform().SetLocalPosition({0.0f, c_StarsY, -0.05f});
            auto& group = stars.AddComponent<engine::CanvasGroup>();
            group.SetAlpha(0.0f);
            bucket.m_GroupStars = &group;
            const engine::Vec3 starPlaces[3] = {
                {-1.6f, -0.2f, 0.0f}, {0.0f, 0.2f, 0.0f}, {1.6f, -0.2f, 0.0f}};
            for (std::size_t i = 0; i < 3; ++i) {
                engine::GameObject& star =
                    engine::GameObject::Create("Star", &stars.GetTransform());
                star.GetTransform().SetLocalPosition(starPlaces[i]);
                auto& gauge = star.AddComponent<StarGauge>();
                gauge.SetSize(1.4f);
                // Silver while it fills: only a star won turns gold.
                gauge.SetColor(engine::Color::Hex(0xA9B6C4));
                gauge.SetSortingOrder(7);
                bucket.m_ImageStar[i] = &gauge;
            }
            return root;
        });
}

} // namespace FinalBallBucketTemplate
