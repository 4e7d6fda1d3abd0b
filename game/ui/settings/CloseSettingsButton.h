#pragma once

#include "game/ui/settings/ButtonHandler.h"

namespace Orrery::Visual::UI {

// Closes the settings popup: a click hides PopUpSettings::Instance().
class CloseSettingsButton : public ButtonHandler {
protected:
    void OnButtonClicked() override;
};

} // namespace Orrery::Visual::UI
