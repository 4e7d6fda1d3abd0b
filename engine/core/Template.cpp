/*
 * Runs a template's recipe inside a wake batch on the scene manager that will hold the copy.
 */
#include "engine/core/Template.h"

#include "engine/core/Running.h"
#include "engine/core/SceneManager.h"

#include <cassert>

namespace engine {

GameObject& Template::Instantiate(Transform* parent) const {
    assert(m_Build && "instantiating an empty template: give it a recipe first");
    SceneManager& scenes =
        parent ? parent->GetGameObject().GetScene().GetManager() : Running<SceneManager>::Get();
    // Must outlive the recipe call, as the behaviours wake when it closes.
    SceneManager::WakeBatch batch(scenes);
    return m_Build(parent);
}

} // namespace engine
