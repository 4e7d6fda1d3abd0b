// The two fading-view bases, both on real time: one from its editor start state, the other
// from hidden, with events.
#include "engine/ui/CanvasGroup.h"
#include "game/ui/LevelViewsView.h"
#include "game/ui/MetaView.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads each view alone in a one-object scene, steps the world frame by frame and reads the alpha
// and the two input flags off its CanvasGroup. A Fixture or PopupFixture owns the world, and with
// it the view and group it points to; each test or loop round makes a new one, so nothing carries
// over. Frames are a sixtieth of a second, and checks of a finished fade wait slightly longer than
// the fade lasts, so that rounding in the summed frame times cannot decide the result.
class Screen : public Orrery::LevelViews::View<Screen> {};

class Popup : public Orrery::Meta::View<Popup> {};

struct Fixture {
    test::TestWorld world;
    engine::CanvasGroup* group = nullptr;
};

// The view and its group belong to the scene in `f.world`, so the returned reference is good only
// while `f` lives. The settings go in while the scene is still being built, and the start state
// must be in place when this returns, since StartsAsTheEditorSays checks it without stepping a
// frame.
Screen& LoadScreen(Fixture& f, bool visibleAtStart, float fadeIn = 0.3f, float fadeOut = 0.3f) {
    Screen* screen = nullptr;
    f.world.LoadScene("views", [&](engine::Scene& scene) {
        engine::GameObject& object = scene.CreateObject("Screen");
        f.group = &object.AddComponent<engine::CanvasGroup>();
        screen = &object.AddComponent<Screen>();
        screen->m_VisibleAtStart = visibleAtStart;
        screen->m_FadeInDuration = fadeIn;
        screen->m_FadeOutDuration = fadeOut;
    });
    return *screen;
}

struct GroupState {
    float alpha;
    bool input; // interactable and blocking raycasts, always together here
};

void ExpectGroup(const engine::CanvasGroup& group, GroupState expected, const std::string& when) {
    EXPECT_NEAR(group.GetAlpha(), expected.alpha, 1e-4f) << when;
    EXPECT_EQ(group.GetInteractable(), expected.input) << when;
    EXPECT_EQ(group.GetBlocksRaycasts(), expected.input) << when;
}

TEST(LevelView, StartsAsTheEditorSays) {
    for (const bool visible : {true, false}) {
        Fixture f;
        Screen& screen = LoadScreen(f, visible);
        ExpectGroup(*f.group, {visible ? 1.0f : 0.0f, visible}, visible ? "visible" : "hidden");
        EXPECT_EQ(screen.m_Visible, visible);
    }
}

TEST(LevelView, FadeInTakesNoInputUntilItEnds) {
    Fixture f;
    Screen& screen = LoadScreen(f, false, 0.5f);
    screen.Show();
    f.world.Step(15); // 0.25 s
    ExpectGroup(*f.group, {0.5f, false}, "halfway");
    // 29 frames are 0.483 s of the 0.5 s fade: nearly opaque, but input must still be off.
    f.world.Step(14);
    EXPECT_LT(f.group->GetAlpha(), 1.0f);
    EXPECT_FALSE(f.group->GetInteractable());
    f.world.Step(2);
    ExpectGroup(*f.group, {1.0f, true}, "done");
}

TEST(LevelView, ShowingAVisibleViewStartsOverFromTransparent) {
    Fixture f;
    Screen& screen = LoadScreen(f, true);
    screen.Show();
    // Show turns input off at once but leaves the alpha alone until the next frame, when the fade
    // begins from 0: one frame of 0.3 s gives about 0.06.
    ExpectGroup(*f.group, {1.0f, false}, "input goes at once");
    f.world.Step();
    EXPECT_LT(f.group->GetAlpha(), 0.1f);
    f.world.StepSeconds(0.3);
    ExpectGroup(*f.group, {1.0f, true}, "faded in again");
}

TEST(LevelView, HideOnlyActsOnAVisibleView) {
    Fixture f;
    Screen& screen = LoadScreen(f, false);
    screen.Hide();
    f.world.Step();
    ExpectGroup(*f.group, {0.0f, false}, "hidden stays hidden");

    // Fading out: a second Hide does not restart the fade.
    screen.Show();
    f.world.StepSeconds(0.4);
    screen.Hide();
    // Two thirds through the 0.3 s fade the alpha is near 0.33. A restarted fade would jump back
    // to about 0.94 on the next frame, so a lower alpha after the second Hide shows that the first
    // fade went on.
    f.world.StepSeconds(0.2);
    const float alpha = f.group->GetAlpha();
    screen.Hide();
    f.world.Step();
    EXPECT_LT(f.group->GetAlpha(), alpha);
    f.world.StepSeconds(0.2);
    ExpectGroup(*f.group, {0.0f, false}, "faded out");
}

