/*
 * Turns a click into Hide() on the one shared popup instance.
 */
#include "game/ui/settings/CloseSettingsButton.h"

#include "game/ui/settings/PopUpSettings.h"

namespace Orrery::Visual::UI {

void CloseSettingsButton::OnButtonClicked() {
    PopUpSettings::Instance()->Hide();
}

} // namespace Orrery::Visual::UI
