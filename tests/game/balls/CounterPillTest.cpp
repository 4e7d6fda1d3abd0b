/*
 * Checks the shape that CounterPill submits behind a counter's text. The pill is measured from the
 * text at each Submit, so the test can change the string and submit again without stepping a
 * frame.
 */
#include "game/balls/CounterPill.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(CounterPill, DrawsALightPillAsWideAsItsTextPlusPaddingAndNothingWithoutText) {
    test::TestWorld world;
    world.LoadScene("s", [](engine::Scene&) {});
    engine::GameObject& object = engine::GameObject::Create("Counter");
    object.GetTransform().SetPosition({2.0f, -3.0f, 0.0f});
    auto& text = object.AddComponent<engine::TextRenderer>();
    text.SetHeight(1.0f);
    auto& pill = object.AddComponent<CounterPill>();

    engine::DrawList empty;
    pill.Submit(empty);
    EXPECT_TRUE(empty.GetBatches().empty()) << "no text yet";

    // One character and then seven, so a pill of fixed width could not pass both.
    for (const char* shown : {"7", "1174/50"}) {
        text.SetText(shown);
        engine::DrawList list;
        pill.Submit(list);
        ASSERT_EQ(list.GetBatches().size(), 1u) << shown;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        for (const engine::DrawVertex& vertex : list.GetBatches()[0].vertices) {
            EXPECT_EQ(vertex.color, CounterPill::c_Color) << shown;
            // The object stands at (2, -3), so taking off 2 and adding 3 measures from its centre;
            // the farthest vertex gives half the pill's size.
            halfWidth = std::max(halfWidth, std::abs(vertex.position.x - 2.0f));
            halfHeight = std::max(halfHeight, std::abs(vertex.position.y + 3.0f));
        }
        const engine::Vec2 size = text.GetSize();
        EXPECT_NEAR(halfWidth, size.x / 2 + CounterPill::c_PaddingX, 1e-4f) << shown;
        EXPECT_NEAR(halfHeight, size.y / 2 + CounterPill::c_PaddingY, 1e-4f) << shown;
    }
}

} // namespace
