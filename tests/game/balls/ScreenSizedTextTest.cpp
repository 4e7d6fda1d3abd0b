// A counter's digits stand the same share of the screen's height on a phone and a tablet, near
// the camera and far from it, under a scaled parent; its own pop still shows.
#include "game/balls/ScreenSizedText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/balls/CounterOutline.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// A counter under a parent twice the world's scale, before a camera looking at the plane z = 0.
class CounterWorld : public test::TestWorld {
public:
    CounterWorld() {
        LoadScene("counter", [this](engine::Scene&) {
            engine::GameObject& eye = engine::GameObject::Create("Camera");
            m_Camera = &eye.AddComponent<engine::Camera>();
            engine::GameObject& parent = engine::GameObject::Create("Bucket");
            parent.GetTransform().SetLocalScale(2.0f);
            parent.GetTransform().SetPosition({3.0f, -4.0f, 0.0f});
            engine::GameObject& count = engine::GameObject::Create("Count", &parent.GetTransform());
            m_Text = &CounterOutline::Make(count, 2.6f, nullptr);
            m_Text->SetText("89");
        });
    }

    // The drawn line height, in pixels, with the camera `distance` in front of the counter.
    float LinePixels(float distance) {
        m_Camera->GetTransform().SetPosition({3.0f, -4.0f, -distance});
        return LinePixelsNow();
    }

    // The drawn line height after a frame, the camera where it stands.
    float LinePixelsNow() {
        Step();
        const engine::Transform& at = m_Text->GetTransform();
        const float worldHeight = m_Text->GetStyle().height * at.GetLossyScale().y;
        const engine::Vec3 centre = at.GetPosition();
        return std::abs(
            m_Camera->WorldToScreenPoint(centre + engine::Vec3{0.0f, worldHeight, 0.0f}).y -
            m_Camera->WorldToScreenPoint(centre).y);
    }

    engine::TextRenderer& Text() { return *m_Text; }
    engine::Transform& Parent() { return *m_Text->GetTransform().GetParent(); }

private:
    engine::Camera* m_Camera = nullptr;
    engine::TextRenderer* m_Text = nullptr;
};

TEST(ScreenSizedText, ACounterIsTheSameShareOfTheScreenOnEveryWindowAndDistance) {
    CounterWorld world;
    struct Case {
        int width;
        int height;
        float distance;
    };
    for (const Case& c : {Case{540, 960, 20.0f}, Case{540, 960, 45.0f}, Case{768, 1024, 20.0f},
                          Case{390, 844, 32.0f}, Case{960, 540, 25.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.distance));
        world.GetEngine().GetScreen().SetSize(c.width, c.height);
        const float share = world.LinePixels(c.distance) / static_cast<float>(c.height);
        EXPECT_NEAR(share, CounterOutline::c_ScreenShare,
                    2.0f * ScreenSizedText::c_Tolerance * CounterOutline::c_ScreenShare);
    }
}

TEST(ScreenSizedText, TheCountersOwnPopStillShows) {
    CounterWorld world;
    const float rest = world.LinePixels(30.0f);
    world.Text().GetTransform().SetLocalScale(1.4f);
    EXPECT_NEAR(world.LinePixels(30.0f), 1.4f * rest, 0.02f * rest);
}

// The height is kept between changes: every change it depends on fits the text again, the
// camera standing still.
TEST(ScreenSizedText, EveryChangeItDependsOnFitsTheTextAgain) {
    const struct {
        const char* change;
        std::function<void(CounterWorld&)> apply;
    } cases[] = {
        {"parent rescaled", [](CounterWorld& w) { w.Parent().SetLocalScale(3.5f); }},
        {"screen resized", [](CounterWorld& w) { w.GetEngine().GetScreen().SetSize(768, 1024); }},
        {"height set elsewhere", [](CounterWorld& w) { w.Text().SetHeight(0.1f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        CounterWorld world;
        world.GetEngine().GetScreen().SetSize(540, 960);
        (void)world.LinePixels(30.0f);
        c.apply(world);
        const float height = static_cast<float>(world.GetEngine().GetScreen().GetHeight());
        EXPECT_NEAR(world.LinePixelsNow() / height, CounterOutline::c_ScreenShare,
                    2.0f * ScreenSizedText::c_Tolerance * CounterOutline::c_ScreenShare);
    }
}

} // namespace
