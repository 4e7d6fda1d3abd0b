// The camera's conversions between the world and the screen, and its clipping.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using engine::Camera;
using engine::Projection;
using engine::Vec3;
using rendertest::Near;

// The level's camera: perspective, 10 units in front of the plane z = 0, on a portrait screen.
struct CameraTest : ::testing::Test {
    test::TestWorld world;
    // Both pointers refer to components created inside the scene that `world` loads, so they are
    // usable only while that scene and its objects exist.
    Camera* camera = nullptr;
    Camera* second = nullptr;

    CameraTest() {
        // The pixel numbers in the tests follow from this size: the centre is (270, 480) and the
        // top right corner is (540, 960).
        world.GetEngine().GetScreen().SetSize(540, 960);
        world.LoadScene("level", [this](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("camera");
            // Unrotated, the camera looks along +z, so a world point's screen z is its world z
            // plus 10. The x and y offsets make a conversion that ignores the camera's position
            // fail.
            eye.GetTransform().SetPosition({2, 3, -10});
            camera = &eye.AddComponent<Camera>();
            camera->SetFieldOfView(60.0f);
            // Created after `camera`, so it can become the main camera only when the first one
            // drops out.
            second = &scene.CreateObject("second").AddComponent<Camera>();
        });
    }
};

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    const struct {
        Projection projection;
        Vec3 euler;
        Vec3 world;
    } cases[] = {
        {Projection::Perspective, {0, 0, 0}, {2, 3, 0}},
        {Projection::Perspective, {0, 0, 0}, {-4, 11, 0}},
        {Projection::Perspective, {0, 0, 0}, {5, -2, 30}},
        {Projection::Perspective, {0, 0, 30}, {1, 7, 0}},
        {Projection::Perspective, {10, -20, 0}, {3, 1, 4}},
        {Projection::Orthographic, {0, 0, 0}, {-3, 8, 0}},
        {Projection::Orthographic, {0, 0, 45}, {6, -1, 12}},
    };
    for (const auto& c : cases) {
        // Both projection and rotation are set in every case, because the camera keeps what the
        // previous case left.
        camera->SetProjection(c.projection);
        camera->GetTransform().SetEulerAngles(c.euler);
        const Vec3 screen = camera->WorldToScreenPoint(c.world);
        // The way back works because the screen point carries its distance in z; x and y alone
        // would describe a whole line of world points.
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), c.world, 1e-3f))
            << "through " << rendertest::Text(screen);
    }
}

TEST_F(CameraTest, KnownPointsLandWhereTheFrustumSaysTheyDo) {
    // The point straight ahead is the centre of the screen, 10 units away.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({2, 3, 0}), {270, 480, 10}, 1e-2f));
    // The top right corner of the screen sees the frustum's corner at that distance.
    const float halfHeight = 10.0f * std::tan(30.0f * engine::c_DegToRad);
    // With the 60 degree vertical field, halfHeight is 10 * tan(30°), about 5.77, and halfWidth is
    // 5.77 * 0.5625, about 3.25. The corner is therefore near (5.25, 8.77, 0).
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({2 + halfWidth, 3 + halfHeight, 0}), {540, 960, 10},
                     1e-2f));
    // The 10 is a distance from the camera, not a world z: -10 + 10 gives the plane z = 0. Screen
    // y grows upwards, so (0, 0) is the bottom left.
    EXPECT_TRUE(
        Near(camera->ScreenToWorldPoint({0, 0, 10}), {2 - halfWidth, 3 - halfHeight, 0}, 1e-3f));

    // Orthographic: the half height is what shows above the centre, at any distance.
    camera->SetProjection(Projection::Orthographic);
    camera->SetOrthographicSize(8.0f);
    // The point is 11 - 3 = 8 units above the camera, exactly the orthographic size, so it lands
    // on the top edge; its distance is 25 + 10 = 35.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({2, 11, 25}), {270, 960, 35}, 1e-2f));
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndHitTheLevelUnderThePointer) {
    // Solves origin.z + t * direction.z = 0, so the ray must not run parallel to the plane z = 0.
    auto hitZ0 = [](const engine::Ray& ray) {
        const float t = -ray.origin.z / ray.direction.z;
        return ray.origin + ray.direction * t;
    };
    const engine::Ray centre = camera->ScreenPointToRay({270, 480});
    EXPECT_TRUE(Near(centre.direction, {0, 0, 1}));
    EXPECT_NEAR(centre.origin.z, -10.0f + camera->GetNearClipPlane(), 1e-4f);
    EXPECT_TRUE(Near(hitZ0(centre), {2, 3, 0}));

    const engine::Vec2 pointer{100, 700};
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(camera->WorldToScreenPoint(hitZ0(ray)), {100, 700, 10}, 1e-2f));

    camera->SetProjection(Projection::Orthographic);
    const engine::Ray straight = camera->ScreenPointToRay(pointer);
    // Orthographic rays are parallel: an off-centre pointer moves the origin and leaves the
    // direction alone.
    EXPECT_TRUE(Near(straight.direction, {0, 0, 1}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint(hitZ0(straight)), {100, 700, 10}, 1e-2f));
}

