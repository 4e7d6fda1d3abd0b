#include "game/feedback/PoolManagerComponent.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Orrery::Pattern {

namespace {

using Instances = std::vector<engine::Handle<engine::Behaviour>>;

// Instances destroyed by someone else (or about to be) are forgotten, never handed out.
void DropDestroyed(PoolManagerComponent::Pool& pool) {
    auto gone = [](const engine::Handle<engine::Behaviour>& instance) {
        return !instance || instance->IsBeingDestroyed() ||
               instance->GetGameObject().IsBeingDestroyed();
    };
    std::erase_if(pool.m_FreeInstances, gone);
    std::erase_if(pool.m_BusyInstances, gone);
}

bool Holds(const Instances& instances, const engine::Behaviour& instance) {
    return std::find(instances.begin(), instances.end(),
                     engine::Handle<engine::Behaviour>(instance)) != instances.end();
}

} // namespace

engine::Behaviour& PoolManagerComponent::MakeCopy(const Pool& pool, engine::Transform* parent) {
    engine::GameObject& copy = pool.m_Template.Instantiate(parent);
    engine::Behaviour* component = pool.m_Component(copy);
    assert(component && "a component pool's template builds a root that carries the pool's "
                        "class: add it to the template or pool another class");
    return *component;
}

void PoolManagerComponent::CreatePoolOf(
    const std::string& _Name, const engine::Template& _Template, int _InitialCount,
    bool _LimitedPool, std::function<engine::Behaviour*(engine::GameObject&)> component) {
    if (PoolExists(_Name)) {
        engine::Log::Error("A pool already exists for the object " + _Name);
        return;
    }
    Pool pool;
    pool.m_LimitedPool = _LimitedPool;
    pool.m_Template = _Template;
    pool.m_Component = std::move(component);
    if (_Template) {
        for (int i = 0; i < _InitialCount; ++i) {
            engine::Behaviour& instance = MakeCopy(pool, &GetTransform());
            engine::GameObject& copy = instance.GetGameObject();
            copy.SetName(copy.GetName() + std::to_string(i));
            copy.SetActive(false);
            pool.m_FreeInstances.emplace_back(instance);
        }
    } else {
        engine::Log::Warning("There is no prefab for the pool " + _Name);
    }
    m_Pools.emplace(_Name, std::move(pool));
}

bool PoolManagerComponent::PoolExists(const std::string& _Id) const {
    return m_Pools.contains(_Id);
}

engine::Behaviour* PoolManagerComponent::GetInstanceOf(const std::string& _Id) {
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
            engine::Behaviour& instance = MakeCopy(pool, nullptr);
            pool.m_BusyInstances.emplace_back(instance);
            return &instance;
        }
        if (pool.m_BusyInstances.empty()) {
            return nullptr;
        }
        FreeInstance(_Id, *pool.m_BusyInstances.front());
    }
    engine::Behaviour* instance = pool.m_FreeInstances.back().Get();
    pool.m_FreeInstances.pop_back();
    pool.m_BusyInstances.emplace_back(instance);
    OnGetInstanceRequested.Raise(*instance);
    instance->GetGameObject().SetActive(true);
    return instance;
}

void PoolManagerComponent::FreeInstance(const std::string& _Id, engine::Behaviour& _Instance) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        engine::Log::Error("There is no pool for the object " + _Id + " ! can't free this object");
        return;
    }
    Pool& pool = found->second;
    OnFreeInstanceRequested.Raise(_Instance);
    _Instance.GetGameObject().SetActive(false);
    _Instance.GetTransform().SetParent(&GetTransform());
    if (!Holds(pool.m_FreeInstances, _Instance)) {
        std::erase(pool.m_BusyInstances, engine::Handle<engine::Behaviour>(_Instance));
        pool.m_FreeInstances.emplace_back(_Instance);
    }
}

void PoolManagerComponent::FreePool(const std::string& _Id) {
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

void PoolManagerComponent::FreeAllPools() {
    for (const std::string& name : PoolNames()) {
        FreePool(name);
    }
}

void PoolManagerComponent::ReleasePool(const std::string& _Id) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        return;
    }
    Pool& pool = found->second;
    while (!pool.m_FreeInstances.empty()) {
        if (engine::Behaviour* instance = pool.m_FreeInstances.back().Get()) {
            engine::Destroy(instance->GetGameObject());
        }
        pool.m_FreeInstances.pop_back();
    }
    m_Pools.erase(found);
}

// Each release removes its entry, so this walks a copy of the names taken before the first.
void PoolManagerComponent::ReleaseAllPools() {
    for (const std::string& name : PoolNames()) {
        ReleasePool(name);
    }
}

std::vector<std::string> PoolManagerComponent::PoolNames() const {
    std::vector<std::string> names;
    for (const auto& [name, pool] : m_Pools) {
        names.push_back(name);
    }
    return names;
}

} // namespace Orrery::Pattern
