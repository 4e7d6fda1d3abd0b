/*
 * Checks how transforms combine local values into world poses, and that cached poses stay correct
 * when something above them changes. Most tests share a chain of three objects whose turns and
 * scales are simple enough to work out by hand. Others compare the cached pose with one walked up
 * from the local values, or send points and angles there and back. The last test checks that a new
 * parent also brings its activation and its scene.
 */
#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

// Used for failure messages, so that a mismatch shows both vectors.
std::string Text(Vec3 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // The tolerance is absolute and applies to each axis alone. A NaN fails every <= and is
    // therefore reported as a mismatch.
    const Vec3 d = actual - expected;
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

// Euler angles compared on the circle: 359.99999 and 0 are the same angle.
::testing::AssertionResult SameAngles(Vec3 actual, Vec3 expected) {
    // The remainder maps a difference to between -180 and 180, so 225 against -135 gives 360 and
    // then 0. Axes are compared one by one: two different triples that describe the same rotation
    // still count as different.
    auto gap = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); };
    if (gap(actual.x, expected.x) < 1e-2f && gap(actual.y, expected.y) < 1e-2f &&
        gap(actual.z, expected.z) < 1e-2f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Text(actual) << " are not the angles " << Text(expected);
}

// root at (10, 0, 0) turned 90° about z and scaled 2; child at local (1, 0, 0) turned another
// 90° and scaled 0.5; grandchild at local (0, 4, 0).
struct Chain : ::testing::Test {
    test::TestWorld world;
    Transform* root = nullptr;
    Transform* child = nullptr;
    Transform* grandchild = nullptr;

    // Runs anew for each test. The pointers are filled inside the LoadScene callback, parents
    // before children, and the values are set after it.
    Chain() {
        world.LoadScene("level", [this](engine::Scene& scene) {
            root = &scene.CreateObject("root").GetTransform();
            child = &scene.CreateObject("child", root).GetTransform();
            grandchild = &scene.CreateObject("grandchild", child).GetTransform();
        });
        root->SetLocalPosition({10, 0, 0});
        root->SetLocalEulerAngles({0, 0, 90});
        root->SetLocalScale(2.0f);
        child->SetLocalPosition({1, 0, 0});
        child->SetLocalEulerAngles({0, 0, 90});
        child->SetLocalScale(0.5f);
        grandchild->SetLocalPosition({0, 4, 0});
    }
};

TEST_F(Chain, WorldPoseComposesThroughRotatedAndScaledParents) {
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0).
    // The grandchild's (0, 4, 0) is halved and turned to (-2, 0, 0), which is (-1, 0, 0) in the
    // root's space; doubled and turned it is (0, -2, 0), and moved it is (10, -2, 0).
    EXPECT_TRUE(Near(child->GetPosition(), {10, 2, 0}));
    EXPECT_TRUE(Near(grandchild->GetPosition(), {10, -2, 0}));
    EXPECT_TRUE(SameAngles(child->GetEulerAngles(), {0, 0, 180}));
    EXPECT_TRUE(SameAngles(grandchild->GetLocalEulerAngles(), {0, 0, 0}));
    // The root's 2 times the child's 0.5 gives 1, which keeps the numbers in the tests below
    // simple.
    EXPECT_TRUE(Near(child->GetLossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(grandchild->GetRight(), {-1, 0, 0}));
    EXPECT_TRUE(Near(child->TransformDirection({0, 1, 0}), {0, -1, 0}));

    grandchild->SetLocalScale({3, 1, 1});
    EXPECT_TRUE(Near(grandchild->GetLossyScale(), {3, 1, 1}));
    // The object's own scale comes first: (1, 0, 0) becomes (3, 0, 0), the 180° turn makes it (-3,
    // 0, 0), and the position (10, -2, 0) is added.
    EXPECT_TRUE(Near(grandchild->TransformPoint({1, 0, 0}), {7, -2, 0}));
}

