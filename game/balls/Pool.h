#pragma once

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/balls/PoolObjectState.h"
#include "game/balls/PoolStateManager.h"
#include "game/balls/Poolable.h"

#include <array>
#include <cassert>
#include <memory>
#include <vector>

namespace Orrery::Experimental {

// A state-tracked pool of T components, made by PoolStateManager::CreatePool.
//
// Each of the three lists has one slot per instance: the instance with Index i sits at slot i
// of the list of its current state, and slot i of the other two lists is empty (null). The
// stack holds the indexes that may be handed out, the last freed on top. Handing out and giving
// back cost one stack operation and two slot writes; the pool allocates only when it grows
// (when asked for more instances than it has). Instances are never destroyed by the pool: they
// belong to the scene, under the PoolStateManager's object while parked.
//
// Main thread only; not copyable (instances call back into it).
template <class T>
class Pool {
public:
    using Object = Poolable<T>;
    using State = PoolObjectState;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        for (std::size_t i = 0; i < m_Instances.size(); ++i) {
            if (T* live = m_Instances[i].Get()) {
                static_cast<Object&>(*live).RemovePoolObjectStateChanged(m_Tokens[i]);
            }
        }
    }

    engine::Template PoolObjectPrefab;

    // Keeps the template and makes `_StartPoolSize` parked instances. Once, before any other
    // call; a PoolStateManager must be in the scene.
    void Init(const engine::Template& _PoolablePrefab, int _StartPoolSize = 300) {
        assert(_PoolablePrefab && "Pool::Init needs a template to make instances from");
        PoolObjectPrefab = _PoolablePrefab;
        m_PoolObjectStates = {&m_EnabledObjects, &m_ReadyToDisableObjects, &m_ReadyToEnableObjects};
        CreatePool(_StartPoolSize);
    }

    // Makes `_NbInitBall` more parked instances (none for less than 1).
    void CreatePool(int _NbInitBall = 60) {
        if (_NbInitBall < 1) {
            return;
        }
        const std::size_t total = m_Instances.size() + static_cast<std::size_t>(_NbInitBall);
        m_ReadyToEnableObjects.reserve(total);
        m_ReadyToDisableObjects.reserve(total);
        m_EnabledObjects.reserve(total);
        m_AvailablePoolObjectIndexes.reserve(total);
        m_Instances.reserve(total);
        m_Tokens.reserve(total);
        m_OnStack.reserve(total);
        for (int i = 0; i < _NbInitBall; ++i) {
            NewPoolObjectInstance();
        }
    }

    // One more parked instance, its index pushed on the stack.
    Object& NewPoolObjectInstance() {
        PoolStateManager* host = PoolStateManager::Instance();
        CASCADE_CHECK(host,
                      "a PoolStateManager in the scene, to build and park the pool's instances");
        Object& created = host->NewPoolObjectInstance<T>(PoolObjectPrefab);
        m_ReadyToEnableObjects.push_back(&created);
        m_ReadyToDisableObjects.push_back(nullptr);
        m_EnabledObjects.push_back(nullptr);
        const int index = static_cast<int>(m_ReadyToEnableObjects.size()) - 1;
        created.Index(index);
        m_AvailablePoolObjectIndexes.push_back(index);
        m_OnStack.push_back(true);
        created.PooledObject().GetGameObject().SetActive(false);
        m_Instances.emplace_back(&created.PooledObject());
        m_Tokens.push_back(created.AddPoolObjectStateChanged(
            *host, [this](Object& changed, State newState, State oldState) {
                OnPoolObjectStateChanged(changed, newState, oldState);
            }));
        return created;
    }

    // A free instance (its state unchanged), or a new one when none is free.
    Object& RequestInstance() {
        while (!m_AvailablePoolObjectIndexes.empty()) {
            const int index = m_AvailablePoolObjectIndexes.back();
            m_AvailablePoolObjectIndexes.pop_back();
            m_OnStack[static_cast<std::size_t>(index)] = false;
            const std::size_t slot = static_cast<std::size_t>(index);
            if (Object* parked = m_ReadyToEnableObjects[slot]) {
                return *parked;
            }
            if (Object* shown = m_ReadyToDisableObjects[slot]) {
                return *shown;
            }
        }
        Object& grown = NewPoolObjectInstance();
        m_AvailablePoolObjectIndexes.pop_back();
        m_OnStack.back() = false;
        return grown;
    }

