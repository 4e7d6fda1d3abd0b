#include "game/ui/EscapeKey.h"

#include "engine/runtime/Engine.h"
#include "game/control/GeneralManager.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/SettingsView.h"
#include "game/ui/settings/PopUpSettings.h"

void EscapeKey::OnUpdate() {
    if (!engine::Engine::Get().GetInput().GetKeyDown(engine::Key::Escape)) {
        return;
    }
    // Looked up on the press itself: a key is rare, a scan then costs nothing that matters.
    if (DebugPanel* panel = engine::Engine::Get().GetScenes().FindObjectOfType<DebugPanel>();
        panel && panel->IsOpen()) {
        panel->Close();
    } else if (auto* popup = Orrery::Visual::UI::PopUpSettings::Instance();
               popup && popup->IsVisible()) {
        popup->Hide();
    } else if (SettingsView* settings = SettingsView::Instance(); settings && settings->m_Visible) {
        settings->Hide();
    } else if (popup && GeneralManager::Instance()->m_GameState == GameStateList::playing) {
        // Nothing open in a game: the popup is the pause menu (PauseMenu stops the game).
        popup->Show();
    }
}
