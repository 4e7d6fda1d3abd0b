#pragma once

#include "engine/core/Object.h"
#include "game/ui/settings/SettingsHandler.h"

namespace engine {
class Toggle;
} // namespace engine

namespace Orrery::Visual::UI {

// A settings handler driven by the toggle on its own object (one is required): each change of
// the toggle's value calls OnButtonClicked with the new value. Enabling it makes it active.
class ToggleHandler : public SettingsHandler {
protected:
    // The toggle on this object; found by Initialize.
    engine::Handle<engine::Toggle> m_Toggle;

    void Initialize() override;
    void Refresh() override { SetIsActive(true); }
    virtual void OnButtonClicked(bool _IsSelected) = 0;
};

} // namespace Orrery::Visual::UI
