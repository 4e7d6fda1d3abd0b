#include "game/ui/SettingsView.h"

#include "engine/ui/Toggle.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "services/Services.h"

void SettingsView::Show() {
    View::Show();
    // The switches show what is stored each time the screen opens.
    UpdateButtons();
    // The answer may come after the screen closed, or after a reload destroyed the button.
    engine::Handle<engine::GameObject> button = m_ButtonGDPR;
    services::Services::Publisher().IsConsentApplicable([button](bool applicable) {
        if (engine::GameObject* object = button.Get()) {
            object->SetActive(applicable);
        }
    });
}

void SettingsView::SoundClicked() {
    SoundManager::Instance()->SwitchOnOff();
    UpdateButtons();
}

void SettingsView::VibrateClicked() {
    HapticManager::SwitchOnOff();
    UpdateButtons();
}

void SettingsView::GDPRClicked() {
    services::Services::Publisher().ShowConsentSettings();
}

void SettingsView::UpdateButtons() {
    m_ButtonVibrate->SetIsOnWithoutNotify(HapticManager::canVibrate);
    m_ButtonSound->SetIsOnWithoutNotify(SoundManager::isOn);
}
