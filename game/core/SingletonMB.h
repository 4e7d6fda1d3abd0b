#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SingletonLookup.h"

#include <mutex>

// Base of every manager, view and controller of the game: a behaviour of which one instance
// lives in the loaded scene, reached through the class-wide Instance().
//
// Instance() finds the instance on first use and caches it; once the engine has destroyed it
// (a scene reload), the next call finds the new one. A missing manager yields null: that is
// an error in the scene, and callers do not test for it.
//
// `Base` is the behaviour class the singleton derives from: engine::Behaviour, or an interface
// of a lower room that the singleton implements (the game controller's PlayReport).
template <class T, class Base = engine::Behaviour>
class SingletonMB : public Base {
public:
    static T* Instance() {
        return FindSceneSingleton<T>(_instance, _lock,
                                     "Il y a plusieurs managers du meme type sur la scène : ");
    }

    // Shows or hides the object of Instance() (nothing when there is none).
    static void SetActive(bool _Active) {
        if (T* instance = Instance()) {
            instance->GetGameObject().SetActive(_Active);
        }
    }

    static bool IsQuitting() { return _isQuitting; }

protected:
    virtual void OnDestroySpecific() {}

    // Subclasses hook their own clean-up into OnDestroySpecific.
    void OnDestroyed() final { OnDestroySpecific(); }
    void OnQuitting() final { _isQuitting = true; }

private:
    static inline engine::Handle<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool _isQuitting = false;
};
