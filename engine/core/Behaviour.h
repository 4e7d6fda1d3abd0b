#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

namespace detail {
// One per class: its address names the list of the enabled instances of that class.
template <class T>
inline constexpr char c_ListKey = 0;
} // namespace detail

class Collider2D;
class Collider3D;
class GameObject;
class Transform;

// Base of every component: what an object does, frame after frame.
//
// The engine drives the lifecycle; subclasses override the protected hooks. Each once-only
// hook runs exactly once:
//   OnWake        once, when the object is first active (for the objects of a freshly loaded
//                 scene or a template being built: after every object of it exists);
//   OnEnabled     each time the behaviour becomes enabled on an active object (after OnWake);
//   OnFirstFrame  once, before the first OnUpdate;
//   OnUpdate      every frame, OnLateUpdate every frame after the tweens (a class that does
//                 not override one is not called for it at all: the passes skip it);
//   OnDisabled    each time it stops being enabled and active (also before destruction);
//   OnDestroyed   once, when the behaviour or its object is destroyed (only if it had woken);
//   OnQuitting    when the application quits, before anything is destroyed.
// OnTriggerEntered2D / OnTriggerEntered3D run after a fixed step, once each time a trigger
// collider starts overlapping another collider, on the behaviours of both objects.
// Behaviours are added with GameObject::AddComponent and destroyed with engine::Destroy.
class Behaviour : public Object {
public:
    ~Behaviour() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    // The first behaviour of class T on this object (GameObject::GetComponent); defined with
    // GameObject, whose header a caller includes.
    template <class T>
    T* GetComponent() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const { return m_EnabledCalled; }
    bool HasWoken() const { return m_Woken; }
    bool IsBeingDestroyed() const { return m_Destroying; }

    // Timed sequences owned by this behaviour: stopped when it is destroyed or its object is
    // deactivated. Starting one on an inactive behaviour is refused (answers 0).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed and repeating calls on game time; they go on while the object is inactive and
    // end when the behaviour is destroyed.
    CallId Invoke(float delay, std::function<void()> call);
    CallId InvokeRepeating(float delay, float interval, std::function<void()> call);
    void CancelInvoke(CallId id);
    void CancelInvokes();

protected:
    // For the setters of what a component draws: stores `value` and, when that changes
    // `field`, tells the hierarchy (Transform::MarkValueChanged), so that a canvas draws it
    // again.
    template <class T>
    void SetDrawn(T& field, const T& value) {
        if (field != value) {
            field = value;
            MarkValueChanged();
        }
    }
    void MarkValueChanged();

    Behaviour() = default;

    // Lists this behaviour among the enabled instances of T (SceneManager::GetEnabled<T>) for
    // as long as it is active and enabled. Called from the constructor of T, a class whose
    // instances are looked up often (so subclasses of T are listed too).
    template <class T>
    void ListAsEnabled() {
        m_Listings.push_back(&detail::c_ListKey<T>);
    }

    virtual void OnWake() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    // The base versions do nothing but note that the class has no such hook, so that the
    // passes stop calling it: an override must not call them.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnDestroyed() {}
    // When the behaviour or its object is marked for destruction (engine::Destroy), before the
    // end of the frame that destroys it; for what must let go of it at once.
    virtual void OnMarkedForDestroy() {}
    virtual void OnQuitting() {}
    // `other` is the collider of the other object; it lives at least until the end of the frame.
    virtual void OnTriggerEntered2D([[maybe_unused]] Collider2D& other) {}
    virtual void OnTriggerEntered3D([[maybe_unused]] Collider3D& other) {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Physics2D;
    friend class Physics3D;

    // The one entry point that brings wake, enable and disable in line with the current
    // state of the object; called whenever that state may have changed.
    void Sync();
    void RunFirstFrame();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroy();
    void RunQuitting() { OnQuitting(); }
    bool WantsFirstFrame() const { return m_EnabledCalled && !m_Started && !m_Destroying; }
    bool WantsUpdate() const { return m_EnabledCalled && m_Started && !m_Destroying; }

    GameObject* m_GameObject = nullptr;
    std::vector<const void*> m_Listings; // the lists it joins while active and enabled
    std::uint64_t m_Order = 0;           // creation order among the behaviours of the scenes
    bool m_Enabled = true;
    bool m_Woken = false;
    bool m_EnabledCalled = false;
    bool m_Started = false;
    bool m_Destroying = false;
    bool m_Finalized = false;
    // Hooks the class does not override, found when the base versions run.
    bool m_NoUpdate = false;
    bool m_NoLateUpdate = false;
    std::uint8_t m_InPasses = 0; // the SceneManager::PassKind lists it is in
};

} // namespace engine
