/*
 * Lays a wall between two world points: the root goes to the start, local up is turned onto the
 * segment, and the body is scaled to its length. Start and End are read back from the transforms
 * instead of being stored.
 */
#include "game/level/PatternWall.h"

#include "engine/core/GameObject.h"

void PatternWall::Init(engine::Vec3 _Start, engine::Vec3 _End, float _Thickness) {
    m_Thickness = _Thickness;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(_Start);
    const engine::Vec3 along = _End - _Start;
    const float length = along.Length();
    if (engine::GameObject* body = m_NCorps.Get()) {
        body->GetTransform().SetLocalScale({_Thickness, length, 1.0f});
    }
    // Two equal points give no direction to turn to, so the rotation stays as it was.
    if (length > 0.0f) {
        transform.SetRotation(engine::Quat::FromTo({0.0f, 1.0f, 0.0f}, along));
    }
    for (const engine::Handle<engine::GameObject>& cap : {m_N1, m_N3}) {
        if (engine::GameObject* object = cap.Get()) {
            object->GetTransform().SetLocalScale({_Thickness, _Thickness, 1.0f});
        }
    }
    if (engine::GameObject* end = m_N3.Get()) {
        end->GetTransform().SetLocalPosition({0.0f, length, 0.0f});
    }
}

engine::Vec3 PatternWall::Start() const {
    return GetTransform().GetPosition();
}

engine::Vec3 PatternWall::End() const {
    const engine::GameObject* end = m_N3.Get();
    // Without an end cap the wall reports no length.
    return end ? end->GetTransform().GetPosition() : Start();
}
