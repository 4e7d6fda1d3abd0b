/*
 * Submits capsules under various parent and local scales and measures the resulting triangle fan
 * in world space. Each case in the table gives sizes and scales together with the world length and
 * thickness they should produce, and one loop checks the outline distance, extents, colour,
 * winding and area of the mesh against them. Vertex 0 is read as the fan's centre and the later
 * ones as the outline in order, so a change of vertex layout in the renderer needs a matching
 * change here. A second test covers zero thickness.
 */
#include "game/balls/CapsuleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec3;

// Distance from p to the segment [a, b].
float ToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float length2 = Vec3::Dot(ab, ab);
    // A disc has a == b, so the squared length is 0; t then stays 0 and the result is the plain
    // distance to a, without a division by zero.
    const float t = length2 > 0.0f ? std::clamp(Vec3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

TEST(CapsuleRenderer, DrawsAStadiumWhoseEndsStayRoundWhateverTheScale) {
    // World length is size.x times both x scales, but no less than the thickness. The blade gives
    // 1 x 4 = 4 by 1 x 0.3 = 0.3; the last case gives 1 x 0.2 = 0.2, less than its 0.6 thickness,
    // so it is raised to 0.6.
    const struct {
        const char* name;
        Vec3 parentScale;
        Vec3 scale;
        engine::Vec2 size;
        float angle;
        float length; // in the world, end to end
        float thickness;
    } cases[] = {
        {"a blade stretched by its scale",
         Vec3::One(),
         {4.0f, 0.3f, 1.0f},
         {1, 1},
         30.0f,
         4.0f,
         0.3f},
        {"sized in its own units", Vec3::One(), Vec3::One(), {2.0f, 0.5f}, -100.0f, 2.0f, 0.5f},
        {"a cap on a stretched segment is a disc",
         {1.3f, 1.0f, 1.0f},
         Vec3::One(),
         {0.0f, 0.3f},
         0.0f,
         0.3f,
         0.3f},
        {"shorter than thick: a disc",
         Vec3::One(),
         {0.2f, 1.0f, 1.0f},
         {1.0f, 0.6f},
         45.0f,
         0.6f,
         0.6f},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        world.LoadScene("s", [](engine::Scene&) {});
        engine::GameObject& parent = engine::GameObject::Create("Parent");
        parent.GetTransform().SetLocalScale(c.parentScale);
        parent.GetTransform().SetPosition({1.0f, -2.0f, 0.0f});
        engine::GameObject& object = engine::GameObject::Create("Bar", &parent.GetTransform());
        object.GetTransform().SetLocalScale(c.scale);
        object.GetTransform().SetEulerAngles({0.0f, 0.0f, c.angle});
        auto& bar = object.AddComponent<CapsuleRenderer>();
        bar.SetSize(c.size);
        bar.SetColor(engine::Color::Hex(0x336699));

        engine::DrawList list;
        bar.Submit(list);
        ASSERT_EQ(list.GetBatches().size(), 1u) << c.name;
        const auto& vertices = list.GetBatches()[0].vertices;
        ASSERT_GT(vertices.size(), 20u) << c.name;

        const Vec3 centre{1.0f, -2.0f, 0.0f};
        const float radians = c.angle * engine::c_DegToRad;
        const Vec3 along{std::cos(radians), std::sin(radians), 0.0f};
        const Vec3 across{-along.y, along.x, 0.0f};
        // Half the distance between the centres of the round ends: (4 - 0.3) / 2 = 1.85 for the
        // blade and 0 for the discs, where a and b meet.
        const float half = (c.length - c.thickness) / 2.0f;
        const Vec3 a = centre - along * half;
        const Vec3 b = centre + along * half;
        const float radius = c.thickness / 2.0f;
        EXPECT_NEAR((vertices[0].position - centre).Length(), 0.0f, 1e-5f) << c.name;
        float reach = 0.0f;
        float width = 0.0f;
        float area = 0.0f;
        for (std::size_t i = 1; i < vertices.size(); ++i) {
            const Vec3 p = vertices[i].position;
            EXPECT_NEAR(ToSegment(p, a, b), radius, 1e-4f) << c.name << " outline point " << i;
            // The distance check alone would accept an outline covering part of the shape; the
            // largest extents prove that it gets to both the tips and the sides.
            reach = std::max(reach, std::abs(Vec3::Dot(p - centre, along)));
            width = std::max(width, std::abs(Vec3::Dot(p - centre, across)));
            EXPECT_EQ(vertices[i].color, engine::Color::Hex(0x336699)) << c.name;
            if (i + 1 < vertices.size()) {
                // Fan triangles, counter-clockwise, adding up to the shape's area.
                const Vec3 e1 = p - centre;
                const Vec3 e2 = vertices[i + 1].position - centre;
                const float triangle = 0.5f * (e1.x * e2.y - e1.y * e2.x);
                // The small negative tolerance lets degenerate triangles through, while a
                // clockwise one of visible size fails.
                EXPECT_GE(triangle, -1e-6f) << c.name << " triangle " << i;
                area += triangle;
            }
        }
        EXPECT_NEAR(reach, c.length / 2.0f, 1e-4f) << c.name;
        EXPECT_NEAR(width, c.thickness / 2.0f, 1e-4f) << c.name;
        // The straight part and the two half discs, each a fan of c_EndSegments slices.
        const float slices = static_cast<float>(CapsuleRenderer::c_EndSegments);
        // Each end slice has area r² sin(pi / slices) / 2, and two ends of that many slices double
        // it. The total comes out right only if the outline closes on itself, as the loop adds no
        // triangle from the last point back to the first.
        const float stadium =
            2.0f * half * c.thickness + slices * radius * radius * std::sin(engine::c_Pi / slices);
        EXPECT_NEAR(area, stadium, 1e-4f * stadium) << c.name;
    }
}

TEST(CapsuleRenderer, NoThicknessDrawsNothing) {
    test::TestWorld world;
    world.LoadScene("s", [](engine::Scene&) {});
    engine::GameObject& object = engine::GameObject::Create("Bar");
    // A y scale of 0 makes the thickness 0 whatever the size, and then not even an empty batch may
    // be added.
    object.GetTransform().SetLocalScale({3.0f, 0.0f, 1.0f});
    engine::DrawList list;
    object.AddComponent<CapsuleRenderer>().Submit(list);
    EXPECT_TRUE(list.GetBatches().empty());
}

} // namespace
