#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class UIText;
}

// Writes the device tier in play (AutoQuality::DeviceQuality) into the UI text on its own
// object, once, on its first frame: "Device quality rank : VERY_LOW_END".
class DeviceQualityDisplayer : public engine::Behaviour {
public:
    static constexpr const char* c_Prefix = "Device quality rank : ";

    // The UI text on the same object; found when it wakes.
    engine::UIText* m_Text = nullptr;

protected:
    void OnWake() override;
    void OnFirstFrame() override;
};