TEST_F(Chain, WorldSettersSolveForTheLocalValues) {
    grandchild->SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(grandchild->GetPosition(), {0, 0, 0}));
    // World (0,0,0) is (0, 5, 0) in the root's space: 10 to the left, turned back 90° and
    // halved; then (10, 2, 0) in the child's.
    EXPECT_TRUE(Near(grandchild->GetLocalPosition(), {10, 2, 0}));

    // The parent is turned 180° in the world, so the local angle is 45 - 180 = -135, which is 225
    // on the circle.
    grandchild->SetEulerAngles({0, 0, 45});
    EXPECT_TRUE(SameAngles(grandchild->GetEulerAngles(), {0, 0, 45}));
    EXPECT_TRUE(SameAngles(grandchild->GetLocalEulerAngles(), {0, 0, 225}));
}

TEST_F(Chain, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform& mover = GameObject::Create("mover").GetTransform();
    mover.SetLocalPosition({3, 4, 0});
    mover.SetLocalEulerAngles({0, 0, 30});
    mover.SetLocalScale(3.0f);

    // Keeping the pose means solving for new local values. From the child at (10, 2, 0) the mover
    // lies at (-7, 2, 0); turned back 180° that is (7, -2, 0). The angle becomes 30 - 180 = -150,
    // or 210, and the scale stays 3 because the child's world scale is 1.
    mover.SetParent(child, true);
    EXPECT_EQ(mover.GetParent(), child);
    EXPECT_TRUE(Near(mover.GetPosition(), {3, 4, 0}));
    EXPECT_TRUE(SameAngles(mover.GetEulerAngles(), {0, 0, 30}));
    EXPECT_TRUE(Near(mover.GetLossyScale(), {3, 3, 3}));
    EXPECT_TRUE(Near(mover.GetLocalPosition(), {7, -2, 0}));
    EXPECT_TRUE(SameAngles(mover.GetLocalEulerAngles(), {0, 0, 210}));

    // The root's world scale is 2, so the local scale must fall to 3 / 2 = 1.5 to keep the size.
    mover.SetParent(root, true);
    EXPECT_TRUE(Near(mover.GetPosition(), {3, 4, 0}));
    EXPECT_TRUE(Near(mover.GetLossyScale(), {3, 3, 3}));
    EXPECT_TRUE(Near(mover.GetLocalScale(), {1.5f, 1.5f, 1.5f}));

    // Without a parent, local and world values are the same, so the starting values must return
    // after two moves.
    mover.SetParent(nullptr, true);
    EXPECT_EQ(mover.GetParent(), nullptr);
    EXPECT_TRUE(Near(mover.GetLocalPosition(), {3, 4, 0}));
    EXPECT_TRUE(Near(mover.GetLocalScale(), {3, 3, 3}));

    // Now the local values stay and the world pose changes: (3, 4, 0) turned 180° is (-3, -4, 0),
    // and from (10, 2, 0) that leads to (7, -2, 0), with the angle 30 + 180 = 210.
    mover.SetParent(child, false);
    EXPECT_TRUE(Near(mover.GetLocalPosition(), {3, 4, 0}));
    EXPECT_TRUE(SameAngles(mover.GetLocalEulerAngles(), {0, 0, 30}));
    EXPECT_TRUE(Near(mover.GetPosition(), {7, -2, 0}));
    EXPECT_TRUE(SameAngles(mover.GetEulerAngles(), {0, 0, 210}));
    EXPECT_TRUE(Near(mover.GetLossyScale(), {3, 3, 3}));
    // The grandchild was there first, so the mover is appended at index 1.
    ASSERT_EQ(child->GetChildCount(), 2u);
    EXPECT_EQ(&child->GetChild(1), &mover);
    EXPECT_TRUE(mover.IsChildOf(*root));
}

TEST_F(Chain, RefusesToMakeAnObjectItsOwnAncestor) {
    const Vec3 before = root->GetPosition();
    // Tries a loop through a descendant and then the shortest loop, an object under itself. Either
    // would make walks up the parents endless. Both must leave the links on each side unchanged
    // and log an error that names the root.
    root->SetParent(grandchild);
    root->SetParent(root);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(grandchild->GetParent(), child);
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(grandchild->GetChildCount(), 0u);
    EXPECT_EQ(root->GetChildCount(), 1u);
    EXPECT_TRUE(Near(root->GetPosition(), before));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "root"), 2u);
}

