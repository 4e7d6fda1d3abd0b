/*
 * Keeps a tree of transforms whose world poses are cached and recomputed on demand. Setters write
 * local values, bump the revision counters, mark the subtree stale and notify its watchers. A
 * later read of the world pose recomputes it, refreshing the parents first. World-space setters
 * convert their argument through the parent into local values, so the local values stay the source
 * of truth.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Transform::SetLocalPosition(Vec3 position) {
    m_LocalPosition = position;
    LocalChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
    m_LocalRotation = rotation;
    LocalChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
    m_LocalScale = scale;
    LocalChanged();
}

void Transform::LocalChanged() {
    ++m_Revision;
    InvalidateWorld();
    MarkValueChanged();
}

// A hidden subtree shows nothing, and showing it again (SetActive, SetParent) marks the
// hierarchy: looping tweens on hidden widgets cost no redraw.
void Transform::MarkValueChanged() {
    ++m_ValueRevision;
    if (m_GameObject.IsActiveInHierarchy()) {
        for (Transform* t = this; t; t = t->m_Parent) {
            ++t->m_HierarchyRevision;
        }
    }
}

void Transform::MarkHierarchyChanged() {
    for (Transform* t = this; t; t = t->m_Parent) {
        ++t->m_HierarchyRevision;
        ++t->m_StructureRevision;
    }
}

// Watchers hear the change from fresh to stale, not every move: two moves with no read of the
// world pose between them notify once. A watcher has to read the pose to hear of the next change.
void Transform::InvalidateWorld() {
    if (m_WorldStale) {
        return; // so are the descendants
    }
    m_WorldStale = true;
    NotifyWatchers();
    for (Transform* child : m_Children) {
        child->InvalidateWorld();
    }
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.m_NextWatcher = m_Watchers;
    m_Watchers = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // `link` points at whichever pointer leads to the current watcher, the head or a neighbour's
    // link, so both are unlinked alike. A watcher that is not in the list changes nothing.
    for (TransformWatcher** link = &m_Watchers; *link; link = &(*link)->m_NextWatcher) {
        if (*link == &watcher) {
            *link = watcher.m_NextWatcher;
            watcher.m_NextWatcher = nullptr;
            return;
        }
    }
}

void Transform::NotifyWatchers() const {
    for (TransformWatcher* watcher = m_Watchers; watcher; watcher = watcher->m_NextWatcher) {
        watcher->OnTransformChanged();
    }
}

// The same arithmetic as walking the chain on each read, so cached and fresh poses agree to
// the bit (the physics reads them, and seeded runs must not drift).
void Transform::RecomputeWorld() const {
    // Keeps "a stale transform has only stale descendants" true, which lets InvalidateWorld
    // stop at the first stale one.
    if (m_Parent) {
        m_Parent->RefreshWorld();
    }
    m_WorldPosition = m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
    Quat rotation = m_LocalRotation;
    Vec3 scale = m_LocalScale;
    for (const Transform* t = m_Parent; t; t = t->m_Parent) {
        // Each ancestor is multiplied on the left, so the root's rotation ends up outermost.
        rotation = t->m_LocalRotation * rotation;
        scale = Vec3::Scale(t->m_LocalScale, scale);
    }
    m_WorldRotation = rotation;
    m_WorldScale = scale;
    m_WorldStale = false;
    ++m_WorldRevision;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 point = local;
    for (const Transform* t = this; t; t = t->m_Parent) {
        // Scale, then rotate, then move, from this transform up to the root. Unrotated, with scale
        // 2 and position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
        point = t->m_LocalPosition + t->m_LocalRotation.Rotate(Vec3::Scale(t->m_LocalScale, point));
    }
    return point;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint from the root down, each level in reverse order: 7 - 5 = 2, then 2 / 2
    // = 1.
    const Vec3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    return Vec3::Divide(m_LocalRotation.Inverse().Rotate(inParent - m_LocalPosition), m_LocalScale);
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    if (m_Parent) {
        m_LocalPosition = m_Parent->InverseTransformPoint(position);
        m_LocalRotation = m_Parent->GetRotation().Inverse() * rotation;
    } else {
        m_LocalPosition = position;
        m_LocalRotation = rotation;
    }
    LocalChanged();
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(m_Parent ? m_Parent->GetRotation().Inverse() * rotation : rotation);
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
    // A cycle would keep the loops that follow m_Parent from ending.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Error("The object \"" + m_GameObject.GetName() +
                   "\" cannot become a child of itself or of its descendants; its parent stays.");
        return;
    }
    // Read before the parent changes, as the pose depends on the old chain. Reading also leaves
    // this transform fresh, so InvalidateWorld below does not stop early and watchers hear of the
    // move.
    const Vec3 position = GetPosition();
    const Quat rotation = GetRotation();
    const Vec3 scale = GetLossyScale();

    if (m_Parent) {
        // The old ancestors are marked here because the later call walks the new chain.
        m_Parent->MarkHierarchyChanged();
        std::erase(m_Parent->m_Children, this);
    }
    m_Parent = parent;
    if (m_Parent) {
        m_Parent->m_Children.push_back(this);
    }
    InvalidateWorld();
    MarkHierarchyChanged();
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 under a parent of world scale 2 gives a local scale of 3.
        SetLocalScale(m_Parent ? Vec3::Divide(scale, m_Parent->GetLossyScale()) : scale);
    }
    m_GameObject.OnParentChanged();
}

} // namespace engine
