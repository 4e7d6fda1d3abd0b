#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scheduler;

// The loaded scenes and the lifecycle of every object in them.
//
// Scenes are composed in code: a recipe registered under a name builds the scene's objects.
// Loading a scene replaces the active one at the end of the frame; objects kept across loads
// live in a scene of their own that is never unloaded. "The loaded scenes" that lookups search
// are the active scene and that one.
class SceneManager {
public:
    using Recipe = std::function<void(Scene&)>;

    explicit SceneManager(Scheduler& scheduler);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Recipe recipe);
    bool HasScene(const std::string& name) const { return m_Recipes.contains(name); }

    // Asks for `name` to replace the active scene at the end of this frame. The last request
    // of a frame wins. An unknown name is an error in the log and changes nothing.
    void LoadScene(const std::string& name);
    // Replaces the active scene right away; for starting the engine and for tests, never from
    // inside a behaviour.
    void LoadSceneNow(const std::string& name);
    bool IsLoadPending() const { return m_PendingLoad.has_value(); }

    // Raised with the new active scene once a load has built it: its recipe has run and its
    // objects have woken, before any of their first frames.
    Event<Scene&> sceneLoaded;

    Scene& GetActiveScene() { return *m_Active; }
    Scene& GetPersistentScene() { return *m_Persistent; }

    // Moves a root object (with its children) out of the active scene so that it survives
    // loads. A child object is kept with its root.
    void KeepAcrossLoads(GameObject& object);

    // Every behaviour of class T on an object active in the hierarchy, in the loaded scenes:
    // the active scene first, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        ForEachActiveBehaviour([&found](Behaviour& behaviour) {
            if (auto* match = dynamic_cast<T*>(&behaviour)) {
                found.push_back(match);
            }
            return true;
        });
        return found;
    }

    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActiveBehaviour([&found](Behaviour& behaviour) {
            found = dynamic_cast<T*>(&behaviour);
            return found == nullptr;
        });
        return found;
    }

    // Objects created while a wake batch is open wake together when the outermost batch
    // closes, after all of them exist; scene loads and template builds open one.
    class WakeBatch {
    public:
        explicit WakeBatch(SceneManager& manager) : m_Manager(manager) { ++m_Manager.m_WakeBatchDepth; }
        ~WakeBatch() { m_Manager.CloseWakeBatch(); }
        WakeBatch(const WakeBatch&) = delete;
        WakeBatch& operator=(const WakeBatch&) = delete;

    private:
        SceneManager& m_Manager;
    };
    bool IsWakeDeferred() const { return m_WakeBatchDepth > 0; }

    // The frame's passes, called by the engine in its order.
    void RunFirstFrames();
    void RunUpdates();
    void RunLateUpdates();
    // Destroys what was destroyed during the frame, then performs a requested load.
    void FinishFrame();
    void NotifyQuitting();
    // Destroys every object of every scene (at engine shutdown).
    void UnloadAll();

    std::size_t GetBehaviourCount() const { return m_Behaviours.size(); }

private:
    friend class GameObject;
    friend class Behaviour;
    friend void Destroy(GameObject&);
    friend void Destroy(Behaviour&);

    void ForEachActiveBehaviour(const std::function<bool(Behaviour&)>& visit) const;
    void Track(Behaviour& behaviour);
    void CloseWakeBatch();
    void MarkForDestroy(GameObject& object);
    void MarkForDestroy(Behaviour& behaviour);
    void DestroyMarked();
    void DestroyObjectNow(GameObject& object);
    void MoveToScene(GameObject& object, Scene& scene);
    std::unique_ptr<GameObject> TakeFromScene(GameObject& object);
    void Load(const std::string& name);
    void StopOwned(Behaviour& behaviour, bool andCalls);

    Scheduler& m_Scheduler;
    std::map<std::string, Recipe> m_Recipes;
    std::unique_ptr<Scene> m_Persistent;
    std::unique_ptr<Scene> m_Active;
    // Every live behaviour of every scene, in creation order: the order of the passes.
    std::vector<Behaviour*> m_Behaviours;
    bool m_BehavioursDirty = false;
    int m_WakeBatchDepth = 0;
    std::vector<Handle<Behaviour>> m_WakeQueue;
    std::vector<Handle<GameObject>> m_DestroyQueue;
    std::vector<Handle<Behaviour>> m_DestroyBehaviourQueue;
    std::optional<std::string> m_PendingLoad;
};

} // namespace engine
