/*
 * Keeps a behaviour's hooks in step with its enabled flag, its object's activity and its
 * destruction. Sync compares the wanted state with m_Woken and m_EnabledCalled and runs the hooks
 * that are due; RunDestroy ends the sequence. Routines and delayed calls go to the scene manager's
 * scheduler. All of this reaches the scene through m_GameObject, which must be set first.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform& Behaviour::GetTransform() const {
    return m_GameObject->GetTransform();
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    Sync();
}

void Behaviour::MarkValueChanged() {
    GetTransform().MarkValueChanged();
}

void Behaviour::Sync() {
    GameObject& object = *m_GameObject;
    SceneManager& manager = object.GetScene().GetManager();
    auto isActive = [&] { return object.IsActiveInHierarchy() && !m_Destroying; };

    if (isActive() && !m_Woken) {
        if (manager.IsWakeDeferred()) {
            // While wakes are deferred the behaviour only queues itself, so neither OnWake nor
            // OnEnabled runs in this call.
            manager.m_WakeQueue.emplace_back(this);
            return;
        }
        m_Woken = true;
        OnWake();
    }
    if (!m_Woken) {
        return;
    }
    // Flags change before the hook runs, so a hook that changes the state again re-enters
    // cleanly.
    const bool wanted = isActive() && m_Enabled;
    if (wanted && !m_EnabledCalled) {
        m_EnabledCalled = true;
        manager.List(*this);
        manager.JoinPasses(*this);
        object.GetTransform().MarkHierarchyChanged();
        OnEnabled();
    } else if (!wanted && m_EnabledCalled) {
        m_EnabledCalled = false;
        manager.Unlist(*this);
        object.GetTransform().MarkHierarchyChanged();
        OnDisabled();
    }
    // Depends on activity alone: disabling a behaviour on an active object does not reach
    // StopOwned.
    if (!isActive()) {
        manager.StopOwned(*this, false);
    }
}

void Behaviour::RunFirstFrame() {
    m_Started = true;
    m_GameObject->GetScene().GetManager().JoinPasses(*this);
    OnFirstFrame();
}

void Behaviour::OnUpdate() {
    // Runs when no override replaces it, and so records that this behaviour has no update of its
    // own.
    m_NoUpdate = true;
}

void Behaviour::OnLateUpdate() {
    m_NoLateUpdate = true;
}

void Behaviour::RunUpdate() {
    OnUpdate();
}

void Behaviour::RunLateUpdate() {
    OnLateUpdate();
}

void Behaviour::RunDestroy() {
    if (m_Finalized) {
        return;
    }
    m_Finalized = true;
    // Set before the hooks, so a Sync they trigger finds the behaviour inactive and cannot enable
    // it again.
    m_Destroying = true;
    if (m_EnabledCalled) {
        m_EnabledCalled = false;
        m_GameObject->GetScene().GetManager().Unlist(*this);
        OnDisabled();
    }
    // A behaviour that never woke gets no OnDestroyed.
    if (m_Woken) {
        OnDestroyed();
    }
    m_GameObject->GetScene().GetManager().StopOwned(*this, true);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // Tests the object's activity, not m_Enabled, so a disabled behaviour can still start a
    // routine; a refused start returns 0.
    if (!m_GameObject->IsActiveInHierarchy() || m_Destroying) {
        Log::Warning("A timed sequence cannot start on the inactive object \"" +
                     m_GameObject->GetName() + "\"; activate the object first.");
        return 0;
    }
    return m_GameObject->GetScene().GetManager().m_Scheduler.Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    m_GameObject->GetScene().GetManager().m_Scheduler.Stop(id);
}

void Behaviour::StopAllRoutines() {
    m_GameObject->GetScene().GetManager().m_Scheduler.StopAll(*this);
}

CallId Behaviour::Invoke(float delay, std::function<void()> call) {
    return m_GameObject->GetScene().GetManager().m_Scheduler.Invoke(*this, delay, std::move(call));
}

CallId Behaviour::InvokeRepeating(float delay, float interval, std::function<void()> call) {
    return m_GameObject->GetScene().GetManager().m_Scheduler.InvokeRepeating(*this, delay, interval,
                                                                             std::move(call));
}

void Behaviour::CancelInvoke(CallId id) {
    m_GameObject->GetScene().GetManager().m_Scheduler.Cancel(id);
}

void Behaviour::CancelInvokes() {
    m_GameObject->GetScene().GetManager().m_Scheduler.CancelAll(*this);
}

} // namespace engine
