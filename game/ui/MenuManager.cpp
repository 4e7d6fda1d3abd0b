/*
 * Turns game events into screen changes and ends a finished game by loading the game scene again.
 * Waking subscribes the handlers and keeps the views they drive. A loss runs as wait, lose screen,
 * interstitial, reload; a win runs as wait, interstitial, win screen, reload. The closed flag is
 * cleared when an end screen shows and set when it closes.
 */
#include "game/ui/MenuManager.h"

#include "engine/runtime/Engine.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/core/SceneNames.h"
#include "game/ui/InGameView.h"
#include "game/ui/LoseView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/SettingsButtonView.h"
#include "game/ui/TutoManager.h"
#include "game/ui/WinView.h"
#include "services/Services.h"

void MenuManager::OnWake() {
    // Both controllers are used right here to subscribe, so their singletons must already be
    // reachable when this object wakes.
    m_GeneralManager = GeneralManager::Instance();
    m_GeneralManager->OnEnterMenu.Add(*this, [this] { GeneralManagerOnEnterMenu(); });
    m_GeneralManager->OnGameStart.Add(*this, [this] { GeneralManagerOnGameStart(); });
    m_GeneralManager->OnGameLose.Add(*this, [this] { GeneralManagerOnGameLose(); });
    m_GeneralManager->OnGameWin.Add(*this, [this] { GeneralManagerOnGameWin(); });
    GameManager::Instance()->OnGoalUpdated.Add(*this, [this] { OnGoalUpdated(); });
    m_LoseView = LoseView::Instance();
    m_WinView = WinView::Instance();
    m_InGameView = InGameView::Instance();
    m_MainMenuView = MainMenuView::Instance();
    m_SettingsButtonView = SettingsButtonView::Instance();
}

void MenuManager::GeneralManagerOnEnterMenu() {
    m_MainMenuView->Show();
    m_SettingsButtonView->Show();
    // The extra-balls offer and the tutorial hint share the bottom of the menu: one or the other.
    RVAddMoreBallsManager* offer = RVAddMoreBallsManager::Instance();
    if (offer->CanShow()) {
        offer->Show();
        TutoManager::Instance()->StopTuto();
    } else {
        offer->Hide();
        TutoManager::Instance()->StartTuto();
    }
    services::Services::Publisher().ShowConsentBanner();
}

void MenuManager::OnGoalUpdated() {
    m_InGameView->Show();
}

void MenuManager::GeneralManagerOnGameStart() {
    m_MainMenuView->Hide();
    m_SettingsButtonView->Hide();
}

void MenuManager::GeneralManagerOnGameLose() {
    StartRoutine(ShowHideMenuLose());
}

void MenuManager::GeneralManagerOnGameWin() {
    StartRoutine(ShowHideMenuWin());
}

engine::Routine MenuManager::ShowHideMenuLose() {
    co_await engine::WaitRealSeconds{0.5f};
    m_InGameView->Hide();
    m_LoseView->Show();
    // Cleared before the wait below, so that either the OK button or the timer can get past the
    // check in AskCloseLoseView.
    m_WinLoseViewIsClosed = false;
    co_await engine::WaitRealSeconds{3.0f};
    // With no press the screen asks to leave by itself after 3 s, on the same path as the OK
    // button.
    AskCloseLoseView();
}

engine::Routine MenuManager::ShowHideMenuWin() {
    co_await engine::WaitRealSeconds{2.0f};
    // The interstitial may end after this router is gone, so the callback holds a handle and tests
    // it instead of capturing the bare pointer.
    const engine::Handle<MenuManager> self = this;
    services::Services::Publisher().ShowInterstitial([self] {
        if (MenuManager* router = self.Get()) {
            router->ShowWinMenuAfterFS();
        }
    });
}

void MenuManager::ShowWinMenuAfterFS() {
    // The win screen brings its own coin and star counters, where the HUD's would show
    // through its backdrop.
    m_InGameView->Hide();
    m_WinView->Show();
    m_WinLoseViewIsClosed = false;
}

void MenuManager::AskCloseLoseView() {
    if (m_WinLoseViewIsClosed) {
        return;
    }
    const engine::Handle<MenuManager> self = this;
    services::Services::Publisher().ShowInterstitial([self] {
        if (MenuManager* router = self.Get()) {
            router->CloseLoseView();
        }
    });
}

void MenuManager::CloseLoseView() {
    // Set before the load is requested, so a later AskCloseLoseView returns without asking for
    // another interstitial.
    m_WinLoseViewIsClosed = true;
    engine::Engine::Get().GetScenes().LoadScene(SceneNames::c_Game);
}

// The interstitial of a win has already run before its screen appeared, so this goes straight to
// the reload.
void MenuManager::AskCloseWinView() {
    CloseWinView();
}

void MenuManager::CloseWinView() {
    m_WinLoseViewIsClosed = true;
    engine::Engine::Get().GetScenes().LoadScene(SceneNames::c_Game);
}
