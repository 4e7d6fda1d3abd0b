#pragma once

#include "engine/core/Event.h"
#include "game/balls/PoolObjectState.h"

namespace Orrery::Experimental {

// What a pooled component T offers its Pool<T>: a state that raises an event when it changes,
// the component itself and its slot number in the pool.
//
// A new object starts in ReadyToEnable. Giving it back is setting its state to ReadyToEnable
// (or ReadyToDisable); the pool has no other give-back call.
template <class T>
class Poolable {
public:
    using State = ::Orrery::Experimental::PoolObjectState;
    // (object, new state, old state), raised after the new state has been stored.
    using StateChanged = engine::Event<Poolable<T>&, State, State>;

    virtual State PoolObjectState() const = 0;
    // Raises the change event when `state` differs from the current one; nothing otherwise.
    virtual void PoolObjectState(State state) = 0;
    // Handlers skip and drop themselves once `owner` is destroyed.
    virtual typename StateChanged::Token
    AddPoolObjectStateChanged(const engine::Object& owner,
                              typename StateChanged::Handler handler) = 0;
    virtual void RemovePoolObjectStateChanged(typename StateChanged::Token token) = 0;
    virtual T& PooledObject() = 0;
    virtual int Index() const = 0;
    virtual void Index(int index) = 0;

protected:
    ~Poolable() = default;
};

} // namespace Orrery::Experimental
