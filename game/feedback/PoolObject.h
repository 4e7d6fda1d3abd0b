#pragma once

#include "game/feedback/PoolManager.h"

namespace Orrery::Pattern {

// A sample of the pool kit: rises while it is on, and returns itself to the pool "TestPool"
// one second after it was switched on.
class PoolObject : public engine::Behaviour {
public:
    static constexpr float c_TimeToFree = 1.0f; // seconds
    static constexpr float c_Speed = 5.0f;      // units per second, along its own up axis

    // Game time at which it was last switched on.
    float m_EnableTime = 0.0f;
    engine::Handle<PoolManager> m_PoolManager;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    engine::Transform* m_Transform = nullptr; // this behaviour's own: lives as long as it does
};

} // namespace Orrery::Pattern
