#pragma once

#include "engine/core/Template.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The templates that tuning files may name, by name. The game fills it once when it composes
// its scenes; the level data loader resolves package entries through it.
class TemplateRegistry {
public:
    // Adds a template under its own name. Each name may be added once.
    void Add(engine::Template entry);
    // The template registered under `name`, or null. Lives as long as the registry.
    const engine::Template* Find(std::string_view name) const;

private:
    std::map<std::string, engine::Template, std::less<>> m_Templates;
};