TEST_F(CameraTest, ClipSpaceSpansTheNearAndFarPlanes) {
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(50.0f);
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        camera->SetProjection(projection);
        const engine::Mat4 viewProjection = camera->GetViewProjectionMatrix();
        // The planes lie at world z -10 + 1 = -9 and -10 + 50 = 40. Perspective depth is not
        // linear between them: at z = 39 it is already about 0.9992, against about 0.959 for
        // orthographic, so the comparison with 1 has little room.
        auto depth = [&](float z) { return viewProjection.TransformPoint({2, 3, z}).z; };
        EXPECT_NEAR(depth(-9.0f), -1.0f, 1e-4f);
        EXPECT_NEAR(depth(40.0f), 1.0f, 1e-4f);
        EXPECT_LT(depth(39.0f), 1.0f);  // drawn
        EXPECT_GT(depth(41.0f), 1.0f);  // beyond the far plane: clipped
        EXPECT_LT(depth(-9.5f), -1.0f); // nearer than the near plane: clipped
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveOne) {
    EXPECT_EQ(Camera::GetMain(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), second);
    // This switches off the whole object, where the step before disabled only the component;
    // either must take a camera out of the choice.
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::GetMain(), camera);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    const engine::Vec3 corner{2 + 1.0f, 3 + 1.0f, 0};
    // At distance 10 one unit covers 480 / 5.77, about 83.1 pixels, so the point goes from about
    // (353.1, 563.1) to (623.1, 563.1).
    const engine::Vec3 before = camera->WorldToScreenPoint(corner);
    world.GetEngine().GetScreen().SetSize(1080, 960);
    const engine::Vec3 after = camera->WorldToScreenPoint(corner);
    // Same height, twice the width: the point keeps its height and its distance from the
    // centre in pixels.
    EXPECT_NEAR(after.y, before.y, 1e-2f);
    EXPECT_NEAR(after.x - 540.0f, before.x - 270.0f, 1e-2f);
}

// The matrices kept between calls are made again after any change they depend on: each case
// changes one thing after a first call, and the next call must agree with freshly made
// matrices to the bit.
TEST_F(CameraTest, KeptMatricesFollowEveryChange) {
    engine::GameObject& rig = camera->GetGameObject().GetScene().CreateObject("rig");
    // Parented before the loop, so that the "parent moved" case changes nothing but the parent's
    // position.
    camera->GetTransform().SetParent(&rig.GetTransform());
    const struct {
        const char* change;
        // The changes add up from case to case, so order matters: the field of view is changed
        // while the camera is still perspective, and the orthographic size after the switch.
        std::function<void()> apply;
    } cases[] = {
        {"moved",
         [this] {
             camera->GetTransform().SetPosition({1, 4, -12});
         }},
        {"turned", [this] { camera->GetTransform().SetRotation(engine::Quat::AngleZ(20.0f)); }},
        {"parent moved",
         [&rig] {
             rig.GetTransform().SetPosition({0, 2, 0});
         }},
        {"field of view", [this] { camera->SetFieldOfView(40.0f); }},
        {"orthographic", [this] { camera->SetProjection(Projection::Orthographic); }},
        {"orthographic size", [this] { camera->SetOrthographicSize(7.0f); }},
        {"near plane", [this] { camera->SetNearClipPlane(1.0f); }},
        {"far plane", [this] { camera->SetFarClipPlane(50.0f); }},
        {"screen resized", [this] { world.GetEngine().GetScreen().SetSize(700, 900); }},
    };
    const Vec3 point{3, 5, 2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        (void)camera->WorldToScreenPoint(point);
        // The call before this one has made the matrices for the current state, so a missed change
        // would show as stale results below.
        const unsigned revision = camera->GetMatrixRevision();
        // Asking again with nothing changed must not advance the revision.
        EXPECT_EQ(camera->GetMatrixRevision(), revision);
        c.apply();
        EXPECT_NE(camera->GetMatrixRevision(), revision);
        const Vec3 ndc = camera->GetProjectionMatrix().TransformPoint(
            camera->GetViewMatrix().TransformPoint(point));
        const engine::Screen& screen = world.GetEngine().GetScreen();
        const Vec3 screenPoint = camera->WorldToScreenPoint(point);
        // Maps -1..1 to 0..width, so 0 gives 350 on a 700 pixel screen. The comparison is exact:
        // an equivalent formula with another order of operations may round differently and fail.
        EXPECT_EQ(screenPoint.x, (ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.GetWidth()));
        EXPECT_EQ(screenPoint.y, (ndc.y + 1.0f) * 0.5f * static_cast<float>(screen.GetHeight()));
        // Screen z is the view-space distance, not the projected depth.
        EXPECT_EQ(screenPoint.z, camera->GetViewMatrix().TransformPoint(point).z);
    }
}

} // namespace
