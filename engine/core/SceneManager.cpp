#include "engine/core/SceneManager.h"

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Destroy callbacks may destroy further objects; they are handled in later rounds of the same
// end of frame, up to this many (a cycle of objects re-creating each other would otherwise
// never end).
constexpr int c_MaxDestroyRounds = 64;

// Lists a parent before its children, depth first. Callers get a flat copy, so they can run
// callbacks or move objects without walking child lists that change under them.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().GetChildren()) {
        CollectSubtree(child->GetGameObject(), out);
    }
}

} // namespace

// Both scenes exist from the start, so other methods use them without a null test. The unnamed one
// is active until the first load. Scene only stores the manager's reference, so it can be handed
// over before construction ends.
SceneManager::SceneManager(Scheduler& scheduler)
    : m_Scheduler(scheduler)
    , m_Persistent(std::make_unique<Scene>(*this, "KeptAcrossLoads"))
    , m_Active(std::make_unique<Scene>(*this, "")) {}

// Unloads in the destructor body, while the members that destroy callbacks may reach still exist.
SceneManager::~SceneManager() {
    UnloadAll();
}

// Registering a name again replaces its recipe.
void SceneManager::Register(std::string name, Recipe recipe) {
    m_Recipes[std::move(name)] = std::move(recipe);
}

// The last valid request before FinishFrame wins; an unknown name leaves an earlier request in
// place.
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
    // From a pass or a load, it would destroy the objects being walked or built.
    CASCADE_CHECK(!m_FirstFramePass.running && !m_UpdatePass.running && !m_LateUpdatePass.running,
                  "LoadSceneNow outside the frame's passes: a behaviour calls LoadScene");
    DestroyMarked();
    Load(name);
}

void SceneManager::Load(const std::string& name) {
    CASCADE_CHECK(!m_Loading, "one scene load at a time: during a load, call LoadScene");
    m_Loading = true;
    // Cleared however the load ends: a recipe may throw (a tuning file that does not read).
    struct LoadEnds {
        bool& loading;
        ~LoadEnds() { loading = false; }
    } ends{m_Loading};
    // Destroy callbacks of the old scene may create objects in it: they go with it too.
    for (int round = 0; round < c_MaxDestroyRounds && !m_Active->m_Objects.empty(); ++round) {
        for (GameObject* root : m_Active->GetRootObjects()) {
            MarkForDestroy(*root);
        }
        DestroyMarked();
    }
    sceneUnloaded.Raise();
    m_Active = std::make_unique<Scene>(*this, name);
    {
        WakeBatch batch(*this);
        m_Recipes.at(name)(*m_Active);
    }
    sceneLoaded.Raise(*m_Active);
}

// Moves the whole tree from its root. An object moved alone would still hang under a root of the
// active scene, and the next load would destroy it along with that root's subtree.
void SceneManager::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (Transform* parent = root->GetTransform().GetParent()) {
        root = &parent->GetGameObject();
    }
    if (&root->GetScene() != m_Persistent.get()) {
        MoveToScene(*root, *m_Persistent);
    }
}

// Hands ownership to the caller and keeps the other objects in order. The object must be in the
// list of the scene it names.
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
            // Fresh numbers follow the subtree's order, so the moved objects sort after those
            // already in the scene, just as they stand in its list.
            member->m_SceneOrder = NextOrder();
            scene.m_Objects.push_back(std::move(owned));
        }
    }
    // The scene and the scene order are both sort keys in PrecedesInScenes, so a move can put
    // listings out of order. The passes sort by a behaviour's own m_Order, which a move leaves
    // alone.
    for (Listing& listing : m_Listings) {
        listing.unsorted = true;
    }
}

// Goes through the active scene, then the persistent one, until visit returns false. Only the
// object's activity is tested, so a disabled behaviour on an active object is visited too. The
// loops run over the live vectors, so visit must not add or remove objects or behaviours.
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

// Numbers are handed out in rising order, which keeps m_Behaviours in creation order and lets the
// passes tell new behaviours from old.
void SceneManager::Track(Behaviour& behaviour) {
    behaviour.m_Order = NextOrder();
    m_Behaviours.push_back(&behaviour);
}

// Adds the behaviour under each of its keys, creating a key's listing on first use. A second call
// without Unlist in between would list it twice.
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

// Sorts only when asked after a change, so a run of additions costs one sort. The result is the
// live list, not a copy: List and Unlist change it under a caller that is still iterating. An
// unknown key gives an empty list.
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

// Compares by scene, then by the object's place in it, then by the behaviour's creation. A kept
// object with scene order 5 comes after an object of the active scene with order 90.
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

