// What the world renderers put in the frame's DrawList: where, in which colour, in which order.
#include "RenderTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::Color;
using engine::DrawSpace;
using engine::GameObject;
using engine::ShapeRenderer;
using engine::Vec3;
using rendertest::Near;
using rendertest::SameColor;

using RendererTest = rendertest::RenderWorld;

// Leaves the shape at the renderer's default, which is a box of four vertices and two triangles,
// so callers can count quads. Several tests keep the returned reference's address after loading
// and call SetCircle, SetLine or SetPolygon on it to turn the box into something else.
ShapeRenderer& AddBox(engine::Scene& scene, Color color, int order = 0) {
    ShapeRenderer& box = scene.CreateObject("box").AddComponent<ShapeRenderer>();
    box.SetColor(color);
    box.SetSortingOrder(order);
    return box;
}

// The colour of each quad of the first batch, in draw order.
std::vector<Color> QuadColors(const engine::DrawList& list) {
    std::vector<Color> colors;
    const auto vertices = rendertest::AllVertices(list);
    // Boxes and sprites each add four vertices, so indices 0, 4, 8 and so on are the first corners
    // of successive quads. This stride holds only while the list contains nothing but quads: a
    // circle or a five-cornered polygon would shift every later read.
    for (std::size_t i = 0; i < vertices.size(); i += 4) {
        colors.push_back(vertices[i].color);
    }
    return colors;
}

TEST_F(RendererTest, BoxCornersFollowTheWorldPoseThroughTheParent) {
    ShapeRenderer* box = nullptr;
    Load([&](engine::Scene& scene) {
        // The parent turns the child a quarter turn and doubles it; the child halves its own y.
        GameObject& parent = scene.CreateObject("parent");
        parent.GetTransform().SetLocalPosition({1, 2, 0});
        parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
        parent.GetTransform().SetLocalScale(2.0f);
        GameObject& child = scene.CreateObject("child", &parent.GetTransform());
        // The parent doubles (0, -1) to (0, -2), its quarter turn maps that to (2, 0), and its
        // position (1, 2) brings the centre to (3, 2).
        child.GetTransform().SetLocalPosition({0, -1, 0});
        // With the parent's scale of 2, half the width is 0.5 * 1 * 2 = 1 and half the height is
        // 0.5 * 0.5 * 2 = 0.5. After the turn the width runs up world y and the height along
        // negative x, so local corner (-0.5, -0.5) lands at (3 + 0.5, 2 - 1) = (3.5, 1).
        child.GetTransform().SetLocalScale({1, 0.5f, 1});
        box = &child.AddComponent<ShapeRenderer>();
        box->SetBox({1.0f, 1.0f});
    });
    const auto& list = Frame();
    ASSERT_EQ(list.GetBatches().size(), 1u);
    const engine::DrawBatch& batch = list.GetBatches()[0];
    EXPECT_EQ(batch.space, DrawSpace::World);
    // A shape has no picture of its own, yet it is expected to use the sprite atlas, with every
    // corner at the atlas's white point as checked below.
    EXPECT_EQ(batch.texture, engine::SpriteLibrary::GetAtlas());
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.indices.size(), 6u);
    // World centre (3, 2); local x (2 units wide) now runs along world y.
    EXPECT_TRUE(Near(batch.vertices[0].position, {3.5f, 1.0f, 0}));
    EXPECT_TRUE(Near(batch.vertices[1].position, {3.5f, 3.0f, 0}));
    EXPECT_TRUE(Near(batch.vertices[2].position, {2.5f, 3.0f, 0}));
    EXPECT_TRUE(Near(batch.vertices[3].position, {2.5f, 1.0f, 0}));
    for (const auto& vertex : batch.vertices) {
        EXPECT_EQ(vertex.uv, engine::SpriteLibrary::GetWhiteUv());
    }
}

