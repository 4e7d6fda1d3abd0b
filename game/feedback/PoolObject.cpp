/*
 * Moves its object a little each frame and gives it back to the pool once it has been on long
 * enough.
 */
#include "game/feedback/PoolObject.h"

#include "game/feedback/PoolGenerator.h"

namespace Orrery::Pattern {

namespace {

float Now() {
    return engine::Engine::Get().GetTime().GetTime();
}

} // namespace

void PoolObject::OnWake() {
    m_Transform = &GetTransform();
    m_PoolManager = PoolManager::Instance();
}

void PoolObject::OnEnabled() {
    // A pooled copy is used again and again; a time kept from its previous use would send it back
    // on its first update.
    m_EnableTime = Now();
}

void PoolObject::OnUpdate() {
    const float deltaTime = engine::Engine::Get().GetTime().GetDeltaTime();
    m_Transform->SetPosition(m_Transform->GetPosition() +
                             m_Transform->GetUp() * (c_Speed * deltaTime));
    if (Now() - m_EnableTime > c_TimeToFree) {
        if (PoolManager* pools = m_PoolManager.Get()) {
            pools->FreeInstance(PoolGenerator::c_PoolName, GetGameObject());
        }
    }
}

} // namespace Orrery::Pattern
