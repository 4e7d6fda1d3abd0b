#pragma once

#include "engine/core/Object.h"
#include "game/ui/settings/SettingsHandler.h"

namespace engine {
class Button;
} // namespace engine

namespace Orrery::Visual::UI {

// A settings handler driven by the button on its own object (one is required): each click
// calls OnButtonClicked. Enabling it makes it active.
class ButtonHandler : public SettingsHandler {
protected:
    // The button on this object; found by Initialize.
    engine::Handle<engine::Button> m_Button;

    void Initialize() override;
    void Refresh() override { SetIsActive(true); }
    virtual void OnButtonClicked() = 0;
};

} // namespace Orrery::Visual::UI
