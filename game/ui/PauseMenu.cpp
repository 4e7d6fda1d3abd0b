#include "game/ui/PauseMenu.h"

#include "engine/runtime/Engine.h"
#include "game/control/GeneralManager.h"
#include "game/control/PlayerController.h"
#include "game/ui/settings/PopUpSettings.h"

void PauseMenu::OnFirstFrame() {
    if (auto* popup = Orrery::Visual::UI::PopUpSettings::Instance()) {
        popup->OnShow.Add(*this, [this] { Pause(); });
        popup->OnHide.Add(*this, [this] { Resume(); });
    }
}

void PauseMenu::OnDestroyed() {
    if (m_Pausing) {
        engine::Engine::Get().GetTime().SetTimeScale(m_TimeScaleBeforePause);
    }
}

void PauseMenu::Pause() {
    GeneralManager* states = GeneralManager::Instance();
    if (m_Pausing || !states || !states->PauseGame()) {
        return;
    }
    m_Pausing = true;
    engine::Engine& engine = engine::Engine::Get();
    m_TimeScaleBeforePause = engine.GetTime().GetTimeScale();
    engine.GetTime().SetTimeScale(0.0f);
    // A button held under the popup does not click on its release, and a press on the level
    // ends as a lift would: the pour it started goes on after the pause, the drag does not.
    engine.GetInput().Cancel();
    if (PlayerController* player = PlayerController::Instance();
        player && player->m_IsPressedDown) {
        player->Release();
    }
}

void PauseMenu::Resume() {
    if (!m_Pausing) {
        return;
    }
    m_Pausing = false;
    engine::Engine::Get().GetTime().SetTimeScale(m_TimeScaleBeforePause);
    // Nothing is let go here: a press made over the open popup stays the UI's until it ends
    // (UIInput), and a cancelled release that the level never saw pressed would end its control.
    if (GeneralManager* states = GeneralManager::Instance()) {
        states->ResumeGame();
    }
}
