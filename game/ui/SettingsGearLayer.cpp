#include "game/ui/SettingsGearLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/feedback/SafeArea.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsGearView.h"
#include "game/ui/Widgets.h"
#include "game/ui/settings/ListSubElement.h"
#include "game/ui/settings/PopUpSettingsTemplate.h"
#include "game/ui/settings/SettingsButton.h"

namespace SettingsGearLayer {
namespace {

using namespace Widgets;
using engine::Vec2;

// A gear mark: eight teeth (four bars through the middle), a hub, and a hole of the button's
// colour.
void Gear(engine::Transform& button, engine::Color ink, engine::Color face) {
    for (int i = 0; i < 4; ++i) {
        engine::UIImage& tooth = Image("Tooth", button, c_Centre, {}, {80, 20}, ink, "rounded", 5);
        tooth.GetTransform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
    }
    Image("Hub", button, c_Centre, {}, {60, 60}, ink, "circle");
    Image("Hole", button, c_Centre, {}, {24, 24}, face, "circle");
}

} // namespace

void Build(engine::Transform& canvas) {
    engine::RectTransform& layer = Fill("SettingsGearView", canvas);
    engine::GameObject& root = layer.GetGameObject();
    // Hidden until a game starts: the view starts from m_VisibleAtStart (false).
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<SafeArea>();
    root.AddComponent<SettingsGearView>();
    // The popup the gear opens is the level's pause menu.
    root.AddComponent<PauseMenu>();

    engine::Button& button = RoundedButton("SettingsGear", layer.GetTransform(), c_TopRight,
                                           {-90, -110}, {120, 120}, Palette::c_White, "", 10);
    Gear(button.GetTransform(), Palette::c_Ink, Palette::c_White);
    engine::GameObject& gear = button.GetGameObject();
    // The gear is its own row part: the popup kit's handlers show or hide one, and this one
    // is always shown.
    gear.AddComponent<Orrery::Visual::UI::ListSubElement>();
    auto& settings = gear.AddComponent<Orrery::Visual::UI::SettingsButton>();
    settings.m_SettingsCanvasPrefab = Orrery::Visual::UI::PopUpSettingsTemplate::Make();
}

} // namespace SettingsGearLayer
