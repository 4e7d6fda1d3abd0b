#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace Orrery::Visual::UI {

class SettingsHandler;

// A row of the settings list. Each time it is enabled it shows itself only if one of its
// handlers is active; after that, handlers show or hide their own row part.
class ListElement : public engine::Behaviour {
protected:
    // Gathers every SettingsHandler on this object and below it, inactive ones included.
    void OnWake() override;
    // Activates this row's object if a handler is active, deactivates it otherwise.
    void OnEnabled() override;

private:
    // Whether any handler is active; false when there is none.
    bool CheckEnableHandler() const;

    std::vector<engine::Handle<SettingsHandler>> m_Handlers;
};

} // namespace Orrery::Visual::UI
