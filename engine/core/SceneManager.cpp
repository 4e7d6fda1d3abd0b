#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {

// Destroy callbacks may destroy further objects; they are handled in later rounds of the same
// end of frame, up to this many (a cycle of objects re-creating each other would otherwise
// never end).
constexpr int c_MaxDestroyRounds = 64;

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().GetChildren()) {
        CollectSubtree(child->GetGameObject(), out);
    }
}

} // namespace

SceneManager::SceneManager(Scheduler& scheduler)
    : m_Scheduler(scheduler)
    , m_Persistent(std::make_unique<Scene>(*this, "KeptAcrossLoads"))
    , m_Active(std::make_unique<Scene>(*this, "")) {}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(std::string name, Recipe recipe) {
    m_Recipes[std::move(name)] = std::move(recipe);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("No scene is registered under the name \"" + name +
                   "\"; register its recipe first.");
        return;
    }
    m_PendingLoad = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("No scene is registered under the name \"" + name +
                   "\"; register its recipe first.");
        return;
    }
    DestroyMarked();
    Load(name);
}

void SceneManager::Load(const std::string& name) {
    // Destroy callbacks of the old scene may create objects in it: they go with it too.
    for (int round = 0; round < c_MaxDestroyRounds && !m_Active->m_Objects.empty(); ++round) {
        for (GameObject* root : m_Active->GetRootObjects()) {
            MarkForDestroy(*root);
        }
        DestroyMarked();
    }
    m_Active = std::make_unique<Scene>(*this, name);
    {
        WakeBatch batch(*this);
        m_Recipes.at(name)(*m_Active);
    }
    sceneLoaded.Raise(*m_Active);
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (Transform* parent = root->GetTransform().GetParent()) {
        root = &parent->GetGameObject();
    }
    if (&root->GetScene() != m_Persistent.get()) {
        MoveToScene(*root, *m_Persistent);
    }
}

std::unique_ptr<GameObject> SceneManager::TakeFromScene(GameObject& object) {
    auto& objects = object.m_Scene->m_Objects;
    auto it = std::find_if(objects.begin(), objects.end(),
                           [&object](const auto& owned) { return owned.get() == &object; });
    std::unique_ptr<GameObject> taken = std::move(*it);
    objects.erase(it);
    return taken;
}

void SceneManager::MoveToScene(GameObject& object, Scene& scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        if (member->m_Scene != &scene) {
            std::unique_ptr<GameObject> owned = TakeFromScene(*member);
            member->m_Scene = &scene;
            member->m_SceneOrder = NextOrder();
            scene.m_Objects.push_back(std::move(owned));
        }
    }
    for (Listing& listing : m_Listings) {
        listing.unsorted = true;
    }
}

void SceneManager::ForEachActiveBehaviour(const std::function<bool(Behaviour&)>& visit) const {
    for (const Scene* scene : {m_Active.get(), m_Persistent.get()}) {
        for (const auto& object : scene->m_Objects) {
            if (!object->IsActiveInHierarchy()) {
                continue;
            }
            for (const auto& behaviour : object->m_Behaviours) {
                if (!visit(*behaviour)) {
                    return;
                }
            }
        }
    }
}

void SceneManager::Track(Behaviour& behaviour) {
    behaviour.m_Order = NextOrder();
    m_Behaviours.push_back(&behaviour);
}

void SceneManager::List(Behaviour& behaviour) {
    for (const void* key : behaviour.m_Listings) {
        auto it = std::find_if(m_Listings.begin(), m_Listings.end(),
                               [key](const Listing& listing) { return listing.key == key; });
        if (it == m_Listings.end()) {
            it = m_Listings.insert(m_Listings.end(), Listing{key, {}, false});
        }
        it->members.push_back(&behaviour);
        it->unsorted = true;
    }
}

void SceneManager::Unlist(Behaviour& behaviour) {
    for (const void* key : behaviour.m_Listings) {
        for (Listing& listing : m_Listings) {
            if (listing.key == key) {
                // Erasing keeps the rest in order.
                std::erase(listing.members, &behaviour);
            }
        }
    }
}

const std::vector<Behaviour*>& SceneManager::Listed(const void* key) const {
    for (Listing& listing : m_Listings) {
        if (listing.key != key) {
            continue;
        }
        if (listing.unsorted) {
            std::sort(listing.members.begin(), listing.members.end(),
                      [this](const Behaviour* a, const Behaviour* b) {
                          return PrecedesInScenes(*a, *b);
                      });
            listing.unsorted = false;
        }
        return listing.members;
    }
    return m_NoneListed;
}

bool SceneManager::PrecedesInScenes(const Behaviour& a, const Behaviour& b) const {
    const GameObject& objectA = *a.m_GameObject;
    const GameObject& objectB = *b.m_GameObject;
    const bool keptA = objectA.m_Scene == m_Persistent.get();
    const bool keptB = objectB.m_Scene == m_Persistent.get();
    if (keptA != keptB) {
        return keptB; // the active scene first
    }
    if (&objectA != &objectB) {
        return objectA.m_SceneOrder < objectB.m_SceneOrder;
    }
    return a.m_Order < b.m_Order;
}

void SceneManager::CloseWakeBatch() {
    if (--m_WakeBatchDepth > 0) {
        return;
    }
    while (!m_WakeQueue.empty()) {
        std::vector<Handle<Behaviour>> queue;
        queue.swap(m_WakeQueue);
        for (const Handle<Behaviour>& handle : queue) {
            if (Behaviour* behaviour = handle.Get()) {
                behaviour->Sync();
            }
        }
    }
}

