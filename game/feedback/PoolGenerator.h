#pragma once

#include "engine/core/Template.h"
#include "game/feedback/PoolManager.h"

namespace Orrery::Pattern {

// A sample of the pool kit: emits a copy of m_PoolObject from the pool "TestPool" at its own
// position about five times a second. Needs a PoolManager in the scene.
class PoolGenerator : public engine::Behaviour {
public:
    static constexpr const char* c_PoolName = "TestPool";
    // Seconds between two emissions.
    static constexpr float c_GenerationRate = 0.2f;
    static constexpr int c_InitialCount = 4;

    // Set before the generator wakes (it creates the pool then).
    engine::Template m_PoolObject;
    bool m_isLimited = false;

    // Game time of the last emission.
    float m_GenerationTime = 0.0f;
    engine::Handle<PoolManager> m_PoolManager;

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    engine::Transform* m_Transform = nullptr; // this behaviour's own: lives as long as it does
};

} // namespace Orrery::Pattern
