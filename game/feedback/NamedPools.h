#pragma once

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/PatternSingletonMB.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace Orrery::Pattern {

// The pooling algorithm shared by the kit's two managers: named pools of pre-made copies of a
// template, switched on and off instead of being created and destroyed. `Instance` is what a
// pool hands out: the copy itself (engine::GameObject) or a behaviour on the copy's root
// (engine::Behaviour). Free copies are inactive children of the manager, which owns them (they
// go with it); busy ones belong to the scene, wherever their user put them. Unknown pool names
// are reported in the log. `Manager` is the concrete manager, the scene singleton.
template <class Manager, class Instance>
class NamedPools : public SingletonMB<Manager> {
public:
    // What a pool hands out of a fresh copy: the copy, or its pooled behaviour (null when the
    // copy's root lacks it).
    using InstanceOn = Instance* (*)(engine::GameObject& copy);

    struct Pool {
        // When true the pool never grows: it takes back its oldest busy copy instead.
        bool m_LimitedPool = false;
        engine::Template m_Template;
        InstanceOn m_InstanceOn = nullptr;
        // Inactive copies ready for use; the last one returned (the back) goes out first.
        std::vector<engine::Handle<Instance>> m_FreeInstances;
        // Copies handed out, oldest first.
        std::vector<engine::Handle<Instance>> m_BusyInstances;
    };

    std::map<std::string, Pool> m_Pools;

    bool PoolExists(const std::string& _Id) const { return m_Pools.contains(_Id); }
    // Takes a copy back: switched off and put under the manager. Returning a free copy
    // again changes nothing in the pool.
    void FreeInstance(const std::string& _Id, Instance& _Instance);
    // Takes back every busy copy of the pool, oldest first.
    void FreePool(const std::string& _Id);
    void FreeAllPools();
    // Destroys the free copies and forgets the pool; busy copies stay in the scene, untracked.
    void ReleasePool(const std::string& _Id);
    void ReleaseAllPools();

protected:
    // The work of the managers' CreatePool and GetInstance (see PoolManager); `instanceOn`
    // says what the pool hands out of each copy it makes.
    void CreatePoolOf(const std::string& _Name, const engine::Template& _Template,
                      int _InitialCount, bool _LimitedPool, InstanceOn instanceOn);
    Instance* GetInstanceOf(const std::string& _Id);

    // Run when a free copy is handed out, before it is switched on, and when a copy is
    // returned to a known pool, before it is switched off.
    virtual void OnHandingOut(Instance&) {}
    virtual void OnTakingBack(Instance&) {}

private:
    static engine::GameObject& ObjectOf(Instance& instance) {
        if constexpr (std::is_same_v<Instance, engine::GameObject>) {
            return instance;
        } else {
            return instance.GetGameObject();
        }
    }

    static Instance& MakeCopy(const Pool& pool, engine::Transform* parent) {
        Instance* instance = pool.m_InstanceOn(pool.m_Template.Instantiate(parent));
        assert(instance && "a component pool's template builds a root that carries the pool's "
                           "class: add it to the template or pool another class");
        return *instance;
    }

    // Copies destroyed by someone else (or about to be) are forgotten, never handed out.
    static void DropDestroyed(Pool& pool) {
        auto gone = [](const engine::Handle<Instance>& instance) {
            return !instance || instance->IsBeingDestroyed() ||
                   ObjectOf(*instance).IsBeingDestroyed();
        };
        std::erase_if(pool.m_FreeInstances, gone);
        std::erase_if(pool.m_BusyInstances, gone);
    }

    std::vector<std::string> PoolNames() const {
        std::vector<std::string> names;
        for (const auto& [name, pool] : m_Pools) {
            names.push_back(name);
        }
        return names;
    }
};

template <class Manager, class Instance>
void NamedPools<Manager, Instance>::CreatePoolOf(const std::string& _Name,
                                                 const engine::Template& _Template,
                                                 int _InitialCount, bool _LimitedPool,
                                                 InstanceOn instanceOn) {
    if (PoolExists(_Name)) {
        engine::Log::Error("A pool already exists for the object " + _Name);
        return;
    }
    Pool pool;
    pool.m_LimitedPool = _LimitedPool;
    pool.m_Template = _Template;
    pool.m_InstanceOn = instanceOn;
    if (_Template) {
        for (int i = 0; i < _InitialCount; ++i) {
            Instance& instance = MakeCopy(pool, &this->GetTransform());
            engine::GameObject& copy = ObjectOf(instance);
            copy.SetName(copy.GetName() + std::to_string(i));
            copy.SetActive(false);
            pool.m_FreeInstances.emplace_back(instance);
        }
    } else {
        engine::Log::Warning("There is no prefab for the pool " + _Name);
    }
    m_Pools.emplace(_Name, std::move(pool));
}

template <class Manager, class Instance>
Instance* NamedPools<Manager, Instance>::GetInstanceOf(const std::string& _Id) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        engine::Log::Error("There is no pool for the object " + _Id + " ! can't return any object");
        return nullptr;
    }
    Pool& pool = found->second;
    DropDestroyed(pool);
    if (pool.m_FreeInstances.empty()) {
        if (!pool.m_LimitedPool) {
            if (!pool.m_Template) {
                engine::Log::Warning("There is no prefab for the pool " + _Id);
                return nullptr;
            }
            Instance& instance = MakeCopy(pool, nullptr);
            pool.m_BusyInstances.emplace_back(instance);
            return &instance;
        }
        if (pool.m_BusyInstances.empty()) {
            return nullptr;
        }
        FreeInstance(_Id, *pool.m_BusyInstances.front());
    }
    Instance* instance = pool.m_FreeInstances.back().Get();
    pool.m_FreeInstances.pop_back();
    pool.m_BusyInstances.emplace_back(instance);
    OnHandingOut(*instance);
    ObjectOf(*instance).SetActive(true);
    return instance;
}