void SceneManager::StopOwned(Behaviour& behaviour, bool andCalls) {
    m_Scheduler.StopAll(behaviour);
    if (andCalls) {
        m_Scheduler.CancelAll(behaviour);
    }
}

void SceneManager::RunFirstFrames() {
    const std::size_t count = m_Behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Behaviours[i]->WantsFirstFrame()) {
            m_Behaviours[i]->RunFirstFrame();
        }
    }
}

void SceneManager::RunUpdates() {
    const std::size_t count = m_Behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Behaviours[i]->WantsUpdate()) {
            m_Behaviours[i]->RunUpdate();
        }
    }
}

void SceneManager::RunLateUpdates() {
    const std::size_t count = m_Behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Behaviours[i]->WantsUpdate()) {
            m_Behaviours[i]->RunLateUpdate();
        }
    }
}

void SceneManager::NotifyQuitting() {
    const std::size_t count = m_Behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        m_Behaviours[i]->RunQuitting();
    }
}

void SceneManager::MarkForDestroy(GameObject& object) {
    if (object.m_Destroying) {
        return;
    }
    object.GetTransform().MarkHierarchyChanged();
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->m_Destroying = true;
        for (const auto& behaviour : member->m_Behaviours) {
            behaviour->m_Destroying = true;
        }
    }
    m_DestroyQueue.emplace_back(&object);
}

void SceneManager::MarkForDestroy(Behaviour& behaviour) {
    if (behaviour.m_Destroying) {
        return;
    }
    behaviour.m_Destroying = true;
    m_DestroyBehaviourQueue.emplace_back(&behaviour);
}

void SceneManager::FinishFrame() {
    DestroyMarked();
    if (m_PendingLoad) {
        const std::string name = *m_PendingLoad;
        m_PendingLoad.reset();
        Load(name);
    }
}

void SceneManager::DestroyMarked() {
    for (int round = 0; round < c_MaxDestroyRounds; ++round) {
        std::vector<Handle<GameObject>> objects;
        std::vector<Handle<Behaviour>> behaviours;
        objects.swap(m_DestroyQueue);
        behaviours.swap(m_DestroyBehaviourQueue);
        if (objects.empty() && behaviours.empty()) {
            return;
        }

        // 1. Callbacks, while everything still exists. A callback may give a dying object new
        // children or behaviours; they go with it, so the walk repeats until it finds none.
        bool more = true;
        for (int pass = 0; more && pass < c_MaxDestroyRounds; ++pass) {
            more = false;
            for (const Handle<GameObject>& handle : objects) {
                if (GameObject* object = handle.Get()) {
                    std::vector<GameObject*> subtree;
                    CollectSubtree(*object, subtree);
                    for (GameObject* member : subtree) {
                        for (std::size_t i = 0; i < member->m_Behaviours.size(); ++i) {
                            if (!member->m_Behaviours[i]->m_Finalized) {
                                more = true;
                                member->m_Behaviours[i]->RunDestroy();
                            }
                        }
                    }
                }
            }
        }
        for (const Handle<Behaviour>& handle : behaviours) {
            if (Behaviour* behaviour = handle.Get()) {
                behaviour->RunDestroy();
            }
        }

        // 2. Out of the passes: every behaviour deleted below, so that none is left dangling.
        std::vector<Behaviour*> finished;
        for (const Handle<Behaviour>& handle : behaviours) {
            if (Behaviour* behaviour = handle.Get()) {
                finished.push_back(behaviour);
            }
        }
        for (const Handle<GameObject>& handle : objects) {
            if (GameObject* object = handle.Get()) {
                std::vector<GameObject*> subtree;
                CollectSubtree(*object, subtree);
                for (GameObject* member : subtree) {
                    for (const auto& behaviour : member->m_Behaviours) {
                        finished.push_back(behaviour.get());
                    }
                }
            }
        }
        std::sort(finished.begin(), finished.end());
        std::erase_if(m_Behaviours, [&finished](Behaviour* behaviour) {
            return std::binary_search(finished.begin(), finished.end(), behaviour);
        });

        // 3. Deleted: lone behaviours from their object, objects from their scene.
        for (const Handle<Behaviour>& handle : behaviours) {
            if (Behaviour* behaviour = handle.Get()) {
                behaviour->GetTransform().MarkHierarchyChanged();
                std::erase_if(behaviour->m_GameObject->m_Behaviours,
                              [behaviour](const auto& owned) { return owned.get() == behaviour; });
            }
        }
        for (const Handle<GameObject>& handle : objects) {
            if (GameObject* object = handle.Get()) {
                DestroyObjectNow(*object);
            }
        }
    }
    Log::Error(
        "Objects kept destroying each other at the end of the frame; the rest waits a frame.");
}

void SceneManager::DestroyObjectNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    if (Transform* parent = object.GetTransform().GetParent()) {
        std::erase(parent->m_Children, &object.GetTransform());
    }
    std::sort(subtree.begin(), subtree.end());
    Scene& scene = *object.m_Scene;
    std::erase_if(scene.m_Objects, [&subtree](const auto& owned) {
        return std::binary_search(subtree.begin(), subtree.end(), owned.get());
    });
}

void SceneManager::UnloadAll() {
    // As in Load: what destroy callbacks create goes too, while the engine still exists.
    for (int round = 0; round < c_MaxDestroyRounds &&
                        !(m_Active->m_Objects.empty() && m_Persistent->m_Objects.empty());
         ++round) {
        for (Scene* scene : {m_Active.get(), m_Persistent.get()}) {
            for (GameObject* root : scene->GetRootObjects()) {
                MarkForDestroy(*root);
            }
        }
        DestroyMarked();
    }
}

} // namespace engine
