#pragma once

#include "game/ui/LevelViewsView.h"

namespace engine {
class GameObject;
class Toggle;
} // namespace engine

// The settings screen: sound and vibration switches and a button to the consent settings.
// The switches show the stored settings when the screen opens and after each tap.
class SettingsView : public Orrery::LevelViews::View<SettingsView> {
public:
    // Editor values: the two switches, whose look (a knob at one end or the other) follows
    // the setting, and the consent button (widgets of this screen). A tap on a switch calls
    // its handler below.
    engine::Toggle* m_ButtonVibrate = nullptr;
    engine::Toggle* m_ButtonSound = nullptr;
    engine::GameObject* m_ButtonGDPR = nullptr;

    // Fade-in with the switches as stored, then asks whether consent rules apply: the
    // consent button shows when they do.
    void Show() override;

    // The close button.
    void CloseClicked() { Hide(); }
    // The switches: flip the stored setting, then show both as stored.
    void SoundClicked();
    void VibrateClicked();
    // The consent button: the publisher's consent settings screen.
    void GDPRClicked();

private:
    void UpdateButtons();
};
