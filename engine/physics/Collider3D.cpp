/*
 * Enabling registers the collider with the engine's Physics3D and disabling removes it, leaving
 * m_Physics null in between.
 */
#include "engine/physics/Collider3D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics3D.h"

namespace engine {

void Collider3D::OnEnabled() {
    m_Physics = &Engine::Get().GetPhysics3D();
    m_Physics->Add(*this);
}

void Collider3D::OnDisabled() {
    m_Physics->Remove(*this);
    m_Physics = nullptr;
}

} // namespace engine
