#pragma once

#include "engine/core/Event.h"
#include "game/feedback/NamedPools.h"

#include <cassert>

namespace Orrery::Pattern {

// PoolManager for behaviours: named pools of pre-made copies of a template, handed out and
// taken back as the component T on each copy's root. Switching a component on or off switches
// its object. Each hand-out and return is announced to listeners first.
class PoolManagerComponent : public NamedPools<PoolManagerComponent, engine::Behaviour> {
public:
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
    // As PoolManager::GetInstance; T is the class the pool was created with.
    template <class T>
    T* GetInstance(const std::string& _Id) {
        engine::Behaviour* instance = GetInstanceOf(_Id);
        T* typed = dynamic_cast<T*>(instance);
        assert((!instance || typed) &&
               "GetInstance<T> asks for the class the pool was created with (CreatePool<T>)");
        return typed;
    }

protected:
    void OnHandingOut(engine::Behaviour& instance) override;
    void OnTakingBack(engine::Behaviour& instance) override;
};

} // namespace Orrery::Pattern
