#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// An object of a scene: a transform, a name, a tag, a layer, an active flag and the
// behaviours attached to it. Its scene owns it (and so its children's scene owns them).
//
// Create objects with GameObject::Create (or Scene::CreateObject) and destroy them with
// engine::Destroy; destruction happens at the end of the frame, children with their parent.
class GameObject final : public Object {
public:
    static constexpr int c_LayerCount = 32;

    // A new active object, a child of `parent` (and in its scene), else a root of the active
    // scene.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_Tag == tag; }
    // One of c_LayerCount layers, 0 by default.
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return *m_Scene; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Shows or hides the object and its children: their behaviours are enabled or disabled
    // (and woken, the first time) at once.
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return m_Destroying; }

    // Adds a behaviour built from `args`. It wakes at once if the object is active, unless a
    // scene or template is being built, in which case it wakes when the build ends.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from engine::Behaviour");
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }

    // The first behaviour of class T on this object (null if none). Behaviours that are being
    // destroyed are still found until the end of the frame.
    template <class T>
    T* GetComponent() const {
        for (const auto& behaviour : m_Behaviours) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& behaviour : m_Behaviours) {
            if (auto* match = dynamic_cast<T*>(behaviour.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Searches this object, then its descendants depth first. Inactive objects are skipped
    // unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : m_Transform.GetChildren()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_Transform; t; t = t->GetParent()) {
            if (T* found = t->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& GetBehaviours() const { return m_Behaviours; }

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    void OnParentChanged();
    // Recomputes the hierarchy-active flag of this subtree and syncs its behaviours.
    void RefreshActivation();

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) {
            return;
        }
        for (T* match : GetComponents<T>()) {
            found.push_back(match);
        }
        for (const Transform* child : m_Transform.GetChildren()) {
            child->GetGameObject().CollectInChildren(found, includeInactive);
        }
    }

    Scene* m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    // Its place in its scene's objects: rises with each object created in or moved into a scene.
    std::uint64_t m_SceneOrder = 0;
    Transform m_Transform{*this};
    std::vector<std::unique_ptr<Behaviour>> m_Behaviours;
};

template <class T>
T* Behaviour::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}

// Destroys an object (with its children) or a behaviour at the end of the frame. Handles to
// them read empty from then on. Destroying twice is harmless.
void Destroy(GameObject& object);
void Destroy(Behaviour& behaviour);

} // namespace engine
