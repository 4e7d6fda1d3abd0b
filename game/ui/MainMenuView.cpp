/*
 * Passes the menu's button presses on to the game-state and settings singletons.
 */
#include "game/ui/MainMenuView.h"

#include "game/control/GeneralManager.h"
#include "game/ui/SettingsView.h"

void MainMenuView::PlayClicked() {
    GeneralManager::Instance()->StartGame();
}

void MainMenuView::SettingsClicked() {
    SettingsView::Instance()->Show();
}
