/*
 * Passes whole scene objects to the shared pool code: the lambda makes the pooled item the copy
 * itself, with no component lookup.
 */
#include "game/feedback/PoolManager.h"

namespace Orrery::Pattern {

void PoolManager::CreatePool(const std::string& _Name, const engine::Template& _Template,
                             int _InitialCount, bool _LimitedPool) {
    CreatePoolOf(_Name, _Template, _InitialCount, _LimitedPool,
                 [](engine::GameObject& copy) { return &copy; });
}

engine::GameObject* PoolManager::GetInstance(const std::string& _Id) {
    return GetInstanceOf(_Id);
}

} // namespace Orrery::Pattern
