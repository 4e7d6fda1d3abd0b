#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace engine {

// An editor-made object that the game instantiates at run time (a ball, an obstacle, an
// effect): a recipe that builds the object tree under `parent` (null: a root of the active
// scene) and answers its root. Tuning values come from the assets the recipe reads.
class Template {
public:
    using Build = std::function<GameObject&(Transform* parent)>;

    Template() = default;
    Template(std::string name, Build build)
        : m_Name(std::move(name))
        , m_Build(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(m_Build); }
    const std::string& GetName() const { return m_Name; }

    // Builds a copy. Its behaviours wake together once the whole tree exists, as in a
    // freshly loaded scene; the copy is active unless the recipe says otherwise.
    GameObject& Instantiate(Transform* parent = nullptr) const;

private:
    std::string m_Name;
    Build m_Build;
};

} // namespace engine
