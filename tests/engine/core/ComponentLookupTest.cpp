/*
 * A small tree of objects with recorders is searched downwards, upwards and on a single object,
 * and the results are compared by recorder name. OtherRecorder counts as a Recorder in these
 * searches, so asking for the base class finds both kinds. The tree is built once per test in the
 * fixture's constructor, with one inactive branch to tell the default search from the one that
 * includes inactive objects.
 */
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using test::OtherRecorder;
using test::Recorder;
using ::testing::ElementsAre;

// Keeps the order of the search, which the tests compare as well as the contents.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& recorders) {
    std::vector<std::string> names;
    for (const T* recorder : recorders) {
        names.push_back(recorder->Name());
    }
    return names;
}

// root(Recorder "root") ── a(Other "a") ── a1(Recorder "a1")
//                      └─ b, inactive (Recorder "b") ── b1(Other "b1")
struct Lookups : ::testing::Test {
    // Declared before the world so that it is destroyed after it: the recorders refer to the
    // journal and can still write to it while the world shuts down.
    test::Journal journal;
    test::TestWorld world;
    GameObject* root = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b1 = nullptr;

    Lookups() {
        world.LoadScene("level", [this](engine::Scene& scene) {
            root = &scene.CreateObject("root");
            root->AddComponent<Recorder>(journal, "root");
            GameObject& a = scene.CreateObject("a", &root->GetTransform());
            a.AddComponent<OtherRecorder>(journal, "a");
            a1 = &scene.CreateObject("a1", &a.GetTransform());
            a1->AddComponent<Recorder>(journal, "a1");
            GameObject& b = scene.CreateObject("b", &root->GetTransform());
            b.AddComponent<Recorder>(journal, "b");
            b1 = &scene.CreateObject("b1", &b.GetTransform());
            b1->AddComponent<OtherRecorder>(journal, "b1");
            b.SetActive(false);
        });
    }
};

TEST_F(Lookups, InChildrenSearchesDepthFirstSkippingInactiveUnlessAsked) {
    EXPECT_THAT(Names(root->GetComponentsInChildren<Recorder>()), ElementsAre("root", "a", "a1"));
    EXPECT_THAT(Names(root->GetComponentsInChildren<Recorder>(true)),
                ElementsAre("root", "a", "a1", "b", "b1"));
    EXPECT_THAT(Names(root->GetComponentsInChildren<OtherRecorder>()), ElementsAre("a"));
    EXPECT_EQ(root->GetComponentInChildren<OtherRecorder>()->Name(), "a");
    // b1 was never switched off itself; it is inactive through its parent b, and that alone hides
    // it, even from a search that starts at b1.
    EXPECT_EQ(b1->GetComponentInChildren<OtherRecorder>(), nullptr);
    EXPECT_EQ(b1->GetComponentInChildren<OtherRecorder>(true)->Name(), "b1");
}

TEST_F(Lookups, InParentSearchesUpFromTheObjectItself) {
    EXPECT_EQ(a1->GetComponentInParent<Recorder>()->Name(), "a1");
    EXPECT_EQ(a1->GetComponentInParent<OtherRecorder>()->Name(), "a");
    EXPECT_EQ(root->GetComponentInParent<OtherRecorder>(), nullptr);
}

TEST_F(Lookups, OnTheObjectFindsTheFirstOfTheClassOrItsSubclasses) {
    OtherRecorder& second = root->AddComponent<OtherRecorder>(journal, "second");
    EXPECT_EQ(root->GetComponent<Recorder>()->Name(), "root");
    // A search for the subclass passes over the plain Recorder that was added first.
    EXPECT_EQ(root->GetComponent<OtherRecorder>(), &second);
    EXPECT_EQ(second.GetComponent<Recorder>()->Name(), "root");
    EXPECT_THAT(Names(root->GetComponents<Recorder>()), ElementsAre("root", "second"));
}

} // namespace
