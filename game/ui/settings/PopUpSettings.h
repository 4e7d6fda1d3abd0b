#pragma once

#include "game/ui/MetaView.h"

namespace Orrery::Visual::UI {

// The settings popup: a fading view, hidden when it wakes, shown by a SettingsButton and
// hidden by its close and consent buttons. One per scene, reached as PopUpSettings::Instance().
//
// Its fades run on scaled game time. While the time scale is 0 a fade never advances: a popup
// shown then stays invisible and lets touches through, and one hidden then stays on screen
// with its buttons dead. Whatever pauses the game by the time scale must not do it while the
// popup fades, or the popup must move to unscaled time.
class PopUpSettings : public Orrery::Meta::View<PopUpSettings> {};

} // namespace Orrery::Visual::UI
