// 3D colliders: sphere entries into box triggers, and ray queries.
#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/SphereCollider3D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// `size` is the full edge length, so a box of size 2 reaches 1 to each side of its position. The
// object is returned so that a caller can chain a component onto it or keep its address for use
// after the load callback has ended.
engine::GameObject& MakeBox(engine::Scene& scene, const std::string& name, engine::Vec3 position,
                            engine::Vec3 size, bool trigger) {
    engine::GameObject& box = scene.CreateObject(name);
    box.GetTransform().SetPosition(position);
    box.AddComponent<engine::BoxCollider3D>(size).SetTrigger(trigger);
    return box;
}

// `radius` is in object units: a scale set on the object afterwards multiplies it, which the
// placement tests below rely on.
engine::GameObject& MakeSphere(engine::Scene& scene, const std::string& name, engine::Vec3 position,
                               float radius) {
    engine::GameObject& sphere = scene.CreateObject(name);
    sphere.GetTransform().SetPosition(position);
    sphere.AddComponent<engine::SphereCollider3D>(radius);
    return sphere;
}

// A sphere moved across a box trigger over many frames is heard once on each side; leaving and
// coming back is heard again.
TEST(Trigger3D, SphereEntersBoxTriggerOncePerOverlapStart) {
    test::TestWorld world;
    std::vector<std::string> lines;
    engine::GameObject* sphere = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        MakeBox(scene, "Wall", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true)
            .AddComponent<test::TriggerLog>(lines);
        sphere = &MakeSphere(scene, "Ball", {-5.0f, 0.0f, 0.0f}, 0.5f);
        sphere->AddComponent<test::TriggerLog>(lines);
    });
    // The ball's centre goes from x = -5 to x = 5 in steps of 0.1. It overlaps while |x| is under
    // 1 + 0.5 = 1.5, about thirty frames in a row, so an entry reported per frame would fill
    // `lines`. The walk has to end outside the box, or the jump back below would not start a new
    // overlap.
    for (int frame = 0; frame <= 100; ++frame) {
        sphere->GetTransform().SetPosition({-5.0f + 0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        world.Step();
    }
    // ElementsAre also checks the order: the box trigger's side is told before the sphere's.
    EXPECT_THAT(lines, ElementsAre("Wall<-Ball", "Ball<-Wall"));

    lines.clear();
    // This jumps from x = 5 straight to the middle of the box. Three steps are run there to show
    // that staying inside adds no further lines.
    sphere->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    world.Step(3);
    EXPECT_THAT(lines, ElementsAre("Wall<-Ball", "Ball<-Wall"));
}

// Boxes that are not triggers, spheres meeting spheres, and disabled colliders hear nothing;
// a collider enabled again inside the box enters again.
TEST(Trigger3D, OnlySpheresInBoxTriggersAreHeard) {
    test::TestWorld world;
    std::vector<std::string> lines;
    engine::GameObject* inside = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        // The solid box and its sphere share a centre, so they overlap fully and only the missing
        // trigger flag keeps them silent.
        MakeBox(scene, "Solid", {10.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, false)
            .AddComponent<test::TriggerLog>(lines);
        MakeSphere(scene, "OnSolid", {10.0f, 0.0f, 0.0f}, 0.5f)
            .AddComponent<test::TriggerLog>(lines);
        // The centres of A and B are 0.5 apart and their radii add up to 1, so these two do
        // overlap.
        MakeSphere(scene, "A", {20.0f, 0.0f, 0.0f}, 0.5f).AddComponent<test::TriggerLog>(lines);
        MakeSphere(scene, "B", {20.5f, 0.0f, 0.0f}, 0.5f).AddComponent<test::TriggerLog>(lines);
        // The gate carries no log, so its overlap with the sphere inside can write one line only,
        // from the sphere's side.
        MakeBox(scene, "Gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
        inside = &MakeSphere(scene, "Inside", {0.0f, 0.0f, 0.0f}, 0.5f);
        inside->AddComponent<test::TriggerLog>(lines);
    });
    world.Step();
    // All the logs share `lines`, so this single entry also shows that the solid box and the three
    // other spheres heard nothing.
    EXPECT_THAT(lines, ElementsAre("Inside<-Gate"));

    lines.clear();
    auto* collider = inside->GetComponent<engine::SphereCollider3D>();
    // The steps taken while the collider is off let the overlap end. The sphere never moves, so
    // the entry heard after enabling comes from the collider's return alone.
    collider->SetEnabled(false);
    world.Step(2);
    EXPECT_THAT(lines, IsEmpty());
    collider->SetEnabled(true);
    world.Step();
    EXPECT_THAT(lines, ElementsAre("Inside<-Gate"));
}

// One placement of box and sphere, with whether they should overlap. The box is turned about z
// only, and the sphere's scale is the same on every axis.
struct PlacementCase {
    const char* name;
    engine::Vec3 boxScale;
    float boxDegrees; // about z
    engine::Vec3 sphereAt;
    float sphereScale;
    bool overlaps;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// its messages instead of the struct's raw bytes.
void PrintTo(const PlacementCase& tested, std::ostream* out) {
    *out << tested.name;
}

class SpherePlacement : public ::testing::TestWithParam<PlacementCase> {};

// A unit box trigger at the origin against a sphere of radius 0.5: world scale and rotation
// place both.
TEST_P(SpherePlacement, OverlapFollowsScaleAndRotation) {
    const PlacementCase& c = GetParam();
    test::TestWorld world;
    std::vector<std::string> lines;
    world.LoadScene("s", [&](engine::Scene& scene) {
        engine::GameObject& box = MakeBox(scene, "Box", {}, engine::Vec3::One(), true);
        box.GetTransform().SetLocalScale(c.boxScale);
        box.GetTransform().SetEulerAngles({0.0f, 0.0f, c.boxDegrees});
        // Only the box listens, so `lines` is non-empty exactly when the overlap was reported.
        box.AddComponent<test::TriggerLog>(lines);
        MakeSphere(scene, "Ball", c.sphereAt, 0.5f).GetTransform().SetLocalScale(c.sphereScale);
    });
    world.Step();
    EXPECT_EQ(!lines.empty(), c.overlaps);
}

// Unscaled, the reach along an axis is 0.5 + 0.5 = 1, which splits 0.99 from 1.01. Scaling the box
// by 3 gives 1.5 + 0.5 = 2, and scaling the sphere by 2 gives 0.5 + 1 = 1.5. Near the corner the
// gaps of 0.4 and 0.4 make a distance of 0.57, over the radius, though a test of each axis by
// itself would accept it. Turned by 45°, the corner reaches 0.71 + 0.5 = 1.21 along x, while the
// sphere at (0.75, 0.75) lies 1.06 out along a face normal, beyond 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpherePlacement,
    ::testing::Values(
        PlacementCase{"Touching", {1, 1, 1}, 0.0f, {0.99f, 0, 0}, 1.0f, true},
        PlacementCase{"Apart", {1, 1, 1}, 0.0f, {1.01f, 0, 0}, 1.0f, false},
        PlacementCase{"BoxScaled", {3, 1, 1}, 0.0f, {1.9f, 0, 0}, 1.0f, true},
        PlacementCase{"SphereScaled", {1, 1, 1}, 0.0f, {1.4f, 0, 0}, 2.0f, true},
        PlacementCase{"NearCornerOutside", {1, 1, 1}, 0.0f, {0.9f, 0.9f, 0}, 1.0f, false},
        PlacementCase{"TurnedCornerReaches", {1, 1, 1}, 45.0f, {1.15f, 0, 0}, 1.0f, true},
        PlacementCase{"TurnedFaceMisses", {1, 1, 1}, 45.0f, {0.75f, 0.75f, 0}, 1.0f, false},
        PlacementCase{"DepthCounts", {1, 1, 1}, 0.0f, {0, 0, 1.2f}, 1.0f, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& tested) {
        // The returned text becomes part of the test's name, so each case name must be unique and
        // made of letters, digits or underscores.
        return std::string(tested.param.name);
    });

// A sphere's centre offset, scaled with its object, places it: in the box or out of it.
TEST(Trigger3D, ASpheresCentreOffsetPlacesIt) {
    // The ball is scaled by 2, so its radius is 1 and its offset doubles. The first case puts the
    // centre at 2.5 - 2 = 0.5, near the box's face. The second puts it at 2, a gap of 1.5 from the
    // face at 0.5; with the offset left unscaled the centre would be at 1 and the ball would
    // wrongly overlap.
    const struct {
        const char* name;
        engine::Vec3 objectAt;
        engine::Vec3 center;
        bool overlaps;
    } cases[] = {
        {"offset into the box", {2.5f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, true},
        {"offset out of the box", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the objects and overlaps of one out of the next.
        test::TestWorld world;
        std::vector<std::string> lines;
        world.LoadScene("s", [&](engine::Scene& scene) {
            MakeBox(scene, "Box", {}, engine::Vec3::One(), true)
                .AddComponent<test::TriggerLog>(lines);
            engine::GameObject& ball = MakeSphere(scene, "Ball", c.objectAt, 0.5f);
            ball.GetTransform().SetLocalScale(2.0f);
            ball.GetComponent<engine::SphereCollider3D>()->SetCenter(c.center);
        });
        world.Step();
        EXPECT_EQ(!lines.empty(), c.overlaps);
    }
}

// Rays find the nearest collider they enter, within the distance, on the layers asked for.
TEST(Raycast3D, NearestHitOnMaskedLayers) {
    test::TestWorld world;
    engine::GameObject* nearBox = nullptr;
    engine::GameObject* farBox = nullptr;
    engine::GameObject* sphere = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        // The near box is a trigger and is still expected as a hit: rays do not skip triggers.
        nearBox = &MakeBox(scene, "Near", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 2.0f}, true);
        nearBox->SetLayer(3);
        farBox = &MakeBox(scene, "Far", {0.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 2.0f}, false);
        farBox->SetLayer(4);
        sphere = &MakeSphere(scene, "Sphere", {5.0f, 0.0f, 7.0f}, 1.0f);
        sphere->SetLayer(4);
    });
    const engine::Physics3D& physics = world.GetEngine().GetPhysics3D();
    // The direction has length 2 on purpose. Distances must still come out in world units: the
    // near face is at z = 5 - 1 = 4, so 4 is expected, not 2. The start is off centre but within
    // the boxes' half width of 2, which lets the hit point check x and y too.
    const engine::Ray forward{{0.5f, -1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}};
    engine::RaycastHit3D hit;

    ASSERT_TRUE(physics.Raycast(forward, 100.0f, engine::Physics3D::c_AllLayers, hit));
    EXPECT_EQ(hit.collider, nearBox->GetComponent<engine::BoxCollider3D>());
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_EQ(hit.point, (engine::Vec3{0.5f, -1.0f, 4.0f}));

    // The mask has one bit per layer number, so this asks for layer 4 only. The ray passes through
    // the near box on layer 3 and meets the far one at 10 - 1 = 9.
    ASSERT_TRUE(physics.Raycast(forward, 100.0f, 1u << 4, hit));
    EXPECT_EQ(hit.collider, farBox->GetComponent<engine::BoxCollider3D>());
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);

    // The nearest face is 4 away, so a limit of 3.9 falls just short of it.
    EXPECT_FALSE(physics.Raycast(forward, 3.9f, engine::Physics3D::c_AllLayers, hit));
    EXPECT_FALSE(physics.Raycast(forward, 100.0f, 1u << 5, hit));

    // At z = 7 this ray runs between the boxes, which end at 6 and begin at 9, and meets the
    // sphere's surface at x = 5 - 1 = 4.
    const engine::Ray sideways{{0.0f, 0.0f, 7.0f}, {1.0f, 0.0f, 0.0f}};
    ASSERT_TRUE(physics.Raycast(sideways, 100.0f, engine::Physics3D::c_AllLayers, hit));
    EXPECT_EQ(hit.collider, sphere->GetComponent<engine::SphereCollider3D>());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);

    // From inside the near box, the box itself is not hit; the far one is.
    const engine::Ray fromInside{{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f}};
    ASSERT_TRUE(physics.Raycast(fromInside, 100.0f, engine::Physics3D::c_AllLayers, hit));
    EXPECT_EQ(hit.collider, farBox->GetComponent<engine::BoxCollider3D>());
}

