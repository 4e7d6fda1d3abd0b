// A star gauge fades with the CanvasGroups on its object and above, whatever changes in the
// hierarchy between two frames.
#include "game/balls/StarGauge.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// root > middle > gauge, with a spare root to move the gauge under.
struct Gauges {
    // Members are initialised in the order they are declared, and each child needs its parent's
    // transform, so this order must be kept. They are references to scene objects, so a scene has
    // to be loaded before a Gauges is built.
    engine::GameObject& root = engine::GameObject::Create("Root");
    engine::GameObject& middle = engine::GameObject::Create("Middle", &root.GetTransform());
    engine::GameObject& object = engine::GameObject::Create("Gauge", &middle.GetTransform());
    engine::GameObject& other = engine::GameObject::Create("Other");
    StarGauge& gauge = object.AddComponent<StarGauge>();

    // The alpha the gauge draws its empty star with, over the empty colour's own.
    float DrawnAlpha() {
        engine::DrawList list;
        gauge.Submit(list);
        // A fully faded gauge submits no batch, which reads as alpha 0; without this return the
        // index below would be out of range.
        if (list.GetBatches().empty()) {
            return 0.0f;
        }
        // The first vertex belongs to the empty star, drawn before the fill. Dividing by the empty
        // colour's alpha leaves just the factor that comes from the groups.
        return list.GetBatches()[0].vertices[0].color.a / gauge.GetEmptyColor().a;
    }
};

TEST(StarGauge, FollowsTheCanvasGroupsAboveItAsTheHierarchyChanges) {
    using Change = std::function<void(Gauges&)>;
    const struct {
        const char* name;
        Change before; // before the first frame
        Change change; // between the first frame and the second
        float alpha;   // in the second frame
    } cases[] = {
        {"no group", {}, {}, 1.0f},
        {"groups multiply",
         [](Gauges& g) {
             // Nested groups multiply: 0.5 * 0.5 = 0.25.
             g.root.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
             g.middle.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
         },
         {},
         0.25f},
        {"a group's alpha is tweened",
         [](Gauges& g) { g.root.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f); },
         [](Gauges& g) { g.root.GetComponent<engine::CanvasGroup>()->SetAlpha(0.2f); }, 0.2f},
        {"a group comes on an ancestor",
         [](Gauges& g) { g.root.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f); },
         [](Gauges& g) { g.middle.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f); }, 0.25f},
        {"a group is disabled",
         [](Gauges& g) { g.root.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f); },
         [](Gauges& g) { g.root.GetComponent<engine::CanvasGroup>()->SetEnabled(false); }, 1.0f},
        {"a group is destroyed",
         [](Gauges& g) { g.middle.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f); },
         [](Gauges& g) { engine::Destroy(*g.middle.GetComponent<engine::CanvasGroup>()); }, 1.0f},
        {"an ancestor moves under a faded root",
         [](Gauges& g) { g.other.AddComponent<engine::CanvasGroup>().SetAlpha(0.3f); },
         [](Gauges& g) { g.middle.GetTransform().SetParent(&g.other.GetTransform()); }, 0.3f},
        {"an inner group ignores the outer ones",
         [](Gauges& g) {
             // In the first frame the two multiply to 0.5 * 0.4 = 0.2; once the inner one ignores
             // its parents, its own 0.4 is left.
             g.root.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
             g.middle.AddComponent<engine::CanvasGroup>().SetAlpha(0.4f);
         },
         [](Gauges& g) {
             g.middle.GetComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         0.4f},
        {"faded out: nothing drawn",
         {},
         [](Gauges& g) { g.root.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f); },
         0.0f},
    };
    for (const auto& c : cases) {
        // Each case gets its own world, so no group or object of one case can fade the gauge of
        // the next.
        test::TestWorld world;
        world.LoadScene("gauges", [](engine::Scene&) {});
        Gauges g;
        // An empty function stands for no action, and calling one would throw.
        if (c.before) {
            c.before(g);
        }
        world.Step();
        // The result is dropped on purpose. Drawing once before the change lets the gauge take up
        // the old hierarchy, so a value kept from this frame would show up as a wrong alpha in the
        // second.
        g.DrawnAlpha();
        if (c.change) {
            c.change(g);
        }
        world.Step();
        EXPECT_FLOAT_EQ(g.DrawnAlpha(), c.alpha) << c.name;
        // Resolve is asked about the same object, so the gauge is held to the group's own answer
        // as well as to the number in the table.
        EXPECT_FLOAT_EQ(g.DrawnAlpha(), engine::CanvasGroup::Resolve(g.object).alpha) << c.name;
    }
}

// The dim star whole, then the filled part over it: the bottom of the same sprite, as high as
// the fill, its texture cut at the same height.
TEST(StarGauge, DrawsTheWholeStarThenItsBottomUpToTheFill) {
    test::TestWorld world;
    world.LoadScene("gauges", [](engine::Scene&) {});
    StarGauge& gauge = engine::GameObject::Create("Gauge").AddComponent<StarGauge>();
    // With size 2 around the origin, the star's corners lie at -1 and 1 on both axes.
    gauge.SetSize(2.0f);
    const engine::Sprite& star = engine::SpriteLibrary::Get("star");
    // Covers no fill, a partial one and a full one. At 0.25 the filled part's top edge lies at -1
    // + 2 * 0.25 = -0.5.
    for (const float fill : {0.0f, 0.25f, 1.0f}) {
        gauge.SetFillAmount(fill);
        engine::DrawList list;
        gauge.Submit(list);
        // Both parts share one batch, so vertex order is what puts the fill over the dim star.
        ASSERT_EQ(list.GetBatches().size(), 1u);
        const auto& v = list.GetBatches()[0].vertices;
        // Four vertices per quad: the dim star is there at any fill, and the second quad is left
        // out when the fill is 0.
        ASSERT_EQ(v.size(), fill > 0.0f ? 8u : 4u) << fill;
        EXPECT_EQ(v[0].position, (engine::Vec3{-1.0f, -1.0f, 0.0f})) << fill;
        EXPECT_EQ(v[2].position, (engine::Vec3{1.0f, 1.0f, 0.0f})) << fill;
        EXPECT_EQ(v[2].uv, star.uvMax) << fill;
        if (fill > 0.0f) {
            // The second quad starts at vertex 4 and shares its lower left corner with the first,
            // in position and in texture; only its top edge moves with the fill.
            EXPECT_EQ(v[4].position, (engine::Vec3{-1.0f, -1.0f, 0.0f})) << fill;
            EXPECT_EQ(v[4].uv, star.uvMin) << fill;
            EXPECT_FLOAT_EQ(v[6].position.x, 1.0f) << fill;
            EXPECT_FLOAT_EQ(v[6].position.y, -1.0f + 2.0f * fill) << fill;
            // The texture is cut at the same fraction as the height. With the full uvMax here, the
            // whole star would be squashed into the filled part instead of being cropped.
            EXPECT_FLOAT_EQ(v[6].uv.y, star.uvMin.y + (star.uvMax.y - star.uvMin.y) * fill) << fill;
            EXPECT_EQ(v[6].color, gauge.GetDrawColor()) << fill;
        }
    }
}

} // namespace
