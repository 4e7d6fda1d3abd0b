#pragma once

#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "game/core/PatternSingletonMB.h"

#include <cassert>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orrery::Pattern {

// PoolManager for behaviours: named pools of pre-made copies of a template, handed out and
// taken back as the component T on each copy's root. Switching a component on or off switches
// its object. Each hand-out and return is announced to listeners first.
class PoolManagerComponent : public SingletonMB<PoolManagerComponent> {
public:
    struct Pool {
        // When true the pool never grows: it takes back its oldest busy copy instead.
        bool m_LimitedPool = false;
        engine::Template m_Template;
        // The pooled component on a copy's root (of the class the pool was created with).
        std::function<engine::Behaviour*(engine::GameObject&)> m_Component;
        // Inactive copies ready for use; the last one returned (the back) goes out first.
        std::vector<engine::Handle<engine::Behaviour>> m_FreeInstances;
        // Copies handed out, oldest first.
        std::vector<engine::Handle<engine::Behaviour>> m_BusyInstances;
    };

    std::map<std::string, Pool> m_Pools;

    // Runs when a free instance is handed out, before it is switched on.
    engine::Event<engine::Behaviour&> OnGetInstanceRequested;
    // Runs when an instance is returned, before it is switched off.
    engine::Event<engine::Behaviour&> OnFreeInstanceRequested;

    // As PoolManager::CreatePool; every copy's root must carry a T.
    template <class T>
    void CreatePool(const std::string& _Name, const engine::Template& _Template, int _InitialCount,
                    bool _LimitedPool = false) {
        CreatePoolOf(
            _Name, _Template, _InitialCount, _LimitedPool,
            [](engine::GameObject& copy) -> engine::Behaviour* { return copy.GetComponent<T>(); });
    }
    bool PoolExists(const std::string& _Id) const;
    // As PoolManager::GetInstance; T is the class the pool was created with.
    template <class T>
    T* GetInstance(const std::string& _Id) {
        engine::Behaviour* instance = GetInstanceOf(_Id);
        T* typed = dynamic_cast<T*>(instance);
        assert((!instance || typed) &&
               "GetInstance<T> asks for the class the pool was created with (CreatePool<T>)");
        return typed;
    }
    void FreeInstance(const std::string& _Id, engine::Behaviour& _Instance);
    void FreePool(const std::string& _Id);
    void FreeAllPools();
    void ReleasePool(const std::string& _Id);
    void ReleaseAllPools();

private:
    void CreatePoolOf(const std::string& _Name, const engine::Template& _Template,
                      int _InitialCount, bool _LimitedPool,
                      std::function<engine::Behaviour*(engine::GameObject&)> component);
    engine::Behaviour* GetInstanceOf(const std::string& _Id);
    engine::Behaviour& MakeCopy(const Pool& pool, engine::Transform* parent);
    std::vector<std::string> PoolNames() const;
};

} // namespace Orrery::Pattern