template <class Manager, class Instance>
void NamedPools<Manager, Instance>::FreeInstance(const std::string& _Id, Instance& _Instance) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        engine::Log::Error("There is no pool for the object " + _Id + " ! can't free this object");
        return;
    }
    Pool& pool = found->second;
    OnTakingBack(_Instance);
    ObjectOf(_Instance).SetActive(false);
    _Instance.GetTransform().SetParent(&this->GetTransform());
    const engine::Handle<Instance> handle(_Instance);
    if (std::find(pool.m_FreeInstances.begin(), pool.m_FreeInstances.end(), handle) ==
        pool.m_FreeInstances.end()) {
        std::erase(pool.m_BusyInstances, handle);
        pool.m_FreeInstances.push_back(handle);
    }
}

template <class Manager, class Instance>
void NamedPools<Manager, Instance>::FreePool(const std::string& _Id) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        return;
    }
    Pool& pool = found->second;
    DropDestroyed(pool);
    while (!pool.m_BusyInstances.empty()) {
        FreeInstance(_Id, *pool.m_BusyInstances.front());
    }
}

template <class Manager, class Instance>
void NamedPools<Manager, Instance>::FreeAllPools() {
    for (const std::string& name : PoolNames()) {
        FreePool(name);
    }
}

template <class Manager, class Instance>
void NamedPools<Manager, Instance>::ReleasePool(const std::string& _Id) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        return;
    }
    Pool& pool = found->second;
    while (!pool.m_FreeInstances.empty()) {
        if (Instance* instance = pool.m_FreeInstances.back().Get()) {
            engine::Destroy(ObjectOf(*instance));
        }
        pool.m_FreeInstances.pop_back();
    }
    m_Pools.erase(found);
}

// Each release removes its entry, so this walks a copy of the names taken before the first.
template <class Manager, class Instance>
void NamedPools<Manager, Instance>::ReleaseAllPools() {
    for (const std::string& name : PoolNames()) {
        ReleasePool(name);
    }
}

} // namespace Orrery::Pattern