    // The one call users make: a free instance, set Enabled (shown) and placed at `_Pos`
    // (world).
    T& CreatePoolable(engine::Vec3 _Pos) {
        Object& instance = RequestInstance();
        instance.PoolObjectState(State::Enabled);
        T& pooled = instance.PooledObject();
        pooled.GetTransform().SetPosition(_Pos);
        return pooled;
    }

    // The handler every instance calls when its state changes: files it under its new state
    // and makes that state visible.
    void OnPoolObjectStateChanged(Object& _PoolObject, State _NewState, State _OldValue) {
        const std::size_t slot = static_cast<std::size_t>(_PoolObject.Index());
        // Filed under a wrong slot, an instance would be handed out twice or never again.
        CASCADE_CHECK(slot < m_OnStack.size() && ListOf(_OldValue)[slot] == &_PoolObject,
                      "an instance of this pool, filed under the state it leaves");
        if (_NewState != State::Enabled && _OldValue == State::Enabled && !m_OnStack[slot]) {
            m_AvailablePoolObjectIndexes.push_back(_PoolObject.Index());
            m_OnStack[slot] = true;
        } else if (_NewState == State::Enabled && m_OnStack[slot]) {
            // Enabled by its user without being handed out: it is no longer free.
            std::erase(m_AvailablePoolObjectIndexes, _PoolObject.Index());
            m_OnStack[slot] = false;
        }
        ListOf(_OldValue)[slot] = nullptr;
        ListOf(_NewState)[slot] = &_PoolObject;
        SetPoolObjectState(_PoolObject, _NewState);
    }

    // Enabled and ReadyToDisable show the object; ReadyToEnable hides it and parks it under
    // the PoolStateManager, keeping its world position.
    void SetPoolObjectState(Object& _Ball, State _State) {
        engine::GameObject& object = _Ball.PooledObject().GetGameObject();
        switch (_State) {
        case State::Enabled:
        case State::ReadyToDisable:
            object.SetActive(true);
            break;
        case State::ReadyToEnable:
            object.SetActive(false);
            if (PoolStateManager* host = PoolStateManager::Instance()) {
                object.GetTransform().SetParent(&host->GetTransform(), true);
            }
            break;
        }
    }

    // Instances that cannot be handed out now: all of them minus the free ones.
    int NbLockInstance() const {
        return static_cast<int>(m_ReadyToEnableObjects.size() -
                                m_AvailablePoolObjectIndexes.size());
    }

    const std::vector<Object*>& ReadyToEnableObjects() const { return m_ReadyToEnableObjects; }
    const std::vector<Object*>& ReadyToDisableObjects() const { return m_ReadyToDisableObjects; }
    const std::vector<Object*>& EnabledObjects() const { return m_EnabledObjects; }
    // Bottom first: back() is the top of the stack.
    const std::vector<int>& AvailablePoolObjectIndexes() const {
        return m_AvailablePoolObjectIndexes;
    }

private:
    std::vector<Object*>& ListOf(State state) {
        return *m_PoolObjectStates[static_cast<std::size_t>(state)];
    }

    std::vector<Object*> m_ReadyToEnableObjects;
    std::vector<Object*> m_ReadyToDisableObjects;
    std::vector<Object*> m_EnabledObjects;
    // The slot list of each state, by the state's value.
    std::array<std::vector<Object*>*, 3> m_PoolObjectStates{};
    std::vector<int> m_AvailablePoolObjectIndexes;
    // Whether each index is on the stack, so that it is never pushed twice.
    std::vector<bool> m_OnStack;
    // To unhook the pool from the instances that outlive it.
    std::vector<engine::Handle<T>> m_Instances;
    std::vector<typename Object::StateChanged::Token> m_Tokens;
};

template <class T>
std::unique_ptr<Pool<T>> PoolStateManager::CreatePool(const engine::Template& PrefabToPool,
                                                      int _StartPoolSize) {
    auto pool = std::make_unique<Pool<T>>();
    pool->Init(PrefabToPool, _StartPoolSize);
    return pool;
}

} // namespace Orrery::Experimental
