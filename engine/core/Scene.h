#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneManager;
class Transform;

// A set of objects loaded together, composed in code by a recipe (see SceneManager). The
// scene owns its objects; destroying the scene destroys them.
class Scene {
public:
    Scene(SceneManager& manager, std::string name)
        : m_Manager(manager)
        , m_Name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }
    SceneManager& GetManager() const { return m_Manager; }

    // A new active object of this scene, a root or a child of `parent` (which must be in this
    // scene).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Every object of the scene, roots and children, in the order they were created (or
    // moved in).
    const std::vector<std::unique_ptr<GameObject>>& GetObjects() const { return m_Objects; }
    std::vector<GameObject*> GetRootObjects() const;

private:
    friend class SceneManager;
    friend class GameObject;

    SceneManager& m_Manager;
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
};

} // namespace engine