// Only the outermost batch does the work: a depth of 2 drops to 1 and returns.
void SceneManager::CloseWakeBatch() {
    if (--m_WakeBatchDepth > 0) {
        return;
    }
    while (!m_WakeQueue.empty()) {
        std::vector<Handle<Behaviour>> queue;
        // Taken out before the walk, because Sync may queue more; the outer loop then picks those
        // up. Handles let behaviours destroyed in the meantime drop out.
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

// Until it has started, a behaviour joins the first-frame pass alone, so this has to be called
// again after the start for it to reach the other two.
void SceneManager::JoinPasses(Behaviour& behaviour) {
    if (!behaviour.m_Started) {
        Join(m_FirstFramePass, behaviour);
        return;
    }
    if (!behaviour.m_NoUpdate) {
        Join(m_UpdatePass, behaviour);
    }
    if (!behaviour.m_NoLateUpdate) {
        Join(m_LateUpdatePass, behaviour);
    }
}

void SceneManager::Join(Pass& pass, Behaviour& behaviour) {
    const auto bit = static_cast<std::uint8_t>(pass.kind);
    // The bit records membership and prevents a second entry. It stays set while a disabled
    // behaviour awaits removal, so enabling it again in that time needs no new insertion.
    if (behaviour.m_InPasses & bit) {
        return;
    }
    behaviour.m_InPasses |= bit;
    auto& members = pass.members;
    // The search below needs sorted members, which RunPass ensures before it sets running.
    if (pass.running) {
        // In its place at once: the running pass may still come to it.
        const auto at = std::upper_bound(
            members.begin(), members.end(), behaviour.m_Order,
            [](std::uint64_t order, const Behaviour* member) { return order < member->m_Order; });
        members.insert(at, &behaviour);
        return;
    }
    // Mostly a new behaviour, which is last; others (a pooled one coming back, objects woken
    // after those a wake created) are put in their place when the pass next runs.
    pass.unsorted =
        pass.unsorted || (!members.empty() && members.back()->m_Order > behaviour.m_Order);
    // After members with orders 3 and 7, adding 9 keeps the list sorted, while adding 5 marks it
    // for sorting.
    members.push_back(&behaviour);
}

bool SceneManager::Wants(const Pass& pass, const Behaviour& behaviour) {
    switch (pass.kind) {
    case PassKind::FirstFrame:
        return behaviour.WantsFirstFrame();
    case PassKind::Update:
        return behaviour.WantsUpdate() && !behaviour.m_NoUpdate;
    case PassKind::LateUpdate:
        return behaviour.WantsUpdate() && !behaviour.m_NoLateUpdate;
    }
    return false;
}

// The same calls, in the same order, as walking every behaviour in creation order: those that
// existed when the pass began and want the call when their turn comes. A call may enable
// others (they join in their place: called in this pass if their turn is still to come) or
// create some (they are later than the pass's last, and wait for the next frame).
void SceneManager::RunPass(Pass& pass) {
    const std::uint64_t last = m_LastOrder;
    std::vector<Behaviour*>& members = pass.members;
    if (pass.unsorted) {
        pass.unsorted = false;
        const auto earlier = [](const Behaviour* a, const Behaviour* b) {
            return a->m_Order < b->m_Order;
        };
        const auto joined = std::is_sorted_until(members.begin(), members.end(), earlier);
        std::sort(joined, members.end(), earlier);
        pass.merged.clear();
        std::merge(members.begin(), joined, joined, members.end(), std::back_inserter(pass.merged),
                   earlier);
        members.swap(pass.merged);
    }
    pass.running = true;
    for (std::size_t i = 0; i < members.size(); ++i) {
        PrefetchAhead(members, i);
        Behaviour* behaviour = members[i];
        if (behaviour->m_Order > last) {
            break;
        }
        if (Wants(pass, *behaviour)) {
            switch (pass.kind) {
            case PassKind::FirstFrame:
                behaviour->RunFirstFrame();
                break;
            case PassKind::Update:
                behaviour->RunUpdate();
                break;
            case PassKind::LateUpdate:
                behaviour->RunLateUpdate();
                break;
            }
        }
        if (!Wants(pass, *behaviour)) {
            pass.stale = true;
        }
        // Behaviours that joined before this one moved it along.
        if (members[i] != behaviour) {
            i = static_cast<std::size_t>(
                std::lower_bound(members.begin(), members.end(), behaviour->m_Order,
                                 [](const Behaviour* member, std::uint64_t order) {
                                     return member->m_Order < order;
                                 }) -
                members.begin());
        }
    }
    pass.running = false;
    if (pass.stale) {
        pass.stale = false;
        const auto bit = static_cast<std::uint8_t>(pass.kind);
        std::erase_if(members, [&pass, bit](Behaviour* behaviour) {
            if (Wants(pass, *behaviour)) {
                return false;
            }
            behaviour->m_InPasses &= static_cast<std::uint8_t>(~bit);
            return true;
        });
    }
}

void SceneManager::RunFirstFrames() {
    RunPass(m_FirstFramePass);
}

void SceneManager::RunUpdates() {
    RunPass(m_UpdatePass);
}

void SceneManager::RunLateUpdates() {
    RunPass(m_LateUpdatePass);
}

void SceneManager::NotifyQuitting() {
    // The count is taken first and members are reached by index, so behaviours created by these
    // callbacks neither disturb the loop nor get the call.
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
            behaviour->OnMarkedForDestroy();
        }
    }
    m_DestroyQueue.emplace_back(&object);
}

