#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scheduler;

// The enabled instances of one class, as SceneManager::GetEnabled answers them: a view of a list
// the scene manager keeps, valid until a behaviour of that class is next enabled, disabled or
// moved to another scene (copy it first to enable or disable members while walking it).
template <class T>
class EnabledList {
public:
    class Iterator {
    public:
        explicit Iterator(Behaviour* const* at)
            : m_At(at) {}
        T* operator*() const { return static_cast<T*>(*m_At); }
        Iterator& operator++() {
            ++m_At;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Behaviour* const* m_At;
    };

    explicit EnabledList(const std::vector<Behaviour*>& members)
        : m_Members(members) {}
    Iterator begin() const { return Iterator(m_Members.data()); }
    Iterator end() const { return Iterator(m_Members.data() + m_Members.size()); }
    std::size_t size() const { return m_Members.size(); }
    bool empty() const { return m_Members.empty(); }
    T* operator[](std::size_t index) const { return static_cast<T*>(m_Members[index]); }

private:
    const std::vector<Behaviour*>& m_Members;
};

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

    // Raised during a load once the old active scene's objects are destroyed, before the new
    // scene's recipe runs.
    Event<> sceneUnloaded;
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

    // The behaviours of class T (or a subclass) that are active and enabled, in the loaded
    // scenes, in the order of FindObjectsOfType: the same as
    // FindObjectsOfType<T>() keeping those that are IsActiveAndEnabled(), without a scan.
    // Only for a class that lists itself (Behaviour::ListAsEnabled<T> in its constructor);
    // for any other the list is empty. A behaviour joins the list when it is enabled on an
    // active object (after waking) and leaves it when it is disabled, its object deactivated,
    // or it is destroyed at the end of the frame (it is still listed in the frame of its
    // Destroy call, as it is still enabled).
    template <class T>
    EnabledList<T> GetEnabled() const {
        return EnabledList<T>(Listed(&detail::c_ListKey<T>));
    }

    // Objects created while a wake batch is open wake together when the outermost batch
    // closes, after all of them exist; scene loads and template builds open one.
    class WakeBatch {
    public:
        explicit WakeBatch(SceneManager& manager)
            : m_Manager(manager) {
            ++m_Manager.m_WakeBatchDepth;
        }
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

    // The behaviours one of the frame's passes may call, in creation order: every behaviour
    // that wants the call is in it, and some that no longer do, until the pass drops them.
    enum class PassKind : std::uint8_t { FirstFrame = 1, Update = 2, LateUpdate = 4 };
    struct Pass {
        PassKind kind;
        std::vector<Behaviour*> members;
        bool stale = false;    // holds members that no longer want the call
        bool unsorted = false; // members joined out of order since the pass last ran
        bool running = false;
        // Members that joined out of order are sorted apart and merged into the ordered ones
        // through this, kept for reuse: a few pooled balls coming back cost no sort of all.
        std::vector<Behaviour*> merged;
    };

    // The enabled members of one class, sorted into scene order when next read.
    struct Listing {
        const void* key = nullptr;
        std::vector<Behaviour*> members;
        bool unsorted = false;
    };

    void ForEachActiveBehaviour(const std::function<bool(Behaviour&)>& visit) const;
    void Track(Behaviour& behaviour);
    // Puts a behaviour that has just been enabled, or has just had its first frame, in the
    // passes that will call it.
    void JoinPasses(Behaviour& behaviour);
    static void Join(Pass& pass, Behaviour& behaviour);
    static bool Wants(const Pass& pass, const Behaviour& behaviour);
    void RunPass(Pass& pass);
    std::uint64_t NextOrder() { return ++m_LastOrder; }
    // Adds a behaviour that has just been enabled to the lists it joins, or takes it out.
    void List(Behaviour& behaviour);
    void Unlist(Behaviour& behaviour);
    const std::vector<Behaviour*>& Listed(const void* key) const;
    bool PrecedesInScenes(const Behaviour& a, const Behaviour& b) const;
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
    // Before the scenes, so that it outlives their objects. A handful of classes: searched
    // linearly.
    mutable std::vector<Listing> m_Listings;
    const std::vector<Behaviour*> m_NoneListed; // what a class never listed answers
    std::uint64_t m_LastOrder = 0;
    std::unique_ptr<Scene> m_Persistent;
    std::unique_ptr<Scene> m_Active;
    // Every live behaviour of every scene, in creation order: the order of the passes.
    std::vector<Behaviour*> m_Behaviours;
    // Those the passes call: a pass walks its own list, not every behaviour.
    Pass m_FirstFramePass{.kind = PassKind::FirstFrame};
    Pass m_UpdatePass{.kind = PassKind::Update};
    Pass m_LateUpdatePass{.kind = PassKind::LateUpdate};
    bool m_BehavioursDirty = false;
    int m_WakeBatchDepth = 0;
    std::vector<Handle<Behaviour>> m_WakeQueue;
    std::vector<Handle<GameObject>> m_DestroyQueue;
    std::vector<Handle<Behaviour>> m_DestroyBehaviourQueue;
    std::optional<std::string> m_PendingLoad;
    bool m_Loading = false;
};

} // namespace engine