// The three shapes take sorting orders 0, 1 and 2, which fixes where each one's vertices start in
// the joined list. The index arithmetic below depends on that order.
TEST_F(RendererTest, EachShapeCoversItsOutline) {
    ShapeRenderer* circle = nullptr;
    ShapeRenderer* line = nullptr;
    ShapeRenderer* polygon = nullptr;
    Load([&](engine::Scene& scene) {
        circle = &AddBox(scene, Color::Hex(0xFF0000), 0);
        circle->GetTransform().SetPosition({-2, 0, 0});
        circle->SetCircle(1.5f);
        line = &AddBox(scene, Color::Hex(0x00FF00), 1);
        line->SetLine({0, 0}, {4, 0}, 0.5f);
        polygon = &AddBox(scene, Color::Hex(0x0000FF), 2);
        polygon->SetPolygon({{0, 0}, {2, 0}, {2, 2}, {1, 3}, {0, 2}});
    });
    // This is a copy of the vertices, so it stays usable when the last check builds another frame.
    const auto vertices = rendertest::AllVertices(Frame());
    // A circle gives its centre plus one more rim point than it has segments, hence the + 2. The
    // line adds 4 corners and the polygon 5.
    ASSERT_EQ(vertices.size(), (ShapeRenderer::c_CircleSegments + 2) + 4u + 5u);

    // The circle: its centre, then rim points all at the radius.
    EXPECT_TRUE(Near(vertices[0].position, {-2, 0, 0}));
    // Index 0 is the centre, so the rim runs from 1 up to and including c_CircleSegments + 1.
    for (int i = 1; i <= ShapeRenderer::c_CircleSegments + 1; ++i) {
        EXPECT_NEAR((vertices[static_cast<std::size_t>(i)].position - Vec3{-2, 0, 0}).Length(),
                    1.5f, 1e-4f);
    }
    // The line: a 0.5-wide band around the x axis, square ends at its points.
    const std::size_t l = ShapeRenderer::c_CircleSegments + 2;
    // Half of the 0.5 width lies on each side of the axis, giving y from -0.25 to 0.25, while x
    // stops exactly at 0 and 4 with no cap beyond the end points.
    EXPECT_TRUE(Near(vertices[l + 0].position, {0, -0.25f, 0}));
    EXPECT_TRUE(Near(vertices[l + 1].position, {4, -0.25f, 0}));
    EXPECT_TRUE(Near(vertices[l + 2].position, {4, 0.25f, 0}));
    EXPECT_TRUE(Near(vertices[l + 3].position, {0, 0.25f, 0}));
    // The polygon: its corners in order.
    EXPECT_TRUE(Near(vertices[l + 4 + 3].position, {1, 3, 0}));
    // One triangle per circle segment, two for the line, and three for the polygon, since a fan
    // over five corners needs 5 - 2 triangles.
    EXPECT_EQ(Frame().GetTriangleCount(),
              static_cast<std::size_t>(ShapeRenderer::c_CircleSegments) + 2u + 3u);
}

TEST_F(RendererTest, DrawOrderIsSortingOrderThenCreationOrder) {
    const Color a = Color::Hex(0xAA0000), b = Color::Hex(0x00BB00), c = Color::Hex(0x0000CC),
                d = Color::Hex(0xDDDD00);
    // The creation order a, b, c, d deliberately differs from the sorted one. Orders 5, -1, 5, 0
    // give b, d, then a before c, because the two at 5 keep the order they were created in.
    Load([&](engine::Scene& scene) {
        AddBox(scene, a, 5);
        AddBox(scene, b, -1);
        AddBox(scene, c, 5);
        AddBox(scene, d, 0);
    });
    const auto colors = QuadColors(Frame());
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[0], b);
    EXPECT_EQ(colors[1], d);
    EXPECT_EQ(colors[2], a);
    EXPECT_EQ(colors[3], c);
}

// Covers four separate reasons for not drawing: a disabled component, an inactive object, an
// inactive parent and an object already marked for destruction. Each hidden renderer has its own
// colour, so the one that remains can be told apart.
TEST_F(RendererTest, OnlyActiveEnabledLivingRenderersDraw) {
    const Color shown = Color::Hex(0x112233);
    ShapeRenderer* disabled = nullptr;
    GameObject* hiddenParent = nullptr;
    GameObject* doomed = nullptr;
    Load([&](engine::Scene& scene) {
        AddBox(scene, shown);
        disabled = &AddBox(scene, Color::Hex(0xFF0000));
        disabled->SetEnabled(false);
        ShapeRenderer& inactive = AddBox(scene, Color::Hex(0x00FF00));
        inactive.GetGameObject().SetActive(false);
        hiddenParent = &scene.CreateObject("hidden");
        hiddenParent->SetActive(false);
        // The child itself is never deactivated; only its parent's state keeps it from being
        // drawn.
        scene.CreateObject("child", &hiddenParent->GetTransform())
            .AddComponent<ShapeRenderer>()
            .SetColor(Color::Hex(0x0000FF));
        doomed = &AddBox(scene, Color::Hex(0xFF00FF)).GetGameObject();
    });
    world.Step();
    // Destroyed objects go at the end of the frame, but are not drawn in it.
    engine::Destroy(*doomed);
    // Render is called directly because Frame would step the world first, and the doomed object
    // would then no longer be waiting for destruction when the list is checked.
    render.Render();
    ASSERT_EQ(QuadColors(render.GetDrawList()).size(), 1u);
    EXPECT_EQ(QuadColors(render.GetDrawList())[0], shown);

    // Two of the hidden renderers come back and join the shown one, making three. The inactive box
    // was not reactivated and the doomed one is destroyed, so neither counts.
    disabled->SetEnabled(true);
    hiddenParent->SetActive(true);
    EXPECT_EQ(QuadColors(Frame()).size(), 3u);
}

