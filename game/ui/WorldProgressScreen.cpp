#include "game/ui/WorldProgressScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/feedback/SafeArea.h"
#include "game/ui/LevelSlotJaugeWorld.h"
#include "game/ui/LevelView.h"
#include "game/ui/Widgets.h"

namespace WorldProgressScreen {
namespace {

using namespace Widgets;

constexpr float c_SlotSize = 52.0f;

// One level slot, inactive as an editor template is: the view shows each copy it makes.
engine::Template LevelSlot() {
    return engine::Template("LevelSlot", [](engine::Transform* parent) -> engine::GameObject& {
        engine::RectTransform& root =
            Node("LevelSlot", *parent, {0.0f, 0.5f}, {}, {c_SlotSize, c_SlotSize});
        auto& slot = root.GetGameObject().AddComponent<LevelSlotJaugeWorld>();
        slot.m_FondImage = &Image("Fond", root.GetTransform(), c_Centre, {},
                                  {c_SlotSize, c_SlotSize}, Palette::c_StarOff, "rounded", 16);
        // Ink reads at 5:1 or better on all three tints.
        slot.m_TextLevel = &Text("TextLevel", root.GetTransform(), c_Centre, {0, 1},
                                 {c_SlotSize, c_SlotSize}, "1", 32, Palette::c_Ink, true);
        slot.m_ColorNextLevel = Palette::c_StarOff;
        slot.m_ColorActualLevel = Palette::c_Play;
        slot.m_ColorCompletedLevel = Palette::c_Go;
        root.GetGameObject().SetActive(false);
        return root.GetGameObject();
    });
}

} // namespace

void Build(engine::Transform& canvas) {
    engine::RectTransform& layer = Fill("LevelView", canvas);
    engine::GameObject& object = layer.GetGameObject();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    object.AddComponent<SafeArea>();
    auto& view = object.AddComponent<LevelView>();
    view.m_ShowOnEnterMenu = true;
    engine::Transform& root = layer.GetTransform();

    // The row, between the title card and the Play button, anchored at the centre as they are
    // (so that it stays between them on a phone taller than 16:9). The white panel and the
    // title are children of the container, so the panel keeps a margin around however many
    // slots the world has.
    engine::RectTransform& jauge = Node("WorldGauge", root, c_Centre, {0, -170}, {600, 136});
    engine::RectTransform& container =
        Node("Row", jauge.GetTransform(), c_Centre, {0, -27}, {5 * LevelView::c_SlotWidth, 66});
    engine::UIImage& shadow = Image("PanelShadow", container.GetTransform(), c_Centre, {0, 19}, {},
                                    Palette::c_Shadow, "rounded", 34);
    engine::UIImage& panel = Image("Panel", container.GetTransform(), c_Centre, {0, 27}, {},
                                   Palette::c_Card, "rounded", 34);
    for (engine::UIImage* back : {&shadow, &panel}) {
        auto* rect = back->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({44, 70});
    }
    view.m_textWorld = &Text("TextWorld", container.GetTransform(), {0.5f, 1.0f}, {0, 31},
                             {400, 46}, "World 1", 38, Palette::c_Ink, true);
    view.m_Container = &container;
    view.m_LevelSlotRef = LevelSlot();
    view.m_JaugeObject = &jauge.GetGameObject();

    // The compact label: a pill just below the top bar, on the left.
    engine::RectTransform& label = Node("LevelLabel", root, {0.0f, 1.0f}, {170, -335}, {260, 70});
    Image("Shadow", label.GetTransform(), c_Centre, {0, -6}, {260, 70}, Palette::c_Shadow,
          "rounded", 35);
    Image("Back", label.GetTransform(), c_Centre, {}, {260, 70}, Palette::c_Card, "rounded", 35);
    view.m_textWorld2 = &Text("TextWorld2", label.GetTransform(), c_Centre, {-38, 1}, {170, 60},
                              "World 1", 36, Palette::c_Ink, true);
    Image("LevelBack", label.GetTransform(), c_Centre, {88, 0}, {54, 54}, Palette::c_Play,
          "circle");
    view.m_textLevel = &Text("TextLevel", label.GetTransform(), c_Centre, {88, 1}, {54, 54}, "1",
                             32, Palette::c_Ink, true);
    view.m_LevelObject = &label.GetGameObject();
    view.m_LevelObject->SetActive(false);
}

} // namespace WorldProgressScreen