// Rays see colliders where their objects are now, turned and scaled; disabled ones not at all.
TEST(Raycast3D, FollowsTransformsAndEnabling) {
    test::TestWorld world;
    engine::GameObject* box = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        box = &MakeBox(scene, "Box", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, false);
    });
    // No step is run between the changes and the rays below, so each query has to use the
    // transform as it stands at that moment.
    const engine::Physics3D& physics = world.GetEngine().GetPhysics3D();
    const engine::Ray ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    engine::RaycastHit3D hit;

    // The half depth of 1 becomes 3, which brings the front face to 10 - 3 = 7.
    box->GetTransform().SetLocalScale({1.0f, 1.0f, 3.0f});
    ASSERT_TRUE(physics.Raycast(ray, 100.0f, engine::Physics3D::c_AllLayers, hit));
    EXPECT_FLOAT_EQ(hit.distance, 7.0f);

    box->GetTransform().SetLocalScale(1.0f);
    // Turned by 45° about y, the box points an edge at the ray. That edge is half a diagonal from
    // the centre, √2, so the hit is at about 8.586.
    box->GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    ASSERT_TRUE(physics.Raycast(ray, 100.0f, engine::Physics3D::c_AllLayers, hit));
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);

    box->GetComponent<engine::BoxCollider3D>()->SetEnabled(false);
    EXPECT_FALSE(physics.Raycast(ray, 100.0f, engine::Physics3D::c_AllLayers, hit));
    // The collider is switched on again first, so that the miss below is due to the inactive
    // object alone.
    box->GetComponent<engine::BoxCollider3D>()->SetEnabled(true);
    box->SetActive(false);
    EXPECT_FALSE(physics.Raycast(ray, 100.0f, engine::Physics3D::c_AllLayers, hit));
}

} // namespace
