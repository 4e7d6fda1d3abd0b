#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Orrery::Visual::UI {

class ListSubElement;

// One control of a settings row (a switch, a button). It wakes with Initialize and refreshes
// each time it is enabled; whether it is active shows or hides the row part (ListSubElement)
// it sits in.
class SettingsHandler : public engine::Behaviour {
public:
    static constexpr const char* c_NoSubElementWarning =
        "A settingsHandler requires a listSubElement to use IsActive";

    bool IsActive() const { return m_IsActive; }
    // Stores the flag, then activates or deactivates the nearest ListSubElement on this object
    // or above it; without one, logs c_NoSubElementWarning and only stores the flag.
    void SetIsActive(bool active);

protected:
    // The nearest ListSubElement on this object or its parents, looked up the first time it is
    // asked for (and again while there is none); null when there is none.
    ListSubElement* SubElement();

    // Once, when the handler wakes: finds the widget it is driven by.
    virtual void Initialize() = 0;
    // Each time the handler is enabled: brings the control and IsActive up to date.
    virtual void Refresh() = 0;

    void OnWake() override { Initialize(); }
    void OnEnabled() override { Refresh(); }

private:
    engine::Handle<ListSubElement> m_SubElement;
    bool m_IsActive = true;
};

} // namespace Orrery::Visual::UI
