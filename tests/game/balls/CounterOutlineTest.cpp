// A counter's outline rings its text on every side by its width and drops a shadow below it,
// follows the text when the number changes, and draws nothing while there is no number.
#include "game/balls/CounterOutline.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// Starts inside out, so the first vertex seen sets all four sides. If nothing is drawn, right
// stays at lowest(), which the tests below read as the sign that no vertex was submitted.
struct Extent {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
};

// Where everything `renderer` submits lies, in world units.
Extent Drawn(engine::Renderer& renderer) {
    engine::DrawList list;
    renderer.Submit(list);
    Extent extent;
    for (const auto& batch : list.GetBatches()) {
        for (const engine::DrawVertex& vertex : batch.vertices) {
            extent.left = std::min(extent.left, vertex.position.x);
            extent.right = std::max(extent.right, vertex.position.x);
            extent.bottom = std::min(extent.bottom, vertex.position.y);
            extent.top = std::max(extent.top, vertex.position.y);
        }
    }
    return extent;
}

constexpr float c_Height = 2.0f;

// A counter made at line height c_Height, its number not set yet.
class Counter : public test::TestWorld {
public:
    // Make returns the text and leaves the outline on the same object, where it is fetched. The
    // number stays unset, so that each test can see the outline before and after its first
    // SetText.
    Counter() {
        LoadScene("counter", [this](engine::Scene&) {
            engine::GameObject& count = engine::GameObject::Create("Count");
            m_Text = &CounterOutline::Make(count, c_Height, nullptr);
            m_Outline = count.GetComponent<CounterOutline>();
        });
    }

    engine::TextRenderer& Text() { return *m_Text; }
    CounterOutline& Outline() { return *m_Outline; }

private:
    engine::TextRenderer* m_Text = nullptr;
    CounterOutline* m_Outline = nullptr;
};

TEST(CounterOutline, RingsTheTextByItsWidthAndDropsAShadowBelow) {
    Counter counter;
    counter.Text().SetText("7");
    const Extent text = Drawn(counter.Text());
    const Extent outline = Drawn(counter.Outline());
    // Width and drop are shares of the line height, so both are scaled by c_Height before being
    // compared with world units.
    const float width = CounterOutline::c_Width * c_Height;
    const float drop = CounterOutline::c_ShadowDrop * c_Height;
    EXPECT_NEAR(outline.left, text.left - width, 1e-4f);
    // The shadow also shifts to the right, by 0.35 of its drop, so the right edge is whichever
    // reaches further, ring or shadow. On the left and on top the ring alone decides.
    EXPECT_NEAR(outline.right, text.right + std::max(width, 0.35f * drop), 1e-4f);
    EXPECT_NEAR(outline.top, text.top + width, 1e-4f);
    EXPECT_NEAR(outline.bottom, text.bottom - drop, 1e-4f) << "the shadow, under the ring";
}

TEST(CounterOutline, FollowsTheNumberAndDrawsNothingWithoutOne) {
    Counter counter;
    EXPECT_FLOAT_EQ(counter.Text().GetStyle().height, c_Height) << "the height it is made with";
    EXPECT_EQ(Drawn(counter.Outline()).right, std::numeric_limits<float>::lowest())
        << "no number yet";
    counter.Text().SetText("7");
    // Both measured widths include the ring on two sides: about w + 2r for one digit and 3w + 2r
    // for three. The ratio is therefore below three, and the check asks only for more than two,
    // which holds while a digit is wider than two rings.
    const float one = Drawn(counter.Outline()).right - Drawn(counter.Outline()).left;
    counter.Text().SetText("777");
    const Extent text = Drawn(counter.Text());
    const Extent three = Drawn(counter.Outline());
    EXPECT_GT(three.right - three.left, 2.0f * one) << "laid out again for the new number";
    EXPECT_NEAR(three.left, text.left - CounterOutline::c_Width * c_Height, 1e-4f);
    counter.Text().SetText("");
    EXPECT_EQ(Drawn(counter.Outline()).right, std::numeric_limits<float>::lowest());
}

} // namespace
