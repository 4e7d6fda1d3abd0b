#include "game/balls/LevelTemplates.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "game/balls/BucketLook.h"
#include "game/level/LevelStep.h"
#include "game/level/PatternWall.h"

namespace {

// Behind the balls and obstacles, in front of the background.
constexpr int c_DecorSortingOrder = -10;
constexpr int c_FondSortingOrder = -100;

// A unit-long piece along local up from its pivot, `thickness` wide: the body of side walls
// and chutes, whose builder stretches them along y.
engine::GameObject& BuildPiece(const char* name, float thickness,
                               const std::shared_ptr<engine::Material>& decor,
                               engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create(name, parent);
    auto& collider = root.AddComponent<engine::BoxCollider2D>(engine::Vec2{thickness, 1.0f});
    collider.SetOffset({0.0f, 0.5f});
    engine::GameObject& body = engine::GameObject::Create("Body", &root.GetTransform());
    body.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& shape = body.AddComponent<engine::ShapeRenderer>();
    shape.SetBox({thickness, 1.0f});
    shape.SetMaterial(decor);
    shape.SetSortingOrder(c_DecorSortingOrder);
    return root;
}

} // namespace

engine::Template LevelTemplates::Wall(std::shared_ptr<engine::Material> decor) {
    return engine::Template("Wall", [decor](engine::Transform* parent) -> engine::GameObject& {
        return BuildPiece("Wall", c_WallThickness, decor, parent);
    });
}

engine::Template LevelTemplates::Glissiere(std::shared_ptr<engine::Material> decor) {
    return engine::Template("Glissiere", [decor](engine::Transform* parent) -> engine::GameObject& {
        return BuildPiece("Glissiere", c_GlissiereThickness, decor, parent);
    });
}

// The box hangs below its pivot: scaled to the level's depth at the origin, it covers every
// step, however many there are.
engine::Template LevelTemplates::ClickMask() {
    return engine::Template("ClickMask", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("ClickMask", parent);
        root.SetLayer(c_ClickMaskLayer);
        root.AddComponent<engine::BoxCollider3D>().SetCenter({0.0f, -0.5f, 0.0f});
        return root;
    });
}

engine::Template LevelTemplates::Fond(std::shared_ptr<engine::Material> background) {
    return engine::Template("Fond", [background](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("Fond", parent);
        engine::GameObject& plane = engine::GameObject::Create("Plane", &root.GetTransform());
        plane.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto& shape = plane.AddComponent<engine::ShapeRenderer>();
        shape.SetMaterial(background);
        // A veil of the decor colour: the column of the level reads against the camera's
        // background without competing with the walls.
        shape.SetColor({1.0f, 1.0f, 1.0f, 0.25f});
        shape.SetSortingOrder(c_FondSortingOrder);
        return root;
    });
}

engine::Template LevelTemplates::LevelStepObject() {
    return engine::Template("LevelStep", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("LevelStep", parent);
        root.AddComponent<LevelStep>();
        return root;
    });
}

engine::Template LevelTemplates::PatternWall() {
    return engine::Template("PatternWall", [](engine::Transform* parent) -> engine::GameObject& {
        const std::shared_ptr<engine::Material> decor = BucketLook::Decor();
        engine::GameObject& root = engine::GameObject::Create("PatternWall", parent);
        auto& wall = root.AddComponent<::PatternWall>();

        engine::GameObject& body = engine::GameObject::Create("Corps", &root.GetTransform());
        body.AddComponent<engine::BoxCollider2D>().SetOffset({0.0f, 0.5f});
        engine::GameObject& face = engine::GameObject::Create("Face", &body.GetTransform());
        face.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto& shape = face.AddComponent<engine::ShapeRenderer>();
        shape.SetMaterial(decor);
        shape.SetSortingOrder(c_DecorSortingOrder);

        // Round caps: a ball meets the end of a wall as it meets a peg, never a sharp corner.
        auto cap = [&](const char* name) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create(name, &root.GetTransform());
            object.AddComponent<engine::CircleCollider2D>(0.5f);
            auto& disc = object.AddComponent<engine::ShapeRenderer>();
            disc.SetCircle(0.5f);
            disc.SetMaterial(decor);
            disc.SetSortingOrder(c_DecorSortingOrder);
            return object;
        };
        wall.m_N1 = &cap("Cap1");
        wall.m_NCorps = &body;
        wall.m_N3 = &cap("Cap3");
        return root;
    });
}
