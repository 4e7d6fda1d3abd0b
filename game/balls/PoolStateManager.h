#pragma once

#include "engine/core/Check.h"
#include "engine/core/Template.h"
#include "game/balls/Poolable.h"
#include "game/core/SingletonMB.h"

#include <memory>

namespace Orrery::Experimental {

template <class T>
class Pool;

// The pool factory and the host of parked instances: every pooled object is a child of this
// manager's object while it is parked. In the game scene it sits on the ball spawning
// service's object.
class PoolStateManager : public SingletonMB<PoolStateManager> {
public:
    // A new pool of `_StartPoolSize` instances of `PrefabToPool`, all made and parked now. The
    // template's root must carry a T. The pool lives as long as its owner keeps it; it never
    // outlives this manager's scene.
    template <class T>
    std::unique_ptr<Pool<T>> CreatePool(const engine::Template& PrefabToPool, int _StartPoolSize);

    // One instance of `Prefab` built under this manager's object, as its Poolable.
    template <class T>
    Poolable<T>& NewPoolObjectInstance(const engine::Template& Prefab) {
        engine::GameObject& object = Prefab.Instantiate(&GetTransform());
        T* pooled = object.GetComponent<T>();
        CASCADE_CHECK(pooled, "a pool template whose root carries the pooled component");
        return *pooled;
    }
};

} // namespace Orrery::Experimental

#include "game/balls/Pool.h"
