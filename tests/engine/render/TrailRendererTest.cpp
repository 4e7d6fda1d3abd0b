// Trails: the positions they keep over time, and the narrowing, fading strip drawn from them.
#include "engine/render/TrailRenderer.h"

#include "RenderTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::TrailRenderer;
using engine::Vec3;
using rendertest::Near;

// Moves its object along +x at a steady speed (units per second of game time).
class Mover : public engine::Behaviour {
public:
    float speed = 6.0f;

protected:
    void OnUpdate() override {
        const float dt = engine::Engine::Get().GetTime().GetDeltaTime();
        GetTransform().SetPosition(GetTransform().GetPosition() + Vec3{speed * dt, 0, 0});
    }
};

struct TrailTest : rendertest::RenderWorld {
    TrailRenderer* trail = nullptr;
    Mover* mover = nullptr;

    TrailTest() {
        Load([this](engine::Scene& scene) {
            engine::GameObject& ball = scene.CreateObject("ball");
            mover = &ball.AddComponent<Mover>();
            trail = &ball.AddComponent<TrailRenderer>();
            trail->SetLifetime(0.5f);
            trail->SetWidths(0.4f, 0.1f);
            trail->SetColors(Color::Hex(0xFF8000), {0, 0, 1, 0});
            trail->SetMinVertexDistance(0.05f);
        });
    }
};

TEST_F(TrailTest, KeepsThePositionsOfItsLifetime) {
    world.Step(60); // one second at 6 units a second, 0.1 a frame
    const auto points = trail->GetPoints();
    // Points older than half a second are gone: about 30 frames' worth remain.
    ASSERT_GE(points.size(), 30u);
    ASSERT_LE(points.size(), 31u);
    const float now = world.GetTime().GetTime();
    for (const auto& point : points) {
        EXPECT_LE(now - point.time, 0.5f + 1e-4f);
    }
    EXPECT_TRUE(Near(points.back().position, trail->GetTransform().GetPosition()));
    EXPECT_NEAR(points.back().position.x - points.front().position.x, 3.0f, 0.11f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].position.x, points[i - 1].position.x);
    }
}

TEST_F(TrailTest, StandingStillAddsNoPointsAndTheOldOnesRunOut) {
    world.Step(10);
    mover->speed = 0.0f;
    world.Step(5);
    const std::size_t moving = trail->GetPoints().size();
    world.Step(5);
    EXPECT_EQ(trail->GetPoints().size(), moving);
    world.StepSeconds(0.6);
    EXPECT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_EQ(Frame().GetTriangleCount(), 0u); // a single point draws nothing

    // Small moves below the minimum distance add nothing either.
    mover->speed = 0.6f; // 0.01 a frame
    world.Step(3);
    EXPECT_EQ(trail->GetPoints().size(), 1u);
}

TEST_F(TrailTest, StripNarrowsAndFadesFromTheObjectToTheOldestPoint) {
    world.Step(60);
    const auto& list = render.GetDrawList();
    ASSERT_EQ(list.GetBatches().size(), 1u);
    const auto& vertices = list.GetBatches()[0].vertices;
    ASSERT_EQ(vertices.size(), 2 * trail->GetPoints().size());
    EXPECT_EQ(list.GetTriangleCount(), vertices.size() - 2);

    auto width = [&](std::size_t pair) {
        return (vertices[2 * pair + 1].position - vertices[2 * pair].position).Length();
    };
    const std::size_t head = vertices.size() / 2 - 1;
    EXPECT_NEAR(width(head), 0.4f, 1e-4f);
    EXPECT_TRUE(rendertest::SameColor(vertices[2 * head].color, Color::Hex(0xFF8000)));
    // The oldest point is about a lifetime old: nearly the end width and colour.
    EXPECT_NEAR(width(0), 0.1f, 0.02f);
    EXPECT_LT(vertices[0].color.a, 0.05f);
    EXPECT_GT(vertices[0].color.b, 0.9f);
    for (std::size_t pair = 1; pair <= head; ++pair) {
        EXPECT_GE(width(pair), width(pair - 1) - 1e-5f);
    }
    // The ribbon lies across the path (+x): its two edges differ in y only.
    EXPECT_NEAR(vertices[2 * head].position.x, vertices[2 * head + 1].position.x, 1e-5f);
}

