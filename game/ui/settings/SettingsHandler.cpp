/*
 * Ties a handler's active flag to the visibility of the row part around it, which is looked up on
 * first use.
 */
#include "game/ui/settings/SettingsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/settings/ListSubElement.h"

namespace Orrery::Visual::UI {

ListSubElement* SettingsHandler::SubElement() {
    if (m_SubElement.IsEmpty()) {
        m_SubElement = GetGameObject().GetComponentInParent<ListSubElement>();
    }
    return m_SubElement.Get();
}

void SettingsHandler::SetIsActive(bool active) {
    // Stored before the lookup, so IsActive gives the new value even without a row part.
    m_IsActive = active;
    if (ListSubElement* part = SubElement()) {
        part->GetGameObject().SetActive(active);
    } else {
        engine::Log::Warning(c_NoSubElementWarning);
    }
}

} // namespace Orrery::Visual::UI
