#include "game/feedback/PoolManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Orrery::Pattern {

namespace {

using Copies = std::vector<engine::Handle<engine::GameObject>>;

// Copies destroyed by someone else (or about to be) are forgotten, never handed out.
void DropDestroyed(PoolManager::Pool& pool) {
    auto gone = [](const engine::Handle<engine::GameObject>& copy) {
        return !copy || copy->IsBeingDestroyed();
    };
    std::erase_if(pool.m_FreeInstances, gone);
    std::erase_if(pool.m_BusyInstances, gone);
}

bool Holds(const Copies& copies, const engine::GameObject& instance) {
    return std::find(copies.begin(), copies.end(), engine::Handle<engine::GameObject>(instance)) !=
           copies.end();
}

} // namespace

void PoolManager::CreatePool(const std::string& _Name, const engine::Template& _Template,
                             int _InitialCount, bool _LimitedPool) {
    if (PoolExists(_Name)) {
        engine::Log::Error("A pool already exists for the object " + _Name);
        return;
    }
    Pool pool;
    pool.m_LimitedPool = _LimitedPool;
    pool.m_Template = _Template;
    if (_Template) {
        for (int i = 0; i < _InitialCount; ++i) {
            engine::GameObject& copy = _Template.Instantiate(&GetTransform());
            copy.SetName(copy.GetName() + std::to_string(i));
            copy.SetActive(false);
            pool.m_FreeInstances.emplace_back(copy);
        }
    } else {
        engine::Log::Warning("There is no prefab for the pool " + _Name);
    }
    m_Pools.emplace(_Name, std::move(pool));
}

bool PoolManager::PoolExists(const std::string& _Id) const {
    return m_Pools.contains(_Id);
}

engine::GameObject* PoolManager::GetInstance(const std::string& _Id) {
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
            engine::GameObject& copy = pool.m_Template.Instantiate();
            pool.m_BusyInstances.emplace_back(copy);
            return &copy;
        }
        if (pool.m_BusyInstances.empty()) {
            return nullptr;
        }
        FreeInstance(_Id, *pool.m_BusyInstances.front());
    }
    engine::GameObject* instance = pool.m_FreeInstances.back().Get();
    pool.m_FreeInstances.pop_back();
    pool.m_BusyInstances.emplace_back(instance);
    instance->SetActive(true);
    return instance;
}

void PoolManager::FreeInstance(const std::string& _Id, engine::GameObject& _Instance) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        engine::Log::Error("There is no pool for the object " + _Id + " ! can't free this object");
        return;
    }
    Pool& pool = found->second;
    _Instance.SetActive(false);
    _Instance.GetTransform().SetParent(&GetTransform());
    if (!Holds(pool.m_FreeInstances, _Instance)) {
        std::erase(pool.m_BusyInstances, engine::Handle<engine::GameObject>(_Instance));
        pool.m_FreeInstances.emplace_back(_Instance);
    }
}

void PoolManager::FreePool(const std::string& _Id) {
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

void PoolManager::FreeAllPools() {
    for (const std::string& name : PoolNames()) {
        FreePool(name);
    }
}

void PoolManager::ReleasePool(const std::string& _Id) {
    const auto found = m_Pools.find(_Id);
    if (found == m_Pools.end()) {
        return;
    }
    Pool& pool = found->second;
    while (!pool.m_FreeInstances.empty()) {
        if (engine::GameObject* copy = pool.m_FreeInstances.back().Get()) {
            engine::Destroy(*copy);
        }
        pool.m_FreeInstances.pop_back();
    }
    m_Pools.erase(found);
}

// Each release removes its entry, so this walks a copy of the names taken before the first.
void PoolManager::ReleaseAllPools() {
    for (const std::string& name : PoolNames()) {
        ReleasePool(name);
    }
}

std::vector<std::string> PoolManager::PoolNames() const {
    std::vector<std::string> names;
    for (const auto& [name, pool] : m_Pools) {
        names.push_back(name);
    }
    return names;
}

} // namespace Orrery::Pattern