TEST(LevelView, ZeroDurationsEndOnTheNextFrame) {
    Fixture f;
    Screen& screen = LoadScreen(f, false, 0.0f, 0.0f);
    screen.Show();
    // Even a zero duration needs one frame to end, and it must land exactly on the end state, with
    // no division by the duration spoiling the alpha.
    f.world.Step();
    ExpectGroup(*f.group, {1.0f, true}, "after a zero fade-in");
    screen.Hide();
    f.world.Step();
    ExpectGroup(*f.group, {0.0f, false}, "after a zero fade-out");
}

TEST(LevelView, FadesOnRealTimeWhileTheGameIsFrozen) {
    Fixture f;
    Screen& screen = LoadScreen(f, false);
    f.world.GetTime().SetTimeScale(0.0f);
    screen.Show();
    f.world.StepSeconds(0.35);
    ExpectGroup(*f.group, {1.0f, true}, "frozen game time");
}

struct PopupFixture {
    test::TestWorld world;
    engine::CanvasGroup* group = nullptr;
    Popup* popup = nullptr;
    std::vector<std::string> heard;

    PopupFixture() {
        world.LoadScene("popup", [this](engine::Scene& scene) {
            engine::GameObject& object = scene.CreateObject("Popup");
            // Visible as laid out in the editor: the popup hides itself when it wakes.
            group = &object.AddComponent<engine::CanvasGroup>();
            popup = &object.AddComponent<Popup>();
            popup->m_Group = group;
        });
        // The listeners join after the scene has loaded, so whatever the popup raises while waking
        // is not in `heard`.
        popup->OnShow.Add([this] { heard.push_back("show alpha " + Alpha()); });
        popup->OnHide.Add([this] { heard.push_back("hide"); });
        popup->OnTransitionFinished.Add([this] { heard.push_back("finished alpha " + Alpha()); });
    }
    // The cast cuts off the fraction, so an alpha of 0.999 reads "99": "finished alpha 100" means
    // the fade had reached its end value before the event went out.
    std::string Alpha() const { return std::to_string(static_cast<int>(group->GetAlpha() * 100)); }
};

TEST(MetaView, StartsHiddenAndTellsOfEachStep) {
    PopupFixture f;
    ExpectGroup(*f.group, {0.0f, false}, "after waking");
    f.popup->Hide();
    EXPECT_EQ(f.heard, (std::vector<std::string>{"hide"})) << "a hidden popup still says hide";
    f.world.Step();
    ExpectGroup(*f.group, {0.0f, false}, "hidden stays hidden");

    // Cleared after the extra frame, so that the list below holds the events of one full show and
    // hide only.
    f.heard.clear();
    f.popup->Show();
    f.world.StepSeconds(0.35);
    ExpectGroup(*f.group, {1.0f, true}, "shown");
    f.popup->Hide();
    f.world.StepSeconds(0.35);
    ExpectGroup(*f.group, {0.0f, false}, "hidden again");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"show alpha 0", "finished alpha 100", "hide",
                                                 "finished alpha 0"}));
}

// The popup is the pause menu: it must fade while the game's time stands still under it.
TEST(MetaView, FadesOnRealTimeWhateverTheTimeScale) {
    // At 0.15 s a fade on game time would still be at 0 with scale 0 and already at 1 with scale
    // 2, so the halfway check rules out both.
    for (const float scale : {0.0f, 2.0f}) {
        PopupFixture f;
        f.world.GetTime().SetTimeScale(scale);
        f.popup->Show();
        f.world.StepSeconds(0.15);
        EXPECT_NEAR(f.group->GetAlpha(), 0.5f, 0.02f) << "time scale " << scale;
        f.world.StepSeconds(0.2);
        ExpectGroup(*f.group, {1.0f, true}, "shown at time scale " + std::to_string(scale));
        f.popup->Hide();
        f.world.StepSeconds(0.35);
        ExpectGroup(*f.group, {0.0f, false}, "hidden at time scale " + std::to_string(scale));
    }
}

} // namespace
