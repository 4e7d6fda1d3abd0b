/*
 * Runs the stored recipe while a wake batch is open on the parent's scene manager, or on the
 * engine's without a parent.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"

#include <cassert>

namespace engine {

GameObject& Template::Instantiate(Transform* parent) const {
    assert(m_Build && "instantiating an empty template: give it a recipe first");
    SceneManager& scenes =
        parent ? parent->GetGameObject().GetScene().GetManager() : Engine::Get().GetScenes();
    SceneManager::WakeBatch batch(scenes);
    return m_Build(parent);
}

} // namespace engine
