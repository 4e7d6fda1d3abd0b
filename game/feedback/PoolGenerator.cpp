/*
 * Creates a pool on waking, then on a timer takes a copy from it and moves that copy to this
 * object's position.
 */
#include "game/feedback/PoolGenerator.h"

namespace Orrery::Pattern {

namespace {

float Now() {
    return engine::Engine::Get().GetTime().GetTime();
}

} // namespace

void PoolGenerator::OnWake() {
    m_Transform = &GetTransform();
    m_PoolManager = PoolManager::Instance();
    if (PoolManager* pools = m_PoolManager.Get()) {
        pools->CreatePool(c_PoolName, m_PoolObject, c_InitialCount, m_isLimited);
    }
}

void PoolGenerator::OnFirstFrame() {
    m_GenerationTime = Now();
}

void PoolGenerator::OnUpdate() {
    PoolManager* pools = m_PoolManager.Get();
    if (!pools || Now() - m_GenerationTime <= c_GenerationRate) {
        return;
    }
    // Restarted even when the pool hands out nothing, so a dry limited pool is asked again only
    // after another full interval.
    m_GenerationTime = Now();
    if (engine::GameObject* emitted = pools->GetInstance(c_PoolName)) {
        emitted->GetTransform().SetPosition(m_Transform->GetPosition());
    }
}

} // namespace Orrery::Pattern