// The drawn colour is the renderer's own tint multiplied by its material's colour. Changing the
// shared material must therefore reach both shapes and the sprite without a setter being called on
// any of them.
TEST_F(RendererTest, SharedMaterialRecoloursEveryUserInTheNextFrame) {
    auto theme = std::make_shared<engine::Material>(Color::Hex(0x808080));
    ShapeRenderer* plain = nullptr;
    Load([&](engine::Scene& scene) {
        AddBox(scene, Color::Hex(0xFFFFFF)).SetMaterial(theme);
        AddBox(scene, Color{1.0f, 1.0f, 1.0f, 0.5f}).SetMaterial(theme);
        plain = &AddBox(scene, Color::Hex(0x00FF00));
        // A separate material that is not changed later: green times white stays green, which
        // shows that the recolouring reaches only the users of the shared one.
        plain->SetMaterial(std::make_shared<engine::Material>(Color::Hex(0xFFFFFF)));
        engine::SpriteRenderer& sprite =
            scene.CreateObject("sprite").AddComponent<engine::SpriteRenderer>();
        sprite.SetMaterial(theme);
    });
    // Draws once with the grey material so that any colour kept from this frame would show up as
    // stale in the next one.
    Frame();
    theme->SetColor(Color::Hex(0xFF0000));
    const auto colors = QuadColors(Frame());
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_TRUE(SameColor(colors[0], {1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(colors[1], {1, 0, 0, 0.5f})); // its own tint still applies
    EXPECT_TRUE(SameColor(colors[2], Color::Hex(0x00FF00)));
    EXPECT_TRUE(SameColor(colors[3], {1, 0, 0, 1}));
}

TEST_F(RendererTest, SpriteShowsItsRegionAtItsSizeAndTint) {
    const engine::Sprite& coin = engine::SpriteLibrary::Get("coin");
    Load([&](engine::Scene& scene) {
        GameObject& object = scene.CreateObject("coin");
        // The drawn size is 0.5 * 3 by 1 * 3, or 1.5 by 3. Centred on (1, 1), it spans x from 1 -
        // 0.75 = 0.25 to 1.75 and y from 1 - 1.5 = -0.5 to 2.5.
        object.GetTransform().SetPosition({1, 1, 0});
        object.GetTransform().SetLocalScale(3.0f);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(coin);
        sprite.SetSize({0.5f, 1.0f});
        sprite.SetColor(Color::Hex(0xFFCC00));
    });
    const auto& list = Frame();
    ASSERT_EQ(list.GetBatches().size(), 1u);
    const auto& batch = list.GetBatches()[0];
    EXPECT_EQ(batch.texture, coin.texture);
    ASSERT_EQ(batch.vertices.size(), 4u);
    // Counter-clockwise from the bottom left.
    EXPECT_TRUE(Near(batch.vertices[0].position, {0.25f, -0.5f, 0}));
    EXPECT_TRUE(Near(batch.vertices[1].position, {1.75f, -0.5f, 0}));
    EXPECT_TRUE(Near(batch.vertices[2].position, {1.75f, 2.5f, 0}));
    EXPECT_TRUE(Near(batch.vertices[3].position, {0.25f, 2.5f, 0}));
    // The lowest texture coordinates belong to the bottom left corner and the highest to the top
    // right. Swapping the y values here would mean a sprite drawn upside down.
    EXPECT_EQ(batch.vertices[0].uv, coin.uvMin);
    EXPECT_EQ(batch.vertices[1].uv, (engine::Vec2{coin.uvMax.x, coin.uvMin.y}));
    EXPECT_EQ(batch.vertices[2].uv, coin.uvMax);
    EXPECT_EQ(batch.vertices[3].uv, (engine::Vec2{coin.uvMin.x, coin.uvMax.y}));
    EXPECT_EQ(batch.vertices[1].color, Color::Hex(0xFFCC00));
}

// A renderer changed after its first frame must draw what one set that way from the start
// draws: its kept local geometry follows every setter.
TEST_F(RendererTest, AShapeOrSpriteChangedAfterItsFirstFrameDrawsTheNewOne) {
    using Setup = std::function<engine::Renderer&(GameObject&)>;
    using Change = std::function<void(engine::Renderer&)>;
    // Wraps a plain setter into a Setup that adds the component and then applies it. The inner
    // lambda captures the setter by value because it is stored in the case table and runs long
    // after this call's argument is gone.
    auto shape = [](const std::function<void(ShapeRenderer&)>& set) -> Setup {
        return [set](GameObject& object) -> engine::Renderer& {
            auto& renderer = object.AddComponent<ShapeRenderer>();
            set(renderer);
            return renderer;
        };
    };
    // The cast is unchecked, so a case must pair this with a setup made by the shape helper; a
    // sprite setup needs changeSprite.
    auto changeShape = [](const std::function<void(ShapeRenderer&)>& set) -> Change {
        return [set](engine::Renderer& renderer) { set(static_cast<ShapeRenderer&>(renderer)); };
    };
    auto sprite = [](const std::function<void(engine::SpriteRenderer&)>& set) -> Setup {
        return [set](GameObject& object) -> engine::Renderer& {
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            set(renderer);
            return renderer;
        };
    };
    auto changeSprite = [](const std::function<void(engine::SpriteRenderer&)>& set) -> Change {
        return [set](engine::Renderer& renderer) {
            set(static_cast<engine::SpriteRenderer&>(renderer));
        };
    };
    const auto circle = [](ShapeRenderer& s) { s.SetCircle(2.0f); };
    const auto bigBox = [](ShapeRenderer& s) { s.SetBox({3.0f, 0.5f}); };
    const auto line = [](ShapeRenderer& s) { s.SetLine({-1, 1}, {2, 3}, 0.3f); };
    const auto triangle = [](ShapeRenderer& s) { s.SetPolygon({{0, 0}, {1, 0}, {0, 2}}); };
    const auto coin = [](engine::SpriteRenderer& s) {
        s.SetSprite(engine::SpriteLibrary::Get("coin"));
    };
    const auto wide = [](engine::SpriteRenderer& s) { s.SetSize({2.5f, 0.75f}); };
    // Each case reaches one end state by two routes, changed after a frame or set from the start,
    // and the drawn vertices must agree. Several cases keep the same kind of shape, so that a
    // setter changing only the dimensions is tested as well as a switch of kind.
    const struct {
        const char* name;
        Setup first;   // what the renderer draws in the first frame
        Change change; // applied after it
        Setup fresh;   // the same end state, set before the first frame
    } cases[] = {
        {"box to circle", shape([](ShapeRenderer&) {}), changeShape(circle), shape(circle)},
        {"circle to a bigger circle", shape([](ShapeRenderer& s) { s.SetCircle(0.5f); }),
         changeShape(circle), shape(circle)},
        {"circle to box", shape(circle), changeShape(bigBox), shape(bigBox)},
        {"box to another box", shape([](ShapeRenderer& s) {
             s.SetBox({1, 1});
         }),
         changeShape(bigBox), shape(bigBox)},
        {"line to another line", shape([](ShapeRenderer& s) {
             s.SetLine({0, 0}, {1, 0}, 1);
         }),
         changeShape(line), shape(line)},
        {"polygon to another polygon", shape([](ShapeRenderer& s) {
             s.SetPolygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
         }),
         changeShape(triangle), shape(triangle)},
        {"sprite to another sprite", sprite([](engine::SpriteRenderer&) {}), changeSprite(coin),
         sprite(coin)},
        {"sprite to another size", sprite([](engine::SpriteRenderer&) {}), changeSprite(wide),
         sprite(wide)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Renderer* changed = nullptr;
        Load([&](engine::Scene& scene) {
            GameObject& object = scene.CreateObject("changed");
            // The moved and turned pose must be identical in both scenes, as the vertices are
            // compared in world space.
            object.GetTransform().SetPosition({1, -1, 0});
            object.GetTransform().SetLocalEulerAngles({0, 0, 30});
            changed = &c.first(object);
        });
        // This frame must be drawn before the change; otherwise the renderer would have no kept
        // geometry that could go stale.
        const auto before = rendertest::AllVertices(Frame());
        c.change(*changed);
        const auto after = rendertest::AllVertices(Frame());

        Load([&](engine::Scene& scene) {
            GameObject& object = scene.CreateObject("fresh");
            object.GetTransform().SetPosition({1, -1, 0});
            object.GetTransform().SetLocalEulerAngles({0, 0, 30});
            c.fresh(object);
        });
        const auto expected = rendertest::AllVertices(Frame());
        ASSERT_EQ(after.size(), expected.size());
        // A different vertex count already proves a visible change. Starting from that also guards
        // the loop: from box to circle, before holds only 4 vertices, and the short circuit below
        // keeps before[i] from being read past its end.
        bool shows = after.size() != before.size();
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Exact equality is intended, since both routes should run the same arithmetic on the
            // same numbers.
            EXPECT_EQ(after[i].position, expected[i].position) << "vertex " << i;
            EXPECT_EQ(after[i].uv, expected[i].uv) << "vertex " << i;
            shows = shows || !(after[i].position == before[i].position) ||
                    !(after[i].uv == before[i].uv);
        }
        // Without this, a case whose two states look alike would pass even if the setter were
        // ignored.
        EXPECT_TRUE(shows) << "the change shows";
    }
}

TEST_F(RendererTest, AZeroLengthLineDrawsNothingUntilItHasALength) {
    ShapeRenderer* line = nullptr;
    Load([&](engine::Scene& scene) { line = &AddBox(scene, Color::Hex(0x00FF00)); });
    EXPECT_EQ(Frame().GetTriangleCount(), 2u);
    // Both ends coincide, so the line has no direction to lay its width across. It must add no
    // triangles at all, and the renderer must still recover once the ends differ again.
    line->SetLine({1, 1}, {1, 1}, 0.5f);
    EXPECT_EQ(Frame().GetTriangleCount(), 0u);
    line->SetLine({1, 1}, {3, 1}, 0.5f);
    EXPECT_EQ(Frame().GetTriangleCount(), 2u);
}

// The axes are worked out again only when the rotation or the scale changed: every kind of
// change after the first frame shows, and so does a return to an earlier pose.
TEST_F(RendererTest, ThePoseDrawnFollowsEveryChangeOfRotationScaleAndParent) {
    GameObject* parent = nullptr;
    ShapeRenderer* box = nullptr;
    Load([&](engine::Scene& scene) {
        parent = &scene.CreateObject("parent");
        GameObject& child = scene.CreateObject("child", &parent->GetTransform());
        child.GetTransform().SetLocalPosition({2, 0, 0});
        box = &child.AddComponent<ShapeRenderer>();
        box->SetBox({2.0f, 1.0f});
    });
    engine::Transform& own = box->GetTransform();
    // The steps build on each other: each change is applied to the pose left by the one before, so
    // their order matters and the expected corners hold only in this sequence.
    const struct {
        const char* name;
        std::function<void()> change;
        Vec3 firstCorner; // the box's local (-1, -0.5) in the world
    } steps[] = {
        {"at rest", [] {}, {1, -0.5f, 0}},
        {"turned a quarter",
         [&] {
             // The corner offset (-1, -0.5) turns into (0.5, -1), and adding the position (2, 0)
             // gives (2.5, -1).
             own.SetLocalEulerAngles({0, 0, 90});
         },
         {2.5f, -1, 0}},
        {"scaled only",
         [&] {
             own.SetLocalScale({2, 1, 1});
         },
         {2.5f, -2, 0}},
        {"the parent turned",
         [&] {
             // The child's own pose is untouched here. The whole previous result turns about the
             // parent's origin, taking (2.5, -2) to (2, 2.5).
             parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
         },
         {2, 2.5f, 0}},
        {"the parent scaled", [&] { parent->GetTransform().SetLocalScale(0.5f); }, {1, 1.25f, 0}},
        {"all back",
         [&] {
             // Returns to the resting pose in one go, so the corner must equal that of the first
             // step.
             parent->GetTransform().SetLocalEulerAngles({0, 0, 0});
             parent->GetTransform().SetLocalScale(1.0f);
             own.SetLocalEulerAngles({0, 0, 0});
             own.SetLocalScale(1.0f);
         },
         {1, -0.5f, 0}},
        {"moved only",
         [&] {
             // Rotation and scale stay as they were, so only the origin moves: (3, 1) plus (-1,
             // -0.5) is (2, 0.5).
             own.SetLocalPosition({3, 1, 0});
         },
         {2, 0.5f, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const auto vertices = rendertest::AllVertices(Frame());
        ASSERT_EQ(vertices.size(), 4u);
        EXPECT_TRUE(Near(vertices[0].position, step.firstCorner));
        // The drawn axes are the transform's own, rotated and scaled.
        const Vec3 right = own.GetRotation().Rotate({own.GetLossyScale().x * 2.0f, 0, 0});
        // Corner 0 to corner 1 is the box's full width of 2 along its local x axis. Checking it as
        // well as the first corner catches a wrong axis that the corner alone might hide.
        EXPECT_TRUE(Near(vertices[1].position - vertices[0].position, right));
    }
}

TEST_F(RendererTest, RotatedAxesMatchTheQuaternionRotationToTheBit) {
    ShapeRenderer* box = nullptr;
    Load([&](engine::Scene& scene) { box = &AddBox(scene, Color::Hex(0xFFFFFF)); });
    // Half extents of exactly 1 keep the corner factors from adding rounding of their own, so the
    // comparison is about the axes alone.
    box->SetBox({2.0f, 2.0f});
    engine::Transform& t = box->GetTransform();
    t.SetLocalScale({1.7f, 0.3f, 1});
    // The first set turns only about z; the other two also tilt the box out of its plane, so every
    // component of the rotated axes comes into play.
    for (const Vec3 angles : {Vec3{0, 0, 33}, Vec3{10, 20, 250}, Vec3{-75, 5, 1}}) {
        t.SetLocalEulerAngles(angles);
        const auto vertices = rendertest::AllVertices(Frame());
        ASSERT_EQ(vertices.size(), 4u);
        // Read after the angles are set, so that the expected axes come from the same quaternion
        // the frame was drawn with.
        const engine::Quat q = t.GetRotation();
        const Vec3 x = q.Rotate({1.7f, 0, 0});
        const Vec3 y = q.Rotate({0, 0.3f, 0});
        // Corner (1, 1): origin + x + y, as the frame adds them.
        EXPECT_EQ(vertices[2].position, Vec3{} + x * 1.0f + y * 1.0f);
    }
}

// A sprite shares the products of its corners; each must still be where the frame puts it.
TEST_F(RendererTest, SpriteCornersAreTheFramesToTheBit) {
    engine::SpriteRenderer* sprite = nullptr;
    Load([&](engine::Scene& scene) {
        sprite = &scene.CreateObject("sprite").AddComponent<engine::SpriteRenderer>();
    });
    sprite->SetSize({0.7f, 1.3f});
    engine::Transform& t = sprite->GetTransform();
    // These values mostly have no exact binary form, so a different order of operations could
    // change the last bit and be noticed.
    t.SetPosition({0.37f, -1.91f, 0.5f});
    t.SetLocalScale({1.7f, 0.3f, 1});
    t.SetLocalEulerAngles({0, 0, 33});
    const auto vertices = rendertest::AllVertices(Frame());
    ASSERT_EQ(vertices.size(), 4u);
    const engine::Quat q = t.GetRotation();
    const Vec3 x = q.Rotate({1.7f, 0, 0});
    const Vec3 y = q.Rotate({0, 0.3f, 0});
    const Vec3 o = t.GetPosition();
    // Half of the size 0.7 by 1.3, counter-clockwise from the bottom left. Halving is exact in
    // binary floating point, so these constants equal the half extents to the bit.
    const engine::Vec2 corners[4] = {
        {-0.35f, -0.65f}, {0.35f, -0.65f}, {0.35f, 0.65f}, {-0.35f, 0.65f}};
    for (std::size_t i = 0; i < 4; ++i) {
        // The order of the sums is part of the expectation: origin first, then the x product, then
        // the y product. Floating-point addition is not associative, so adding the two products
        // together first could give a different last bit.
        EXPECT_EQ(vertices[i].position, o + x * corners[i].x + y * corners[i].y) << "corner " << i;
    }
}

} // namespace
