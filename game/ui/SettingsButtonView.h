#pragma once

#include "game/ui/LevelViewsView.h"

// The view that holds the menu's settings button, shown with the main menu.
class SettingsButtonView : public Orrery::LevelViews::View<SettingsButtonView> {};
