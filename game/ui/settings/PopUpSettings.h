#pragma once

#include "game/ui/MetaView.h"

namespace Orrery::Visual::UI {

// The settings popup: a fading view, hidden when it wakes, shown by a SettingsButton and
// hidden by its close and consent buttons. One per scene, reached as PopUpSettings::Instance().
// In a level it is the pause menu (PauseMenu): its fades run on real time, since the game's
// time stands still while it is open.
class PopUpSettings : public Orrery::Meta::View<PopUpSettings> {};

} // namespace Orrery::Visual::UI
