#pragma once

#include "engine/render/Sprite.h"
#include "game/ui/LevelViewsView.h"

namespace engine {
class GameObject;
class UIImage;
} // namespace engine

// The settings screen: sound and vibration switches and a button to the consent settings.
// The switch images show the stored settings when the screen opens and after each tap.
class SettingsView : public Orrery::LevelViews::View<SettingsView> {
public:
    // Editor values: the switch images and their looks, and the consent button (widgets of
    // this screen).
    engine::UIImage* m_ButtonVibrate = nullptr;
    engine::Sprite m_SpriteVibrateOn;
    engine::Sprite m_SpriteVibrateOff;
    engine::UIImage* m_ButtonSound = nullptr;
    engine::Sprite m_SpriteSoundOn;
    engine::Sprite m_SpriteSoundOff;
    engine::GameObject* m_ButtonGDPR = nullptr;

    // Fade-in with the switches as stored, then asks whether consent rules apply: the
    // consent button shows when they do.
    void Show() override;

    // The close button.
    void CloseClicked() { Hide(); }
    // The switches: flip the stored setting, then refresh both images.
    void SoundClicked();
    void VibrateClicked();
    // The consent button: the publisher's consent settings screen.
    void GDPRClicked();

private:
    void UpdateButtons();
};
