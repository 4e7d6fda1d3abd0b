/*
 * Sets the row's visibility from the publisher's answer, and turns a press into the consent
 * screen.
 */
#include "game/ui/settings/WithdrawConsentButton.h"

#include "game/ui/settings/PopUpSettings.h"
#include "services/Services.h"

namespace Orrery::Visual::UI {

void WithdrawConsentButton::Refresh() {
    // The callback checks a handle instead of capturing this, which could dangle by the time the
    // answer comes.
    const engine::Handle<WithdrawConsentButton> self = this;
    services::Services::Publisher().IsConsentApplicable([self](bool applicable) {
        if (WithdrawConsentButton* button = self.Get()) {
            button->SetIsActive(applicable);
        }
    });
}

void WithdrawConsentButton::OnButtonClicked() {
    services::Services::Publisher().ShowConsentSettings();
    PopUpSettings::Instance()->Hide();
}

} // namespace Orrery::Visual::UI
