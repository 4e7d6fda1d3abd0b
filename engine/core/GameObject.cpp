#include "engine/core/GameObject.h"

#include "engine/core/Running.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene =
        parent ? parent->GetGameObject().GetScene() : Running<SceneManager>::Get().GetActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

GameObject::GameObject(Scene& scene, std::string name)
    : m_Scene(&scene)
    , m_Name(std::move(name))
    , m_SceneOrder(scene.GetManager().NextOrder()) {}

// The hierarchy is not touched here: a subtree is deleted as a whole, after its root has been
// detached from any surviving parent.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < c_LayerCount && "layers run from 0 to 31");
    if (layer != m_Layer) {
        m_Layer = layer;
        m_Transform.NotifyWatchers();
    }
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    m_Transform.MarkHierarchyChanged();
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    const Transform* parent = m_Transform.GetParent();
    const bool active = m_ActiveSelf && (!parent || parent->GetGameObject().m_ActiveInHierarchy);
    if (active == m_ActiveInHierarchy) {
        return;
    }
    m_ActiveInHierarchy = active;
    // By index, without a copy (showing and hiding pooled objects must not allocate): a hook
    // may add behaviours or children while we walk. A child moved elsewhere meanwhile was
    // refreshed by its move.
    for (std::size_t i = 0; i < m_Behaviours.size(); ++i) {
        m_Behaviours[i]->Sync();
    }
    const std::vector<Transform*>& children = m_Transform.GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->GetGameObject().RefreshActivation();
    }
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& attached = *behaviour;
    attached.m_GameObject = this;
    attached.m_Destroying = m_Destroying;
    m_Behaviours.push_back(std::move(behaviour));
    m_Transform.MarkHierarchyChanged();
    m_Scene->GetManager().Track(attached);
    attached.Sync();
}

void GameObject::OnParentChanged() {
    const Transform* parent = m_Transform.GetParent();
    if (parent && &parent->GetGameObject().GetScene() != m_Scene) {
        m_Scene->GetManager().MoveToScene(*this, parent->GetGameObject().GetScene());
    }
    RefreshActivation();
}

void Destroy(GameObject& object) {
    object.GetScene().GetManager().MarkForDestroy(object);
}

void Destroy(Behaviour& behaviour) {
    behaviour.GetGameObject().GetScene().GetManager().MarkForDestroy(behaviour);
}

} // namespace engine
