#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/NoticeBar.h"

// Tells the player, on screen, while the settings store holds progress it cannot save (a full
// disk, a failing one, a lock another program keeps), and takes the notice away once saving
// works again. The store keeps what it could not save and retries by itself; this only says so.
// Put it on an object kept across scene loads.
class SavingNotice : public engine::Behaviour {
public:
    // Seconds of unscaled time between two looks at the store.
    static constexpr float c_Interval = 0.5f;
    static constexpr const char* c_BarName = "SavingNoticeBar";

    bool IsShown() const { return m_Bar.IsShown(); }

protected:
    void OnUpdate() override;

private:
    double m_NextLookAt = 0.0;
    // Below where a refused tuning edit is told, so that both can show.
    engine::NoticeBar m_Bar{c_BarName, {.fromTop = 470.0f, .color = engine::Color::Hex(0x8A4B00)}};
};
