#include "demos/PhysicsDemo.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <array>
#include <cmath>
#include <string>

namespace demos {

namespace {

constexpr float c_BallRadius = 0.45f;
constexpr float c_WallThickness = 0.3f;
constexpr float c_BucketWidth = 15.0f;
constexpr std::array<int, 4> c_BallLayers{9, 13, 14, 15};

// The funnel: its outlet hangs just inside the bucket, so that no ball slips out between the
// two, and upright walls above its mouth hold back the balls while it drains.
constexpr float c_OutletHalfWidth = 6.0f;
constexpr float c_MouthHalfWidth = 11.0f;
constexpr float c_OutletBelowRim = 1.0f;
constexpr float c_FunnelHeight = 6.0f; // outlet to mouth

// The grid is about as wide as the bucket: the outer columns land on the funnel.
constexpr int c_Columns = 16;
constexpr float c_Spacing = 1.0f;

// One bright colour per ball layer, so the four layers can be told apart in the pile.
constexpr std::array<unsigned, 4> c_BallColors{0xFF3B6B, 0xFFB020, 0x2FA8FF, 0x2ED47A};
constexpr unsigned c_WallColor = 0x1D2B53;
constexpr unsigned c_BackgroundColor = 0xE8F4FF;

void MakeWall(engine::Scene& scene, engine::Vec2 center, engine::Vec2 size, float degrees) {
    engine::GameObject& wall = scene.CreateObject("Wall");
    wall.GetTransform().SetPosition({center.x, center.y, 0.0f});
    wall.GetTransform().SetEulerAngles({0.0f, 0.0f, degrees});
    wall.AddComponent<engine::BoxCollider2D>(size);
    auto& shape = wall.AddComponent<engine::ShapeRenderer>();
    shape.SetBox(size);
    shape.SetColor(engine::Color::Hex(c_WallColor));
}

void MakeBall(engine::Scene& scene, engine::Vec2 position, std::size_t index) {
    engine::GameObject& ball = scene.CreateObject("Ball");
    ball.SetTag("Ball");
    ball.SetLayer(c_BallLayers[index % c_BallLayers.size()]);
    ball.GetTransform().SetPosition({position.x, position.y, 0.0f});
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>(c_BallRadius);
    auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::SpriteLibrary::Get("circle"));
    sprite.SetSize({2.0f * c_BallRadius, 2.0f * c_BallRadius});
    sprite.SetColor(engine::Color::Hex(c_BallColors[index % c_BallColors.size()]));
    sprite.SetSortingOrder(1);
}

// A perspective camera in front of the plane z = 0 that frames the whole demo, and a title.
void MakeCameraAndTitle(engine::Scene& scene, float bottom, float top, int ballCount) {
    constexpr float c_FieldOfView = 60.0f;
    const float centerY = 0.5f * (bottom + top);
    const float halfHeight = 0.5f * (top - bottom) + 2.0f;
    const float distance = halfHeight / std::tan(0.5f * c_FieldOfView * engine::c_DegToRad);
    engine::GameObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0.0f, centerY, -distance});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(c_FieldOfView);
    camera.SetFarClipPlane(2.0f * distance);
    camera.SetBackgroundColor(engine::Color::Hex(c_BackgroundColor));

    engine::GameObject& title = scene.CreateObject("Title");
    title.GetTransform().SetPosition({0.0f, top - 1.0f, 0.0f});
    auto& text = title.AddComponent<engine::TextRenderer>();
    text.SetText(std::to_string(ballCount) + " balls");
    text.SetHeight(3.0f);
    text.SetAlignment(engine::TextAlign::Center);
    text.SetColor(engine::Color::Hex(c_WallColor));
}

} // namespace

PhysicsDemoBucket GetPhysicsDemoBucket(int ballCount) {
    // A pile of these balls takes about 0.7 unit² a ball; the walls leave room above it.
    const float pileHeight = static_cast<float>(ballCount) * 0.7f / c_BucketWidth;
    return {-0.5f * c_BucketWidth, 0.5f * c_BucketWidth, 0.0f, 4.0f + pileHeight * 1.2f};
}

void BuildPhysicsDemo(engine::Scene& scene, int ballCount) {
    const PhysicsDemoBucket bucket = GetPhysicsDemoBucket(ballCount);
    const float height = bucket.top - bucket.floor;
    const float half = 0.5f * c_WallThickness;

    MakeWall(scene, {0.0f, bucket.floor - half},
             {c_BucketWidth + 2.0f * c_WallThickness, c_WallThickness}, 0.0f);
    MakeWall(scene, {bucket.left - half, bucket.floor + 0.5f * height}, {c_WallThickness, height},
             0.0f);
    MakeWall(scene, {bucket.right + half, bucket.floor + 0.5f * height}, {c_WallThickness, height},
             0.0f);

    const float outlet = bucket.top - c_OutletBelowRim;
    const float run = c_MouthHalfWidth - c_OutletHalfWidth;
    const float length = std::hypot(run, c_FunnelHeight);
    const float degrees = std::atan2(c_FunnelHeight, run) * engine::c_RadToDeg;
    const float middleX = 0.5f * (c_OutletHalfWidth + c_MouthHalfWidth);
    const float middleY = outlet + 0.5f * c_FunnelHeight;
    MakeWall(scene, {middleX, middleY}, {length, c_WallThickness}, degrees);
    MakeWall(scene, {-middleX, middleY}, {length, c_WallThickness}, -degrees);

    const float mouth = outlet + c_FunnelHeight;
    const int rows = (ballCount + c_Columns - 1) / c_Columns;
    const float hopperHeight = 4.0f + c_Spacing * static_cast<float>(rows);
    MakeWall(scene, {c_MouthHalfWidth, mouth + 0.5f * hopperHeight},
             {c_WallThickness, hopperHeight}, 0.0f);
    MakeWall(scene, {-c_MouthHalfWidth, mouth + 0.5f * hopperHeight},
             {c_WallThickness, hopperHeight}, 0.0f);

    // Every other row shifts by a quarter spacing so that the columns do not stack.
    const float firstY = mouth + 2.0f;
    const float firstX = -0.5f * c_Spacing * static_cast<float>(c_Columns - 1);
    for (int i = 0; i < ballCount; ++i) {
        const int row = i / c_Columns;
        const int column = i % c_Columns;
        const float shift = row % 2 == 0 ? 0.0f : 0.25f * c_Spacing;
        MakeBall(scene,
                 {firstX + shift + c_Spacing * static_cast<float>(column),
                  firstY + c_Spacing * static_cast<float>(row)},
                 static_cast<std::size_t>(i));
    }
    MakeCameraAndTitle(scene, bucket.floor - 1.0f,
                       firstY + c_Spacing * static_cast<float>(rows) + 3.0f, ballCount);
}

} // namespace demos
