#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"

#include <mutex>
#include <string>
#include <string_view>

// The lookup shared by both scene-singleton bases: answer the cached instance while it lives,
// else find the first active object of class T in the loaded scenes and cache it, warning
// (with `warning` followed by the class name) when there is more than one. Never creates one;
// answers null when none exists.
template <class T>
T* FindSceneSingleton(engine::Handle<T>& instance, std::recursive_mutex& lock,
                      std::string_view warning) {
    // Re-entrant, and released on every path, including an error escaping the search.
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (T* cached = instance.Get()) {
        return cached;
    }
    const std::vector<T*> found = engine::Engine::Get().GetScenes().FindObjectsOfType<T>();
    instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
        engine::Log::Warning(std::string(warning) + engine::TypeName<T>());
    }
    return instance.Get();
}
