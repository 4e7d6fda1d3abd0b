#pragma once

#include "game/ui/settings/ToggleHandler.h"

namespace Orrery::Visual::UI {

// The vibration switch of the popup, kept in the store under "switchVibrate" (1 on, 0 off)
// and reloaded into the HapticManager at each change.
class HapticToggle : public ToggleHandler {
protected:
    // Active; the toggle shows the stored switch, without counting as a change. A missing key
    // reads as off, as the HapticManager reads it.
    void Refresh() override;
    void OnButtonClicked(bool _IsSelected) override;
};

} // namespace Orrery::Visual::UI