// Each pair of the strip is centred on its point, oldest first, and lies across the path
// around it (its two neighbours; one at the ends), here down a column and round a corner.
TEST_F(TrailTest, EachPairLiesAcrossThePathAtItsPoint) {
    mover->speed = 0.0f;
    const Vec3 path[] = {{1, 0, 0}, {1, -1, 0}, {1, -2, 0}, {2, -2, 0}, {3, -2, 0}};
    for (const Vec3 at : path) {
        trail->GetTransform().SetPosition(at);
        world.Step();
    }
    const auto points = trail->GetPoints();
    ASSERT_EQ(points.size(), std::size(path));
    ASSERT_EQ(render.GetDrawList().GetBatches().size(), 1u);
    const auto& vertices = render.GetDrawList().GetBatches()[0].vertices;
    ASSERT_EQ(vertices.size(), 2 * points.size()) << "the head sits on the newest point";
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 left = vertices[2 * i].position;
        const Vec3 right = vertices[2 * i + 1].position;
        EXPECT_TRUE(Near((left + right) * 0.5f, path[i]));
        const Vec3 along = path[std::min(i + 1, points.size() - 1)] - path[i > 0 ? i - 1 : 0];
        EXPECT_NEAR(Vec3::Dot(right - left, along), 0.0f, 1e-5f);
        EXPECT_GT((right - left).Length(), 0.0f);
    }
}

TEST_F(TrailTest, ClearingStartsAgainFromWhereTheObjectIs) {
    world.Step(30);
    ASSERT_GT(trail->GetPoints().size(), 10u);
    trail->Clear();
    EXPECT_TRUE(trail->GetPoints().empty());
    // Teleported, as a pooled ball back at the top: no streak from the old place.
    trail->GetTransform().SetPosition({-50, 20, 0});
    mover->speed = 0.0f;
    world.Step();
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_TRUE(Near(trail->GetPoints()[0].position, {-50, 20, 0}));
    EXPECT_EQ(render.GetDrawList().GetTriangleCount(), 0u);

    // Switching the object off and on clears too.
    mover->speed = 6.0f;
    world.Step(10);
    trail->GetGameObject().SetActive(false);
    trail->GetGameObject().SetActive(true);
    EXPECT_TRUE(trail->GetPoints().empty());
}

TEST_F(TrailTest, TintAndMaterialMultiplyTheTrailColours) {
    trail->SetColor({1, 1, 1, 0.5f});
    trail->SetMaterial(std::make_shared<engine::Material>(Color::Hex(0x00FF00)));
    world.Step(10);
    const auto vertices = rendertest::AllVertices(render.GetDrawList());
    ASSERT_FALSE(vertices.empty());
    // Orange × green × half alpha at the head.
    EXPECT_TRUE(rendertest::SameColor(vertices.back().color, {0, 128.0f / 255.0f, 0, 0.5f}, 1e-3f));
}

// A trail that gets longer over its lifetime takes the memory for it with its first point, not
// again on every new length: a pour of pooled balls then allocates nothing for trails.
TEST_F(TrailTest, ATrailGrowingToItsLifetimeAllocatesOnlyForItsFirstPoint) {
    // A first trail grows the draw list to a whole strip; a fresh one like it then shows the
    // trail's own memory alone.
    world.Step(40);
    trail->SetEnabled(false);
    TrailRenderer& fresh = trail->GetGameObject().AddComponent<TrailRenderer>();
    fresh.SetLifetime(trail->GetLifetime());
    fresh.SetMinVertexDistance(trail->GetMinVertexDistance());
    world.Step();
    ASSERT_EQ(fresh.GetPoints().size(), 1u);
    std::size_t allocations = 0;
    for (int i = 0; i < 40; ++i) {
        const std::size_t before = test::AllocationCount();
        world.Step();
        allocations += test::AllocationCount() - before;
    }
    EXPECT_GE(fresh.GetPoints().size(), 30u); // half a second of frames
    EXPECT_EQ(allocations, 0u);
}

// Frames that build no draw list (a headless run) keep no trail: its points would be kept for
// nobody. Drawn again, the trail starts from where its object is.
TEST_F(TrailTest, KeepsNoPointsWhileNothingIsDrawn) {
    world.Step(10);
    ASSERT_FALSE(trail->GetPoints().empty());
    render.SetBuildWithoutBackend(false);
    world.Step();
    EXPECT_TRUE(trail->GetPoints().empty());
    world.Step(10);
    EXPECT_TRUE(trail->GetPoints().empty());

    render.SetBuildWithoutBackend(true);
    world.Step();
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_TRUE(Near(trail->GetPoints().front().position, trail->GetTransform().GetPosition()));
}

} // namespace
