#pragma once

#include "game/ui/LevelViewsView.h"

// The main menu: the Play button and the Settings button.
class MainMenuView : public Orrery::LevelViews::View<MainMenuView> {
public:
    // The Play button: starts the game.
    void PlayClicked();
    // The Settings button: opens the settings screen.
    void SettingsClicked();
};
