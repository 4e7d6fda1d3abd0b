#include "engine/core/Scene.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // A child owned by another scene than its parent's would outlive it, or die under it.
    CASCADE_CHECK(!parent || &parent->GetGameObject().GetScene() == this,
                  "a child created in its parent's scene");
    m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *m_Objects.back();
    if (parent) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_Objects) {
        if (!object->GetTransform().GetParent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

} // namespace engine
