/*
 * Keeps templates in a map keyed by their own names, which Find searches with a string_view.
 */
#include "game/level/TemplateRegistry.h"

#include <cassert>
#include <utility>

void TemplateRegistry::Add(engine::Template entry) {
    assert(entry && !entry.GetName().empty() &&
           "TemplateRegistry::Add needs a named template with a recipe");
    // Copied out before entry is moved into the map.
    std::string name = entry.GetName();
    [[maybe_unused]] const bool added =
        m_Templates.emplace(std::move(name), std::move(entry)).second;
    // With asserts compiled out, a duplicate name leaves the first template in place, since
    // emplace does not overwrite.
    assert(added && "TemplateRegistry::Add: a template of that name is already registered; "
                    "give each template its own name");
}

const engine::Template* TemplateRegistry::Find(std::string_view name) const {
    const auto found = m_Templates.find(name);
    return found == m_Templates.end() ? nullptr : &found->second;
}
