#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SingletonLookup.h"

#include <mutex>

namespace Orrery::Pattern {

// The utility kit's own scene-singleton base, used by its named object pools. It behaves as
// the game's SingletonMB, but warns in English and lets subclasses override the quit handler.
template <class T>
class SingletonMB : public engine::Behaviour {
public:
    static T* Instance() {
        return FindSceneSingleton<T>(
            _instance, _lock, "There is more than one manager of this type in this scene : ");
    }

    static void SetActive(bool _Active) {
        if (T* instance = Instance()) {
            instance->GetGameObject().SetActive(_Active);
        }
    }

    static bool IsQuitting() { return _isQuitting; }

protected:
    virtual void OnApplicationQuit() { _isQuitting = true; }
    virtual void OnDestroySpecific() {}

    void OnDestroyed() final { OnDestroySpecific(); }
    void OnQuitting() final { OnApplicationQuit(); }

private:
    static inline engine::Handle<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool _isQuitting = false;
};

} // namespace Orrery::Pattern
