/*
 * Creates the settings popup when the first button wakes, then shows it on click.
 */
#include "game/ui/settings/SettingsButton.h"

#include "game/ui/settings/PopUpSettings.h"

#include <cassert>

namespace Orrery::Visual::UI {

void SettingsButton::OnWake() {
    // Runs Initialize, so the click is bound even when the early return below is taken.
    ButtonHandler::OnWake();
    if (PopUpSettings::Instance()) {
        return;
    }
    assert(m_SettingsCanvasPrefab && "a SettingsButton needs m_SettingsCanvasPrefab set");
    engine::GameObject& copy = m_SettingsCanvasPrefab.Instantiate();
    // The true argument includes inactive objects in the search.
    PopUpSettings* popup = copy.GetComponentInChildren<PopUpSettings>(true);
    assert(popup && "m_SettingsCanvasPrefab must hold a PopUpSettings");
    m_PopUpSettings = popup;
    popup->Hide();
}

void SettingsButton::OnButtonClicked() {
    if (PopUpSettings* popup = m_PopUpSettings.Get()) {
        popup->Show();
    }
}

} // namespace Orrery::Visual::UI
