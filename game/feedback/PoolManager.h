#pragma once

#include "game/feedback/NamedPools.h"

namespace Orrery::Pattern {

// Named pools of whole scene objects (see NamedPools for the rules every pool follows).
class PoolManager : public NamedPools<PoolManager, engine::GameObject> {
public:
    // Registers the pool `_Name` with `_InitialCount` inactive copies of `_Template` (named
    // after the copy with its index appended). A name already in use is an error in the log
    // and keeps the first pool; an empty template is a warning and makes no copies.
    void CreatePool(const std::string& _Name, const engine::Template& _Template, int _InitialCount,
                    bool _LimitedPool = false);
    // Hands out a copy, switched on where it last was; null for an unknown pool, a limited
    // pool with nothing to take back, or a pool without a template that has run dry. An
    // unlimited pool that has run dry makes a new copy at the scene root.
    engine::GameObject* GetInstance(const std::string& _Id);
};

} // namespace Orrery::Pattern
