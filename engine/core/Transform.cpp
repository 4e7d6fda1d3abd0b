#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Transform::SetLocalPosition(Vec3 position) {
    m_LocalPosition = position;
    ++m_Revision;
}

void Transform::SetLocalRotation(Quat rotation) {
    m_LocalRotation = rotation;
    ++m_Revision;
}

void Transform::SetLocalScale(Vec3 scale) {
    m_LocalScale = scale;
    ++m_Revision;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 point = local;
    for (const Transform* t = this; t; t = t->m_Parent) {
        point = t->m_LocalPosition + t->m_LocalRotation.Rotate(Vec3::Scale(t->m_LocalScale, point));
    }
    return point;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    return Vec3::Divide(m_LocalRotation.Inverse().Rotate(inParent - m_LocalPosition), m_LocalScale);
}

Vec3 Transform::GetPosition() const {
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Quat Transform::GetRotation() const {
    Quat rotation = m_LocalRotation;
    for (const Transform* t = m_Parent; t; t = t->m_Parent) {
        rotation = t->m_LocalRotation * rotation;
    }
    return rotation;
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(m_Parent ? m_Parent->GetRotation().Inverse() * rotation : rotation);
}

Vec3 Transform::GetLossyScale() const {
    Vec3 scale = m_LocalScale;
    for (const Transform* t = m_Parent; t; t = t->m_Parent) {
        scale = Vec3::Scale(t->m_LocalScale, scale);
    }
    return scale;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = m_Parent; t; t = t->m_Parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == m_Parent) {
        return;
    }
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Error("The object \"" + m_GameObject.GetName() +
                   "\" cannot become a child of itself or of its descendants; its parent stays.");
        return;
    }
    const Vec3 position = GetPosition();
    const Quat rotation = GetRotation();
    const Vec3 scale = GetLossyScale();

    if (m_Parent) {
        std::erase(m_Parent->m_Children, this);
    }
    m_Parent = parent;
    if (m_Parent) {
        m_Parent->m_Children.push_back(this);
    }
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(m_Parent ? Vec3::Divide(scale, m_Parent->GetLossyScale()) : scale);
    }
    m_GameObject.OnParentChanged();
}

} // namespace engine
