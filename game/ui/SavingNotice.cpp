/*
 * Polls the settings store and shows or hides the bar by the text it returns, where empty means no
 * trouble.
 */
#include "game/ui/SavingNotice.h"

#include "engine/core/SettingsStore.h"
#include "engine/runtime/Engine.h"

#include <string>

void SavingNotice::OnUpdate() {
    engine::Engine& engine = engine::Engine::Get();
    const double now = engine.GetTime().GetUnscaledTimeExact();
    if (now < m_NextLookAt) {
        return;
    }
    // Counted from now, so a long frame brings one look, not several.
    m_NextLookAt = now + c_Interval;
    const std::string trouble = engine.GetStore().SavingTrouble();
    if (!trouble.empty()) {
        m_Bar.Show("Progress is not being saved: " + trouble + ".");
    } else {
        m_Bar.Hide();
    }
}
