/*
 * Gathers the settings handlers under its object on waking, then at each enabling keeps the object
 * active only if one of them is alive and active. With no such handler, the object switches itself
 * off.
 */
#include "game/ui/settings/ListElement.h"

#include "engine/core/GameObject.h"
#include "game/ui/settings/SettingsHandler.h"

namespace Orrery::Visual::UI {

void ListElement::OnWake() {
    for (SettingsHandler* handler :
         GetGameObject().GetComponentsInChildren<SettingsHandler>(true)) {
        m_Handlers.emplace_back(handler);
    }
}

void ListElement::OnEnabled() {
    GetGameObject().SetActive(CheckEnableHandler());
}

bool ListElement::CheckEnableHandler() const {
    for (const engine::Handle<SettingsHandler>& handler : m_Handlers) {
        if (const SettingsHandler* live = handler.Get(); live && live->IsActive()) {
            return true;
        }
    }
    return false;
}

} // namespace Orrery::Visual::UI
