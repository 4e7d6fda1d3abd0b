#include "game/ui/settings/HapticToggle.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/core/StoreKeys.h"
#include "game/feedback/HapticManager.h"

namespace Orrery::Visual::UI {

void HapticToggle::Refresh() {
    SetIsActive(true);
    // Vibration is off by default: showing a missing key as on would show a switch that is
    // not what the device does.
    const int stored = engine::Engine::Get().GetStore().GetInt(StoreKeys::c_SwitchVibrate, 0);
    m_Toggle->SetIsOnWithoutNotify(stored == 1);
}

void HapticToggle::OnButtonClicked(bool _IsSelected) {
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_SwitchVibrate, _IsSelected ? 1 : 0);
    HapticManager::Instance()->refreshIsMute();
}

} // namespace Orrery::Visual::UI
