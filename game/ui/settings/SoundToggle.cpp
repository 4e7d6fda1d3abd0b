/*
 * Mirrors the stored sound switch in the toggle and writes each change back to the store.
 */
#include "game/ui/settings/SoundToggle.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/core/StoreKeys.h"
#include "game/feedback/SoundManager.h"

namespace Orrery::Visual::UI {

void SoundToggle::Refresh() {
    SetIsActive(true);
    const int stored = engine::Engine::Get().GetStore().GetInt(StoreKeys::c_SwitchSon, 1);
    m_Toggle->SetIsOnWithoutNotify(stored == 1);
}

void SoundToggle::OnButtonClicked(bool _IsSelected) {
    // Stored first, because the SoundManager takes the switch from the store when it refreshes.
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_SwitchSon, _IsSelected ? 1 : 0);
    SoundManager::Instance()->refreshIsMute();
}

} // namespace Orrery::Visual::UI
