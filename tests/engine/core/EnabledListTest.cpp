#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A class that keeps a list of its enabled instances; `onEnabled` and `onDisabled` let a test
// look at the list from inside the hooks.
class Listed : public engine::Behaviour {
public:
    explicit Listed(std::string name)
        : m_Name(std::move(name)) {
        ListAsEnabled<Listed>();
    }
    const std::string& Name() const { return m_Name; }

    std::function<void()> onEnabled;
    std::function<void()> onDisabled;

protected:
    void OnEnabled() override {
        if (onEnabled) {
            onEnabled();
        }
    }
    void OnDisabled() override {
        if (onDisabled) {
            onDisabled();
        }
    }

private:
    std::string m_Name;
};

class ListedChild : public Listed {
public:
    using Listed::Listed;
};

struct EnabledList : ::testing::Test {
    Journal journal;
    test::TestWorld world;

    engine::SceneManager& Scenes() { return world.GetScenes(); }

    // The names of the enabled list, after checking it against what a scan of the scenes
    // answers: the listed behaviours that are active and enabled, in the same order.
    std::vector<std::string> Enabled() {
        std::vector<std::string> listed;
        for (const Listed* behaviour : Scenes().GetEnabled<Listed>()) {
            listed.push_back(behaviour->Name());
        }
        std::vector<std::string> scanned;
        for (const Listed* behaviour : Scenes().FindObjectsOfType<Listed>()) {
            if (behaviour->IsActiveAndEnabled()) {
                scanned.push_back(behaviour->Name());
            }
        }
        EXPECT_EQ(listed, scanned) << "the list and a scan of the scenes disagree";
        return listed;
    }

    static Listed& Add(engine::Scene& scene, const std::string& name,
                       engine::Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<Listed>(name);
    }
};

TEST_F(EnabledList, JoinsOnceWokenAndEnabledAndLeavesWhenDisabledOrDeactivated) {
    std::vector<std::size_t> sizesWhileBuilding;
    Listed* a = nullptr;
    Listed* b = nullptr;
    Listed* c = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        a = &Add(scene, "a");
        b = &Add(scene, "b", &a->GetTransform());
        c = &Add(scene, "c");
        // Not yet woken while the scene is built.
        sizesWhileBuilding.push_back(Scenes().GetEnabled<Listed>().size());
    });
    EXPECT_THAT(sizesWhileBuilding, ElementsAre(0u));
    EXPECT_THAT(Enabled(), ElementsAre("a", "b", "c"));

    b->SetEnabled(false);
    EXPECT_THAT(Enabled(), ElementsAre("a", "c"));
    a->GetGameObject().SetActive(false); // takes its child b with it
    EXPECT_THAT(Enabled(), ElementsAre("c"));
    a->GetGameObject().SetActive(true);
    EXPECT_THAT(Enabled(), ElementsAre("a", "c"));
    // Back in its place in scene order, not at the end.
    b->SetEnabled(true);
    EXPECT_THAT(Enabled(), ElementsAre("a", "b", "c"));

    // A behaviour added to an inactive object joins when the object is shown.
    GameObject& hidden = world.GetScene().CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Listed>("d");
    EXPECT_THAT(Enabled(), ElementsAre("a", "b", "c"));
    hidden.SetActive(true);
    EXPECT_THAT(Enabled(), ElementsAre("a", "b", "c", "d"));
}

TEST_F(EnabledList, ItsHooksSeeItListedWhileEnabledAndNotOnceDisabled) {
    std::vector<std::size_t> seen;
    world.LoadScene("level", [&](engine::Scene& scene) {
        Listed& a = Add(scene, "a");
        a.onEnabled = [&] { seen.push_back(Scenes().GetEnabled<Listed>().size()); };
        a.onDisabled = [&] { seen.push_back(Scenes().GetEnabled<Listed>().size()); };
    });
    Scenes().GetEnabled<Listed>()[0]->SetEnabled(false);
    EXPECT_THAT(seen, ElementsAre(1u, 0u));
}

TEST_F(EnabledList, DestroyedBehavioursStayListedUntilTheEndOfTheFrame) {
    Listed* a = nullptr;
    Listed* b = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        a = &Add(scene, "a");
        Add(scene, "a1", &a->GetTransform());
        b = &Add(scene, "b");
        Add(scene, "c");
    });
    engine::Destroy(a->GetGameObject()); // with its child
    engine::Destroy(*b);
    EXPECT_THAT(Enabled(), ElementsAre("a", "a1", "b", "c"));
    world.Step();
    EXPECT_THAT(Enabled(), ElementsAre("c"));
}

TEST_F(EnabledList, ALoadKeepsOnlyTheKeptObjectsAfterTheNewScene) {
    Scenes().Register("next", [](engine::Scene& scene) {
        Add(scene, "x");
        Add(scene, "y");
    });
    Listed* kept = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        kept = &Add(scene, "kept");
        Add(scene, "kept.child", &kept->GetTransform());
        Add(scene, "gone");
    });
    // Kept objects live in a scene of their own, searched after the active one.
    Scenes().KeepAcrossLoads(kept->GetGameObject());
    EXPECT_THAT(Enabled(), ElementsAre("gone", "kept", "kept.child"));

    Scenes().LoadScene("next");
    world.Step();
    EXPECT_THAT(Enabled(), ElementsAre("x", "y", "kept", "kept.child"));

    // An object kept later comes after those kept before it.
    Scenes().KeepAcrossLoads(Scenes().GetEnabled<Listed>()[0]->GetGameObject());
    EXPECT_THAT(Enabled(), ElementsAre("y", "kept", "kept.child", "x"));
}

TEST_F(EnabledList, SubclassesJoinTheirBaseAndAnObjectsBehavioursKeepTheirOrder) {
    world.LoadScene("level", [&](engine::Scene& scene) {
        GameObject& first = scene.CreateObject("first");
        GameObject& second = scene.CreateObject("second");
        second.AddComponent<Listed>("second.1");
        first.AddComponent<ListedChild>("first.1");
        first.AddComponent<Recorder>(journal, "unlisted");
        first.AddComponent<Listed>("first.2");
    });
    EXPECT_THAT(Enabled(), ElementsAre("first.1", "first.2", "second.1"));
    // A class that lists nothing answers an empty list.
    EXPECT_THAT(Scenes().FindObjectsOfType<Recorder>(), ::testing::SizeIs(1));
    EXPECT_TRUE(Scenes().GetEnabled<Recorder>().empty());
    EXPECT_EQ(Scenes().GetEnabled<ListedChild>().size(), 0u);
}

TEST_F(EnabledList, ShutdownEmptiesIt) {
    world.LoadScene("level", [&](engine::Scene& scene) { Add(scene, "a"); });
    Scenes().KeepAcrossLoads(Scenes().GetEnabled<Listed>()[0]->GetGameObject());
    Scenes().UnloadAll();
    EXPECT_THAT(Enabled(), IsEmpty());
}

} // namespace
