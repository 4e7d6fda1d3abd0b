/*
 * Ties the gear's fades to game events; the base wake runs first because fading needs its canvas
 * group.
 */
#include "game/ui/SettingsGearView.h"

#include "game/control/GeneralManager.h"

void SettingsGearView::OnWake() {
    View::OnWake();
    GeneralManager* general = GeneralManager::Instance();
    general->OnGameStart.Add(*this, [this] { Show(); });
    general->OnGameLose.Add(*this, [this] { Hide(); });
    general->OnGameWin.Add(*this, [this] { Hide(); });
}