// The world pose walked from the local values, as a reference for the cached one.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// Rotation and scale are gathered from local values up to the top; the position takes the parent's
// TransformPoint. The grouping matters because the results are compared exactly: the product is
// built as root * (child * grandchild), and floating-point products grouped otherwise can differ
// in the last bits.
Pose Walked(const Transform& t) {
    Pose pose{t.GetParent() ? t.GetParent()->TransformPoint(t.GetLocalPosition())
                            : t.GetLocalPosition(),
              t.GetLocalRotation(), t.GetLocalScale()};
    for (const Transform* up = t.GetParent(); up; up = up->GetParent()) {
        pose.rotation = up->GetLocalRotation() * pose.rotation;
        pose.scale = Vec3::Scale(up->GetLocalScale(), pose.scale);
    }
    return pose;
}

TEST_F(Chain, CachedWorldPoseFollowsEveryChangeAbove) {
    Transform& other = GameObject::Create("other").GetTransform();
    other.SetLocalPosition({-5, 1, 0});
    other.SetLocalEulerAngles({0, 0, -45});
    // The changes run in this order and build on each other: each starts from the hierarchy the
    // one before it left behind. After "unparented", for instance, the child has no parent when
    // the grandchild moves.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"root moved",
         [&] {
             root->SetLocalPosition({3, 3, 0});
         }},
        // Read in between: the cache must be invalidated again, not only once.
        {"root moved again",
         [&] {
             root->SetLocalPosition({4, -1, 0});
         }},
        {"root turned",
         [&] {
             root->SetLocalEulerAngles({0, 0, 30});
         }},
        {"child scaled",
         [&] {
             child->SetLocalScale({2, 3, 1});
         }},
        {"child world setters",
         [&] {
             child->SetPosition({0, 1, 0});
         }},
        {"child world rotation",
         [&] {
             child->SetEulerAngles({0, 0, 10});
         }},
        {"reparented, keeping the pose", [&] { child->SetParent(&other, true); }},
        {"reparented, keeping the local values", [&] { child->SetParent(root, false); }},
        {"unparented", [&] { child->SetParent(nullptr, false); }},
        {"grandchild moved",
         [&] {
             grandchild->SetLocalPosition({1, 2, 3});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)grandchild->GetPosition(); // the grandchild's cache is fresh before the change
        const Pose before = Walked(*grandchild);
        const unsigned revision = grandchild->GetWorldRevision();
        // Reading the revision must not advance it, or the comparison after the change would prove
        // nothing.
        EXPECT_EQ(grandchild->GetWorldRevision(), revision) << "nothing moved";
        change();
        // This holds for the change that keeps the pose as well: the revision may move without the
        // pose moving, but a moved pose must not go unannounced.
        EXPECT_NE(grandchild->GetWorldRevision(), revision);
        for (const Transform* t : {child, grandchild}) {
            const Pose walked = Walked(*t);
            // The same arithmetic, so the same bits.
            EXPECT_EQ(t->GetPosition(), walked.position);
            EXPECT_EQ(t->GetRotation(), walked.rotation);
            EXPECT_EQ(t->GetLossyScale(), walked.scale);
        }
        // Guards the test itself: a change that left the grandchild in place would pass even with
        // a cache that is not refreshed. The reparenting that keeps the pose is exempt, as it is
        // meant to leave it there.
        if (std::string(name) != "reparented, keeping the pose") {
            EXPECT_FALSE(Walked(*grandchild).position == before.position &&
                         Walked(*grandchild).rotation == before.rotation &&
                         Walked(*grandchild).scale == before.scale)
                << "the change does not move the grandchild";
        }
    }
}

