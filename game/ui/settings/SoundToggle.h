#pragma once

#include "game/ui/settings/ToggleHandler.h"

namespace Orrery::Visual::UI {

// The sound switch of the popup, kept in the store under "switchSon" (1 on, 0 off) and
// reloaded into the SoundManager at each change.
class SoundToggle : public ToggleHandler {
protected:
    // Active; the toggle shows the stored switch, without counting as a change. A missing key
    // reads as on, as the SoundManager reads it.
    void Refresh() override;
    void OnButtonClicked(bool _IsSelected) override;
};

} // namespace Orrery::Visual::UI
