#pragma once

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/ui/settings/ButtonHandler.h"

namespace Orrery::Visual::UI {

class PopUpSettings;

// The button that opens the settings popup. The first one to wake in a scene makes the popup
// from m_SettingsCanvasPrefab and keeps it; one that wakes while a popup already exists keeps
// no reference, and its clicks do nothing.
class SettingsButton : public ButtonHandler {
public:
    // Editor value: the template of the whole popup canvas, with a PopUpSettings below its
    // root. Set before the button wakes.
    engine::Template m_SettingsCanvasPrefab;

protected:
    // Initialize, then makes the popup (hidden at once) unless the scene already has one.
    void OnWake() override;
    // Shows the popup this button made, if any.
    void OnButtonClicked() override;

private:
    engine::Handle<PopUpSettings> m_PopUpSettings;
};

} // namespace Orrery::Visual::UI
