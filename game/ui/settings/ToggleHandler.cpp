/*
 * Finds the toggle on the handler's own object, keeps it for derived classes, and forwards each
 * value change to their OnButtonClicked.
 */
#include "game/ui/settings/ToggleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

#include <cassert>

namespace Orrery::Visual::UI {

void ToggleHandler::Initialize() {
    engine::Toggle* toggle = GetComponent<engine::Toggle>();
    assert(toggle && "a settings toggle handler needs an engine::Toggle on its own object");
    m_Toggle = toggle;
    toggle->onValueChanged.Add(*this, [this](bool on) { OnButtonClicked(on); });
}

} // namespace Orrery::Visual::UI
