/*
 * Finds the button on the handler's own object and subscribes to its clicks, passing each one to
 * the subclass's OnButtonClicked.
 */
#include "game/ui/settings/ButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <cassert>

namespace Orrery::Visual::UI {

void ButtonHandler::Initialize() {
    engine::Button* button = GetComponent<engine::Button>();
    assert(button && "a settings button handler needs an engine::Button on its own object");
    m_Button = button;
    button->onClick.Add(*this, [this] { OnButtonClicked(); });
}

} // namespace Orrery::Visual::UI
