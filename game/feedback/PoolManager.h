#pragma once

#include "engine/core/Template.h"
#include "game/core/PatternSingletonMB.h"

#include <map>
#include <string>
#include <vector>

namespace Orrery::Pattern {

// Named pools of pre-made copies of a template: objects are switched on and off instead of
// being created and destroyed. Free copies are inactive children of the manager; busy ones
// are wherever their user put them. The manager owns the free copies (they go with it);
// busy copies belong to the scene. Unknown pool names are reported in the log.
class PoolManager : public SingletonMB<PoolManager> {
public:
    struct Pool {
        // When true the pool never grows: it takes back its oldest busy copy instead.
        bool m_LimitedPool = false;
        engine::Template m_Template;
        // Inactive copies ready for use; the last one returned (the back) goes out first.
        std::vector<engine::Handle<engine::GameObject>> m_FreeInstances;
        // Copies handed out, oldest first.
        std::vector<engine::Handle<engine::GameObject>> m_BusyInstances;
    };

    std::map<std::string, Pool> m_Pools;

    // Registers the pool `_Name` with `_InitialCount` inactive copies of `_Template` (named
    // after the copy with its index appended). A name already in use is an error in the log
    // and keeps the first pool; an empty template is a warning and makes no copies.
    void CreatePool(const std::string& _Name, const engine::Template& _Template, int _InitialCount,
                    bool _LimitedPool = false);
    bool PoolExists(const std::string& _Id) const;
    // Hands out a copy, switched on where it last was; null for an unknown pool, a limited
    // pool with nothing to take back, or a pool without a template that has run dry. An
    // unlimited pool that has run dry makes a new copy at the scene root.
    engine::GameObject* GetInstance(const std::string& _Id);
    // Takes a copy back: switched off and put under the manager. Returning a free copy
    // again changes nothing in the pool.
    void FreeInstance(const std::string& _Id, engine::GameObject& _Instance);
    // Takes back every busy copy of the pool, oldest first.
    void FreePool(const std::string& _Id);
    void FreeAllPools();
    // Destroys the free copies and forgets the pool; busy copies stay in the scene, untracked.
    void ReleasePool(const std::string& _Id);
    void ReleaseAllPools();

private:
    std::vector<std::string> PoolNames() const;
};

} // namespace Orrery::Pattern
