#pragma once

#include "engine/core/Template.h"

// A scoring slot in unit size (Init scales its body): a coloured back panel, two side walls, a
// 3D box trigger over the slot and the "+value" coin text.
namespace FinalSlotTemplate {

engine::Template Make();

} // namespace FinalSlotTemplate
