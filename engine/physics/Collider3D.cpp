/*
 * Lists the collider in the running Physics3D while it is enabled, and takes it out when disabled.
 */
#include "engine/physics/Collider3D.h"

#include "engine/core/Running.h"
#include "engine/physics/Physics3D.h"

namespace engine {

void Collider3D::OnEnabled() {
    m_Physics = &Running<Physics3D>::Get();
    m_Physics->Add(*this);
}

void Collider3D::OnDisabled() {
    m_Physics->Remove(*this);
    m_Physics = nullptr;
}

} // namespace engine
