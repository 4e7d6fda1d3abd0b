#pragma once

#include "engine/core/Behaviour.h"

// Where the analytics SDK would be started. The publisher services start their own analytics,
// so its first frame does nothing; it stays in the scene for when a separate SDK needs it.
class GameAnalyticsInit : public engine::Behaviour {
protected:
    void OnFirstFrame() override {}
};