// The world revision moves when a change above reaches a transform whose cache was stale
// already (nobody read it since its last change).
TEST_F(Chain, WorldRevisionSeesChangesMadeWhileStale) {
    // Revisions are compared just for being different; how far they advance is left open.
    const unsigned revision = grandchild->GetWorldRevision();
    grandchild->SetLocalPosition({0, 5, 0});
    root->SetLocalPosition({0, 0, 0});
    EXPECT_NE(grandchild->GetWorldRevision(), revision);
    const unsigned read = grandchild->GetWorldRevision();
    // Nothing is read between these two changes, so the second one arrives when the poses below
    // are already stale.
    root->SetLocalScale(3.0f);
    child->SetLocalScale(0.25f);
    EXPECT_NE(grandchild->GetWorldRevision(), read);
}

TEST_F(Chain, SetPositionAndRotationIsBothSettersAsOneChange) {
    // A second child of the same parent, so equal world values must solve to equal local ones,
    // whether they were set in one call or in two.
    Transform& apart = GameObject::Create("apart", child).GetTransform();
    const Vec3 position{3.5f, -2.25f, 1.0f};
    const Quat rotation = Quat::AngleAxis(33.0f, {0, 0, 1});
    grandchild->SetPosition(position);
    grandchild->SetRotation(rotation);
    const unsigned revision = apart.GetRevision();
    apart.SetPositionAndRotation(position, rotation);
    EXPECT_EQ(apart.GetLocalPosition(), grandchild->GetLocalPosition());
    EXPECT_EQ(apart.GetLocalRotation(), grandchild->GetLocalRotation());
    EXPECT_EQ(apart.GetPosition(), grandchild->GetPosition());
    EXPECT_EQ(apart.GetRotation(), grandchild->GetRotation());
    // Exactly one step: two would mean that the call changed the transform twice.
    EXPECT_EQ(apart.GetRevision(), revision + 1);
}

TEST_F(Chain, ReadingAChildFirstKeepsItsParentsChangesVisible) {
    // A stale root, read through its grandchild, then moved again: the second move must reach
    // the grandchild although the root was never read itself.
    root->SetLocalPosition({1, 0, 0});
    (void)grandchild->GetPosition();
    // The read above gave a position near (1, -2, 0) and this move takes it to (2, -2, 0), so a
    // cache that missed the move would show the old x.
    root->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(grandchild->GetPosition(), Walked(*grandchild).position);
}

TEST(Transform, InverseTransformPointUndoesTransformPoint) {
    test::TestWorld world;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        // General turns on several axes with uniform scales. Only the leaf is scaled unevenly; its
        // scale acts before any of the rotations, so the chain produces no shear.
        Transform& top = scene.CreateObject("top").GetTransform();
        top.SetLocalPosition({-3, 2, 5});
        top.SetLocalEulerAngles({20, 40, 75});
        top.SetLocalScale(1.5f);
        middle = &scene.CreateObject("middle", &top).GetTransform();
        middle->SetLocalPosition({1, -1, 0.5f});
        middle->SetLocalEulerAngles({-10, 0, 200});
        middle->SetLocalScale(0.25f);
        leaf = &scene.CreateObject("leaf", middle).GetTransform();
        leaf->SetLocalPosition({4, 0, -2});
        leaf->SetLocalEulerAngles({0, 0, 30});
        leaf->SetLocalScale({2, 3, 0.5f});
    });
    // The tolerance is ten times the usual one: coordinates reach 100, and going back divides by
    // small scales, in z by 1.5 * 0.25 * 0.5 = 0.1875, which enlarges rounding errors.
    for (const Vec3 point : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-5, 0.5f, 7}, Vec3{100, -40, 3}}) {
        EXPECT_TRUE(Near(leaf->InverseTransformPoint(leaf->TransformPoint(point)), point, 1e-3f));
        EXPECT_TRUE(Near(leaf->TransformPoint(leaf->InverseTransformPoint(point)), point, 1e-3f));
    }
    // An object's own origin lies at its position, whatever its turn and scale.
    EXPECT_TRUE(Near(leaf->TransformPoint({0, 0, 0}), leaf->GetPosition()));
    // The world rotation is the chain's rotations composed parent first, as points move.
    for (const Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        // Subtracting the position leaves the turned and scaled axis. TransformDirection turns
        // without scaling, so the factor 1.5 * 0.25 = 0.375 has to be supplied here.
        EXPECT_TRUE(Near(middle->TransformPoint(v) - middle->GetPosition(),
                         middle->TransformDirection(v) * 0.375f));
    }
}

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsGiven) {
    const Vec3 degrees = GetParam();
    // Compared on the circle, because -90 reads back as 270.
    EXPECT_TRUE(SameAngles(Quat::FromEuler(degrees).Euler(), degrees));
}

