#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonMB.h"

class GeneralManager;
class InGameView;
class LoseView;
class MainMenuView;
class SettingsButtonView;
class WinView;

// The menu router: decides which screen shows when, over one load of the game scene, and
// places the interstitials between a finished game and what follows. Winning and losing both
// end with it reloading "game_01". Its waits count real time.
class MenuManager : public SingletonMB<MenuManager> {
public:
    // Leaves the lose screen through an interstitial, unless a close already happened.
    void AskCloseLoseView();
    // Leaves the lose screen now: reloads the game scene.
    void CloseLoseView();
    // Leaves the win screen at once (no interstitial).
    void AskCloseWinView();
    // Leaves the win screen now: reloads the game scene.
    void CloseWinView();

    engine::Handle<GeneralManager> m_GeneralManager;
    engine::Handle<MainMenuView> m_MainMenuView;
    engine::Handle<LoseView> m_LoseView;
    engine::Handle<WinView> m_WinView;
    engine::Handle<InGameView> m_InGameView;
    // The end-of-game screen was closed and the reload requested.
    bool m_WinLoseViewIsClosed = false;
    engine::Handle<SettingsButtonView> m_SettingsButtonView;

protected:
    // Takes the singletons it drives and subscribes to the state machine and the game
    // controller; every screen it drives must be in the scene.
    void OnWake() override;

private:
    void GeneralManagerOnEnterMenu();
    void OnGoalUpdated();
    void GeneralManagerOnGameStart();
    void GeneralManagerOnGameLose();
    void GeneralManagerOnGameWin();
    engine::Routine ShowHideMenuLose();
    engine::Routine ShowHideMenuWin();
    void ShowWinMenuAfterFS();
};
