#pragma once

#include "game/ui/LevelViewsView.h"

// The tutorial hint shown in the menu: how to pour and steer.
class TutoView : public Orrery::LevelViews::View<TutoView> {
public:
    // Hides the hint.
    void StopTuto() { Hide(); }
};
