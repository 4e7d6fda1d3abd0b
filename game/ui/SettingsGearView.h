#pragma once

#include "game/ui/LevelViewsView.h"

// The view holding the in-play settings gear (a SettingsButton of the settings popup kit): it
// fades in when a game starts and out when the game is lost or won, so that the menu keeps
// only its own settings button.
class SettingsGearView : public Orrery::LevelViews::View<SettingsGearView> {
protected:
    // The fading view's wake, then follows the game-state machine's start, lose and win.
    void OnWake() override;
};
