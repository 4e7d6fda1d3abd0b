/*
 * Builds a slot as a unit-sized body plus a label and a trigger, and stores the parts in
 * FinalSlot's fields. Only the body is stretched to the slot's size by Init, so the label and the
 * trigger hang on the unscaled root instead. Until Init runs, the label has no text and the
 * trigger no fitted size.
 */
#include "game/balls/FinalSlotTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BallFx.h"
#include "game/balls/BucketLook.h"
#include "game/balls/FinalSlot.h"

namespace FinalSlotTemplate {

engine::Template Make() {
    return engine::Template("FinalSlot", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("FinalSlot", parent);
        auto& slot = root.AddComponent<FinalSlot>();
        slot.m_FxBallCollected = BallFx::Collected();
        // The icon that FlyCoin sends to the HUD for each ball counted.
        slot.m_SpriteCoin = engine::SpriteLibrary::Get("coin");
        // Low values cool, high values gold.
        slot.m_FondColor = engine::Gradient({{0.0f, engine::Color::Hex(0x5AC8FA)},
                                             {0.5f, engine::Color::Hex(0xB18CFF)},
                                             {1.0f, engine::Color::Hex(0xFFC233)}});

        // The body in unit size, hanging below the pivot: Init scales it to the slot size.
        engine::GameObject& body = engine::GameObject::Create("N1", &root.GetTransform());
        slot.m_N1 = &body;
        engine::GameObject& back = engine::GameObject::Create("Fond", &body.GetTransform());
        back.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.02f});
        auto& fond = back.AddComponent<engine::ShapeRenderer>();
        // A fresh material per slot: Init writes the value's colour into it, and a shared one
        // would give all slots the colour of the last one set up.
        fond.SetMaterial(std::make_shared<engine::Material>());
        fond.SetColor({1.0f, 1.0f, 1.0f, 0.6f});
        slot.m_FondRenderer = &fond;
        // The walls stand at the body's edges and run from the pivot down to -1. For a slot 3 wide
        // they end up at -1.5 and 1.5, each 0.05 * 3 = 0.15 thick, so unlike the final bucket's
        // walls they thicken with the slot.
        for (float side : {-0.5f, 0.5f}) {
            engine::GameObject& wall = engine::GameObject::Create("Wall", &body.GetTransform());
            wall.GetTransform().SetLocalPosition({side, -0.5f, 0.0f});
            wall.GetTransform().SetLocalScale({0.05f, 1.0f, 1.0f});
            wall.AddComponent<engine::BoxCollider2D>();
            wall.AddComponent<engine::ShapeRenderer>().SetMaterial(BucketLook::Decor());
        }
        engine::GameObject& floor = engine::GameObject::Create("Floor", &body.GetTransform());
        // Centred on the lower end of the walls, at the depth where ReceiveBall places its effect.
        floor.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        floor.GetTransform().SetLocalScale({1.0f, 0.05f, 1.0f});
        floor.AddComponent<engine::BoxCollider2D>();
        floor.AddComponent<engine::ShapeRenderer>().SetMaterial(BucketLook::Decor());

        // The 3D trigger sits on the slot's own object, where FinalSlot hears it; Init fits it
        // to the slot.
        root.AddComponent<engine::BoxCollider3D>().SetTrigger(true);

        engine::GameObject& label =
            engine::GameObject::Create("TextAddScore", &root.GetTransform());
        // One world unit above the slot's upper edge, whatever the slot's size, since the root
        // keeps its scale.
        label.GetTransform().SetLocalPosition({0.0f, 1.0f, -0.05f});
        auto& text = label.AddComponent<engine::TextRenderer>();
        text.SetHeight(1.0f);
        text.SetMaterial(BucketLook::DecorDark());
        text.SetSortingOrder(6);
        slot.m_TextAddScore = &text;
        return root;
    });
}

} // namespace FinalSlotTemplate
