#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class GameObject;

// Follows a transform instead of reading it every step (the physics bodies and shapes): told
// whenever the transform's world pose may have changed, by a change of its own or of an
// ancestor, and when its object's layer changes. A watcher must not change transforms from
// the call.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    virtual ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* m_NextWatcher = nullptr;
};

// Position, rotation and scale of an object, relative to its parent (local) or to the world.
//
// The world pose composes parent over child: world position = parent position + parent
// rotation · (parent scale ⊙ local position). World scale is the product of the scales along
// the chain (exact as long as non-uniform scales are not rotated against each other, which the
// game never does). Every Transform belongs to one GameObject.
//
// The world pose is cached: a change of the local values or of the parent marks the transform
// and everything below it stale, and the next read recomputes it once. Reads of a transform
// that did not move cost nothing.
class Transform {
public:
    explicit Transform(GameObject& owner)
        : m_GameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return m_GameObject; }

    Vec3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 position);
    Vec3 GetPosition() const {
        RefreshWorld();
        return m_WorldPosition;
    }
    void SetPosition(Vec3 position);
    // SetPosition then SetRotation, as one change.
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Quat GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quat rotation);
    Quat GetRotation() const {
        RefreshWorld();
        return m_WorldRotation;
    }
    void SetRotation(Quat rotation);
    // Euler angles in degrees (see Quat).
    Vec3 GetLocalEulerAngles() const { return m_LocalRotation.Euler(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }
    Vec3 GetEulerAngles() const { return GetRotation().Euler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }

    Vec3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform, uniform}); }
    Vec3 GetLossyScale() const {
        RefreshWorld();
        return m_WorldScale;
    }

    // The object's own axes in world space.
    Vec3 GetRight() const { return GetRotation().Rotate({1, 0, 0}); }
    Vec3 GetUp() const { return GetRotation().Rotate({0, 1, 0}); }
    Vec3 GetForward() const { return GetRotation().Rotate({0, 0, 1}); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return GetRotation().Rotate(local); }

    Transform* GetParent() const { return m_Parent; }
    // Re-parents the object (null: a root of its scene). With `keepWorldPose` the object stays
    // where it is in the world; otherwise its local values are kept. Parenting an object to
    // one of its own descendants is refused.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    std::size_t GetChildCount() const { return m_Children.size(); }
    Transform& GetChild(std::size_t index) const { return *m_Children[index]; }
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped on every change of this transform's local values; a cheap "did it move" check.
    unsigned GetRevision() const { return m_Revision; }
    // Changes whenever the world pose (position, rotation, scale) may have changed: a change
    // of this transform's local values, of an ancestor's or of the parent. Equal to a value
    // read earlier: the world pose is still the one read then.
    unsigned GetWorldRevision() const {
        RefreshWorld();
        return m_WorldRevision;
    }
    // Bumped on every change in this object's subtree that can change how it looks: local
    // values, children coming and going, active states, behaviours added, enabled, disabled or
    // removed, and whatever a component reports with MarkValueChanged. A canvas compares it
    // to know whether its widgets need drawing again.
    unsigned GetHierarchyRevision() const { return m_HierarchyRevision; }
    // Bumped with the hierarchy revision, but only for changes of the subtree's shape: children
    // coming and going, active states, behaviours added, enabled, disabled or removed
    // (MarkHierarchyChanged), not for values. A canvas lists its widgets again when it changes.
    unsigned GetStructureRevision() const { return m_StructureRevision; }
    // Bumped by every MarkValueChanged of this transform itself (its local values, what its
    // components draw), even while the object is hidden: a canvas compares it to know which
    // widgets' triangles to build again.
    unsigned GetValueRevision() const { return m_ValueRevision; }
    // Tells the ancestors, and this transform, that the shape of the subtree below them changed
    // (see GetHierarchyRevision and GetStructureRevision).
    void MarkHierarchyChanged();
    // The same for a change of a value that shows only while the object is active in the
    // hierarchy: components call it from the setters of what they draw.
    void MarkValueChanged();

    // `watcher` hears of this transform's changes (TransformWatcher) until removed; a watcher
    // watches one transform at a time.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class GameObject;
    friend class SceneManager;

    void NotifyWatchers() const;

    // Local values or the parent changed: the cached world pose of this subtree is stale.
    void LocalChanged();
    void InvalidateWorld();
    // Recomputes the cached world pose if it is stale.
    void RefreshWorld() const {
        if (m_WorldStale) {
            RecomputeWorld();
        }
    }
    void RecomputeWorld() const;

    // The fields a read of the world pose touches come first, beside the owner and the parent:
    // the passes over many objects (physics syncs, renderers) then touch fewer cache lines.
    GameObject& m_GameObject;
    Transform* m_Parent = nullptr;
    // A stale transform has only stale descendants: a child is refreshed after its parent.
    mutable bool m_WorldStale = true;
    mutable unsigned m_WorldRevision = 0; // bumped each time the world pose is recomputed
    mutable Vec3 m_WorldPosition;
    mutable Quat m_WorldRotation;
    mutable Vec3 m_WorldScale = Vec3::One();
    Vec3 m_LocalPosition;
    Quat m_LocalRotation;
    Vec3 m_LocalScale = Vec3::One();
    unsigned m_Revision = 0;
    unsigned m_HierarchyRevision = 0;
    unsigned m_StructureRevision = 0;
    unsigned m_ValueRevision = 0;
    std::vector<Transform*> m_Children;
    TransformWatcher* m_Watchers = nullptr; // linked through TransformWatcher::m_NextWatcher
};

} // namespace engine
