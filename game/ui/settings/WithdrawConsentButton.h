#pragma once

#include "game/ui/settings/ButtonHandler.h"

namespace Orrery::Visual::UI {

// Opens the publisher's consent settings, then hides the popup. Its row part shows only for
// players to whom consent rules apply.
class WithdrawConsentButton : public ButtonHandler {
protected:
    // Asks the publisher services whether consent rules apply; the answer, which may come
    // later (even after the popup was shown or the handler destroyed), sets IsActive. Until it
    // comes the handler keeps the state it had.
    void Refresh() override;
    void OnButtonClicked() override;
};

} // namespace Orrery::Visual::UI
