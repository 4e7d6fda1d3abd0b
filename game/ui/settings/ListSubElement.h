#pragma once

#include "engine/core/Behaviour.h"

namespace Orrery::Visual::UI {

// Marks the visible part of a settings row: the handlers below it show or hide this object
// (see SettingsHandler::SetIsActive) while the row itself keeps its place in the list.
class ListSubElement : public engine::Behaviour {};

} // namespace Orrery::Visual::UI