// The z-only angles the game uses, negative ones included (they read back in [0, 360)); then
// a few general ones away from the x = ±90° pole.
INSTANTIATE_TEST_SUITE_P(ZOnly, EulerRoundTrip,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{0, 0, 15}, Vec3{0, 0, 90},
                                           Vec3{0, 0, 135}, Vec3{0, 0, 180}, Vec3{0, 0, 270},
                                           Vec3{0, 0, 359}, Vec3{0, 0, -90}, Vec3{0, 0, -1}));
// At the pole the turns about y and z share an axis, so many triples give one rotation and the
// given one could not be recovered.
INSTANTIATE_TEST_SUITE_P(General, EulerRoundTrip,
                         ::testing::Values(Vec3{30, 45, 60}, Vec3{-20, 170, 10},
                                           Vec3{80, 300, 200}));

// The 2D rotation the physics writes back: the same bits as AngleAxis about z, signed zeros
// included, so that seeded runs play as before.
TEST(Transform, AngleZIsAngleAxisAboutZToTheBit) {
    // Includes both zeros, a tiny angle, half turns of either sign and angles beyond a full turn.
    for (const float degrees :
         {0.0f, -0.0f, 1e-30f, 33.3f, -90.0f, 180.0f, -180.0f, 359.9f, 720.5f, -1234.5f}) {
        const Quat fast = Quat::AngleZ(degrees);
        const Quat plain = Quat::AngleAxis(degrees, {0, 0, 1});
        // The signs are checked apart because == takes -0 and 0 as equal and would let a flipped
        // zero pass.
        EXPECT_EQ(std::signbit(fast.x), std::signbit(plain.x)) << degrees;
        EXPECT_EQ(std::signbit(fast.y), std::signbit(plain.y)) << degrees;
        EXPECT_EQ(std::signbit(fast.z), std::signbit(plain.z)) << degrees;
        EXPECT_EQ(fast, plain) << degrees;
    }
}

TEST(Transform, ZOnlyEulerAnglesReadBackInZeroTo360) {
    // Covers negative angles and more than a full turn: -1 should read back near 359 and 450 near
    // 90.
    for (const float angle : {-90.0f, -1.0f, 359.0f, 450.0f}) {
        const float z = Quat::FromEuler({0, 0, angle}).Euler().z;
        EXPECT_GE(z, 0.0f) << angle;
        EXPECT_LT(z, 360.0f) << angle;
    }
}

TEST(Transform, ReparentingSyncsActivationAndScene) {
    test::Journal journal;
    test::TestWorld world;
    GameObject* hidden = nullptr;
    test::Recorder* mover = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        hidden = &scene.CreateObject("hidden");
        hidden->SetActive(false);
        mover = &test::AddRecorderObject(scene, journal, "mover");
    });
    // The mover keeps its own active flag, but an inactive parent switches it off in the
    // hierarchy, which its behaviour hears of once.
    mover->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(mover->GetGameObject().IsActiveInHierarchy());
    EXPECT_TRUE(mover->GetGameObject().IsActiveSelf());
    EXPECT_EQ(journal.Count("mover:Disabled"), 1);

    GameObject& kept = GameObject::Create("kept");
    // Moves the object to the persistent scene first, so that the mover has to change scene along
    // with its parent.
    world.GetScenes().KeepAcrossLoads(kept);
    mover->GetTransform().SetParent(&kept.GetTransform());
    EXPECT_TRUE(mover->GetGameObject().IsActiveInHierarchy());
    // One Enabled came when the mover was created, the second comes from leaving the inactive
    // parent.
    EXPECT_EQ(journal.Count("mover:Enabled"), 2);
    EXPECT_EQ(&mover->GetGameObject().GetScene(), &world.GetScenes().GetPersistentScene());
}

} // namespace