void SceneManager::MarkForDestroy(Behaviour& behaviour) {
    if (behaviour.m_Destroying) {
        return;
    }
    behaviour.m_Destroying = true;
    behaviour.OnMarkedForDestroy();
    m_DestroyBehaviourQueue.emplace_back(&behaviour);
}

void SceneManager::FinishFrame() {
    DestroyMarked();
    if (m_PendingLoad) {
        // The name is copied and the request cleared before loading, so a LoadScene call from a
        // destroy callback or the recipe is kept for the next FinishFrame instead of being wiped.
        const std::string name = *m_PendingLoad;
        m_PendingLoad.reset();
        Load(name);
    }
}

void SceneManager::DestroyMarked() {
    for (int round = 0; round < c_MaxDestroyRounds; ++round) {
        std::vector<Handle<GameObject>> objects;
        std::vector<Handle<Behaviour>> behaviours;
        // Swapping empties the shared queues, so whatever the callbacks mark is collected for the
        // next round while this one works on a fixed set.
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
                        // Goes by index and reads the size each time, because a callback may add
                        // behaviours to this object and make its vector reallocate.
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
        // Sorted by address purely for lookup, so one scan of m_Behaviours removes them all. A
        // behaviour marked both alone and through its object appears twice here, which does not
        // affect the search.
        std::sort(finished.begin(), finished.end());
        std::erase_if(m_Behaviours, [&finished](Behaviour* behaviour) {
            return std::binary_search(finished.begin(), finished.end(), behaviour);
        });
        // A pass holds only behaviours that were enabled, and every one of those that goes now
        // has had its destroy callbacks (a behaviour added to a dying object is never enabled).
        for (Pass* pass : {&m_FirstFramePass, &m_UpdatePass, &m_LateUpdatePass}) {
            std::erase_if(pass->members,
                          [](const Behaviour* behaviour) { return behaviour->m_Finalized; });
        }

        // 3. Deleted: lone behaviours from their object, objects from their scene.
        for (const Handle<Behaviour>& handle : behaviours) {
            if (Behaviour* behaviour = handle.Get()) {
                behaviour->GetTransform().MarkHierarchyChanged();
                std::erase_if(behaviour->m_GameObject->m_Behaviours,
                              [behaviour](const auto& owned) { return owned.get() == behaviour; });
            }
        }
        for (const Handle<GameObject>& handle : objects) {
            // The handle is resolved again at this point, since an object queued along with its
            // ancestor may just have been deleted with it.
            if (GameObject* object = handle.Get()) {
                DestroyObjectNow(*object);
            }
        }
    }
    Log::Error(
        "Objects kept destroying each other at the end of the frame; the rest waits a frame.");
}

// Deletes an object and its descendants in one sweep of the scene's list. They must all belong to
// the same scene, a rule that MoveToScene keeps by moving whole subtrees.
void SceneManager::DestroyObjectNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    if (Transform* parent = object.GetTransform().GetParent()) {
        // Unlinked first, so the surviving parent is not left with a dangling child pointer.
        // Descendants need no such step, as their parents go too.
        std::erase(parent->m_Children, &object.GetTransform());
    }
    std::sort(subtree.begin(), subtree.end());
    Scene& scene = *object.m_Scene;
    std::erase_if(scene.m_Objects, [&subtree](const auto& owned) {
        return std::binary_search(subtree.begin(), subtree.end(), owned.get());
    });
}

// Unlike Load, this also empties the persistent scene, and both scenes are marked before each
// round of destruction. It gives up after c_MaxDestroyRounds rounds, so callbacks that keep
// creating objects cannot hold up shutdown forever.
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
