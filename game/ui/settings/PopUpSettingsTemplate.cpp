#include "game/ui/settings/PopUpSettingsTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/feedback/SafeArea.h"
#include "game/ui/Widgets.h"
#include "game/ui/settings/CloseSettingsButton.h"
#include "game/ui/settings/HapticToggle.h"
#include "game/ui/settings/ListElement.h"
#include "game/ui/settings/ListSubElement.h"
#include "game/ui/settings/MainSettingsColor.h"
#include "game/ui/settings/PopUpSettings.h"
#include "game/ui/settings/SecondarySettingsColor.h"
#include "game/ui/settings/SettingsList.h"
#include "game/ui/settings/SoundToggle.h"
#include "game/ui/settings/WithdrawConsentButton.h"

#include <string>
#include <tuple>

namespace Orrery::Visual::UI::PopUpSettingsTemplate {
namespace {

using namespace Widgets;
using engine::Vec2;

constexpr float c_CardWidth = 860.0f;
constexpr float c_RowWidth = 780.0f;
constexpr float c_Corner = 56.0f;
constexpr float c_BottomMargin = 30.0f;
constexpr engine::Color c_RowBack = engine::Color::Hex(0xF1F4F7);

// A row of the list, `index` rows below the title band, and its visible part.
engine::Transform& Row(const std::string& name, engine::Transform& card, int index) {
    const float top =
        SettingsList::c_RowHeight + (SettingsList::c_RowHeight + SettingsList::c_Spacing) * index;
    engine::RectTransform& row = Node(name, card, c_Top, {0, -top - SettingsList::c_RowHeight / 2},
                                      {c_RowWidth, SettingsList::c_RowHeight});
    row.GetGameObject().AddComponent<ListElement>();
    engine::RectTransform& content = Fill("Content", row.GetTransform());
    content.GetGameObject().AddComponent<ListSubElement>();
    return content.GetTransform();
}

// A switch row: the label on the left, a sliding switch on the right. The whole row is the
// switch, so that a tap on the label flips it too.
template <class Handler>
void SwitchRow(const std::string& name, const std::string& label, engine::Transform& card,
               int index) {
    engine::Transform& content = Row(name + "Setting", card, index);
    engine::RectTransform& hit = Fill(name + "Toggle", content);
    engine::Transform& row = hit.GetTransform();
    engine::UIImage& back =
        Image("Back", row, c_Centre, {}, {c_RowWidth, SettingsList::c_RowHeight}, c_RowBack,
              "rounded", 40);
    back.SetRaycastTarget(true);
    back.GetGameObject().AddComponent<SecondarySettingsColor>();
    Text("Label", row, c_Centre, {-120, 0}, {480, 80}, label, 56, Palette::c_Ink, true)
        .SetAlignment(engine::TextAlign::Left);
    auto& toggle = hit.GetGameObject().AddComponent<engine::Toggle>();
    Switch(toggle, row, c_Centre, {250, 0}).GetGameObject().AddComponent<MainSettingsColor>();
    hit.GetGameObject().AddComponent<Handler>();
}

// A button row: one wide button over the whole row, its face tinted by the theme.
template <class Handler, class Tint>
void ButtonRow(const std::string& name, const std::string& label, engine::Transform& card,
               int index, engine::Color face, engine::Color ink) {
    engine::Transform& content = Row(name + "Setting", card, index);
    engine::Button& button =
        RoundedButton(name + "Button", content, c_Centre, {},
                      {c_RowWidth, SettingsList::c_RowHeight}, face, label, 56, ink);
    button.GetGameObject().AddComponent<Handler>();
    for (engine::Transform* child : button.GetTransform().GetChildren()) {
        if (child->GetGameObject().GetName() == "Face") {
            child->GetGameObject().AddComponent<Tint>();
        }
    }
}

engine::GameObject& Build(engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create("SettingsCanvas", parent);
    root.AddComponent<engine::Canvas>().SetSortingOrder(c_SortingOrder);

    engine::RectTransform& layer = Fill("PopUpSettings", root.GetTransform());
    auto& popup = layer.GetGameObject().AddComponent<PopUpSettings>();
    popup.m_Group = &layer.GetGameObject().AddComponent<engine::CanvasGroup>();

    // The backdrop dims the whole screen, notch included, and keeps touches off the level.
    engine::UIImage& fond =
        Image("Fond", layer.GetTransform(), c_Centre, {}, {}, Palette::c_Backdrop);
    fond.GetComponent<engine::RectTransform>()->FillParent();
    fond.SetRaycastTarget(true);

    engine::RectTransform& safe = Fill("SafeArea", layer.GetTransform());
    safe.GetGameObject().AddComponent<SafeArea>();
    // The card hangs from the top of this slot; SettingsList gives it its height.
    engine::RectTransform& holder =
        Node("Holder", safe.GetTransform(), c_Centre, {0, 40}, {c_CardWidth, 600});
    engine::RectTransform& card =
        Node("SettingsCard", holder.GetTransform(), c_Top, {}, {c_CardWidth, 0});
    card.GetGameObject().AddComponent<SettingsList>();
    engine::Transform& cardTransform = card.GetTransform();
    // The card's shadow and face follow its height, with a margin under the last row.
    for (const auto& [name, color, offset] : {std::tuple{"CardShadow", Palette::c_Shadow, -14.0f},
                                              std::tuple{"CardFace", Palette::c_Card, 0.0f}}) {
        engine::UIImage& image =
            Image(name, cardTransform, c_Centre, {}, {}, color, "rounded", c_Corner);
        engine::RectTransform* rect = image.GetComponent<engine::RectTransform>();
        rect->FillParent();
        rect->SetSizeDelta({0, c_BottomMargin});
        rect->SetAnchoredPosition({0, offset - c_BottomMargin / 2});
    }

    Text("Title", cardTransform, c_Top, {0, -SettingsList::c_RowHeight / 2 - 6}, {780, 100},
         "Paused", 84, Palette::c_Ink, true);
    SwitchRow<SoundToggle>("Sound", "Sound", cardTransform, 0);
    SwitchRow<HapticToggle>("Vibration", "Vibration", cardTransform, 1);
    // The game stands still while the popup is open (PauseMenu): closing it resumes play.
    ButtonRow<CloseSettingsButton, MainSettingsColor>("Done", "Resume", cardTransform, 2,
                                                      Palette::c_Go, Palette::c_White);
    // Last: where consent does not apply its empty slot reads as the card's margin.
    ButtonRow<WithdrawConsentButton, SecondarySettingsColor>("Consent", "Privacy", cardTransform, 3,
                                                             c_RowBack, Palette::c_Ink);
    return root;
}

} // namespace

engine::Template Make() {
    return engine::Template("SettingsCanvas", Build);
}

} // namespace Orrery::Visual::UI::PopUpSettingsTemplate
