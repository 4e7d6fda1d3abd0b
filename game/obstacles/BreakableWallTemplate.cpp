#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/render/Font.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/CapsuleRenderer.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/BreakableWallPart.h"
#include "game/obstacles/ObstacleLook.h"
#include "game/obstacles/ObstacleTemplates.h"

namespace ObstacleTemplates {

namespace {

// A segment of y scale 1 is this thick in world units, as thick as the pattern walls.
constexpr float c_Thickness = 0.3f;
constexpr int c_WallOrder = -5;
constexpr int c_BadgeOrder = 4;
constexpr int c_TextOrder = 5;
constexpr float c_TextHeight = 0.95f;
constexpr float c_BadgeSize = 1.35f;
constexpr engine::Color c_Wood = engine::Color::Hex(0x8C5A33);

engine::GameObject& Cap(const char* name, float x, engine::Transform& segment,
                        const std::shared_ptr<engine::Material>& look) {
    engine::GameObject& cap = engine::GameObject::Create(name, &segment);
    cap.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    auto& disc = cap.AddComponent<CapsuleRenderer>();
    // With no width the capsule's straight part comes out as max(0 - 0.15, 0) = 0, so both half
    // discs share one centre and form a circle 0.3 across. Its radius follows the y scale alone,
    // so the cap stays round when the wall stretches the segment along x.
    disc.SetSize({0.0f, c_Thickness});
    disc.SetMaterial(look);
    disc.SetSortingOrder(c_WallOrder);
    return cap;
}

// One segment, one unit long from its pivot (its left end) along x: a bar with a round cap at
// each end, so that a chain of them bends without a notch at the joints.
engine::Template WallPart() {
    return engine::Template(
        "BreakableWallPart", [](engine::Transform* parent) -> engine::GameObject& {
            // Its own colour, not the walls': it is the wall that gives way.
            const auto look = std::make_shared<engine::Material>(
                ObstacleLook::Pick(&ThemeData::m_ColorBreakableWall, c_Wood));
            engine::GameObject& root = engine::GameObject::Create("BreakableWallPart", parent);
            auto& collider =
                root.AddComponent<engine::BoxCollider2D>(engine::Vec2{1.0f, c_Thickness});
            collider.SetOffset({0.5f, 0.0f});
            auto& part = root.AddComponent<BreakableWallPart>();
            part.m_Collider = &collider;

            engine::GameObject& body = engine::GameObject::Create("Body", &root.GetTransform());
            body.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
            auto& bar = body.AddComponent<engine::ShapeRenderer>();
            bar.SetBox({1.0f, c_Thickness});
            bar.SetMaterial(look);
            bar.SetSortingOrder(c_WallOrder);
            part.m_BorderLeft = &Cap("BorderLeft", 0.0f, root.GetTransform(), look);
            part.m_BorderRight = &Cap("BorderRight", 1.0f, root.GetTransform(), look);
            return root;
        });
}

} // namespace

engine::Template BreakableWall(const ObstacleData& data) {
    const engine::AnimationCurve curve = data.BreakableWallCurve;
    return engine::Template(
        "BreakableWall", [curve](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& root = engine::GameObject::Create("BreakableWall", parent);
            auto& box = root.AddComponent<engine::BoxCollider3D>(engine::Vec3{1.0f, 3.0f, 2.0f});
            box.SetTrigger(true);
            auto& wall = root.AddComponent<::BreakableWall>();
            wall.m_BoxCollider = &box;
            wall.m_CurveWall = curve;
            wall.m_WallPartTemplate = WallPart();
            wall.m_WallPartObject = &wall.m_WallPartTemplate.Instantiate(&root.GetTransform());

            // The goal on a badge of the wall's own colour, in front of the balls that pile on
            // the wall, in the ink that reads on it: the decor's dark shade would sink into a
            // dark theme's column.
            const engine::Color wood = ObstacleLook::Pick(&ThemeData::m_ColorBreakableWall, c_Wood);
            engine::GameObject& goal = engine::GameObject::Create("TextGoal", &root.GetTransform());
            auto& text = goal.AddComponent<engine::TextRenderer>();
            text.SetFont(engine::Font::Bold());
            text.SetColor(ObstacleLook::InkOn(wood));
            text.SetHeight(c_TextHeight);
            text.SetSortingOrder(c_TextOrder);
            wall.m_TextGoal = &text;
            engine::GameObject& badge = engine::GameObject::Create("Badge", &goal.GetTransform());
            auto& disc = badge.AddComponent<engine::SpriteRenderer>();
            disc.SetSprite(engine::SpriteLibrary::Get("circle"));
            disc.SetSize({c_BadgeSize, c_BadgeSize});
            disc.SetColor(wood);
            disc.SetSortingOrder(c_BadgeOrder);
            return root;
        });
}

} // namespace ObstacleTemplates
