/*
 * Drives the real PublisherCards in a test world: cards and the banner are shown, time is stepped,
 * and buttons are found by their label and tapped through the engine's pointer input. The cards'
 * objects live in the persistent scene, apart from the "game" scene that the fixture loads, which
 * is why they can outlast a reload. Changes such as a card closing are checked after a step. A
 * rewarded card changes its button when its countdown ends, so the label found tells which stage
 * the card has reached.
 */
#include "services/PublisherCards.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIText.h"
#include "services/PublisherCard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class PublisherCardsTest : public ::testing::Test {
protected:
    PublisherCardsTest()
        : renderSystem(world.GetEngine()) {
        // The UIInput that taps go through belongs to this scene, not to the cards. A test that
        // loads "game" again and then taps relies on the reloaded scene having one too.
        world.LoadScene("game", [](engine::Scene& scene) {
            scene.CreateObject("UIInput").AddComponent<engine::UIInput>();
        });
        world.Step();
    }

    // The active button of the card labelled `text`, or null.
    engine::Button* FindButton(const std::string& text) {
        for (engine::UIText* label : world.GetScenes().FindObjectsOfType<engine::UIText>()) {
            if (label->GetText() == text) {
                return label->GetGameObject().GetComponentInParent<engine::Button>();
            }
        }
        return nullptr;
    }

    // Presses and releases at the centre of the button's screen rectangle, with a step after each
    // so that the two fall in different frames. The button's callback has run by the time this
    // returns, so callers check its effect at once.
    void Tap(engine::Button& button) {
        const engine::PixelRect rect =
            button.GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
        const engine::Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        world.GetEngine().GetInput().FeedPointerDown(centre);
        world.Step();
        world.GetEngine().GetInput().FeedPointerUp(centre);
        world.Step();
    }

    bool CardShown() {
        return world.GetScenes().FindObjectOfType<services::PublisherCard>() != nullptr;
    }

    test::TestWorld world;
    engine::RenderSystem renderSystem;
    // Short countdowns that the waits below are tuned to: 3.1 and 3.2 seconds pass the first, 0.5
    // falls short of the second and 5.2 passes it. Change them together.
    services::PublisherCards cards{{.interstitialSeconds = 3.0f, .rewardedSeconds = 5.0f}};
};

} // namespace

TEST_F(PublisherCardsTest, InterstitialClosesOnlyAfterItsCountdownAndCallsBackOnce) {
    int closed = 0;
    cards.ShowInterstitial([&closed] { ++closed; });
    world.Step();
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(FindButton("Continue"), nullptr) << "no way out before the countdown ends";

    world.GetTime().SetTimeScale(0.0f); // a frozen game does not freeze the card
    world.StepSeconds(3.1);
    engine::Button* close = FindButton("Continue");
    ASSERT_NE(close, nullptr);
    Tap(*close);
    EXPECT_EQ(closed, 1);
    // The extra second gives a late second callback time to show up in `closed`.
    world.StepSeconds(1.0);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(FindButton("Continue"), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(PublisherCardsTest, RewardedVideoIsWatchedToTheEndOrSkipped) {
    const struct {
        const char* button;
        // Against a countdown of 5 seconds, 0.5 is still early enough to skip and 5.2 is past the
        // end.
        double waitSeconds;
        bool watched;
    } cases[] = {{"Skip", 0.5, false}, {"Collect", 5.2, true}};
    for (const auto& c : cases) {
        std::vector<bool> answers;
        cards.ShowRewardedVideo([&answers](bool watched) { answers.push_back(watched); });
        world.StepSeconds(c.waitSeconds);
        engine::Button* button = FindButton(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        Tap(*button);
        EXPECT_EQ(answers, std::vector<bool>{c.watched}) << c.button;
        world.Step();
        EXPECT_FALSE(CardShown());
    }
}

TEST_F(PublisherCardsTest, CardsSurviveASceneReload) {
    int closed = 0;
    cards.ShowInterstitial([&closed] { ++closed; });
    // Loaded while the card is up: both the card and its callback have to outlast the scene they
    // were shown over.
    world.GetScenes().LoadScene("game");
    world.StepSeconds(3.2);
    engine::Button* close = FindButton("Continue");
    ASSERT_NE(close, nullptr);
    Tap(*close);
    EXPECT_EQ(closed, 1);
}

// On a phone with a notch and a home indicator, the cards and the banner keep clear of both,
// and follow when the phone turns while they show: the part they sit in is the safe area.
TEST_F(PublisherCardsTest, CardsAndTheBannerSitInsideTheSafeArea) {
    struct Shape {
        int width, height;
        engine::PixelRect safe;
    };
    engine::Screen& screen = world.GetEngine().GetScreen();
    // The safe part runs from y 60 to 900, which leaves 60 pixels free at either end. The turned
    // shape below has x from 47 to 913 and y from 21 to 540.
    const Shape upright{540, 960, {0, 60, 540, 840}};
    screen.SetSafeArea(upright.safe);
    cards.ShowBanner();
    cards.ShowInterstitial([] {});
    cards.ShowConsentBanner();
    // The second pass changes the screen under cards that are already up, so it passes only if
    // their layout follows the new size and safe area.
    for (const Shape& shape : {upright, Shape{960, 540, {47, 21, 866, 519}}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        screen.SetSize(shape.width, shape.height);
        screen.SetSafeArea(shape.safe);
        world.Step();
        int areas = 0;
        int checked = 0;
        for (const auto& object : world.GetScenes().GetPersistentScene().GetObjects()) {
            const std::string& name = object->GetName();
            if (name != "Card" && name != "Bar" && name != "SafeArea") {
                continue;
            }
            const engine::PixelRect r =
                object->GetComponent<engine::RectTransform>()->GetScreenRect();
            // The area itself has to match the safe rectangle on all sides; cards and bars are
            // held to its vertical limits, with a hundredth of a pixel for rounding.
            if (name == "SafeArea") {
                EXPECT_NEAR(r.x, shape.safe.x, 0.01f);
                EXPECT_NEAR(r.y, shape.safe.y, 0.01f);
                EXPECT_NEAR(r.width, shape.safe.width, 0.01f);
                EXPECT_NEAR(r.height, shape.safe.height, 0.01f);
                ++areas;
                continue;
            }
            EXPECT_GE(r.y, shape.safe.y - 0.01f) << name;
            EXPECT_LE(r.y + r.height, shape.safe.y + shape.safe.height + 0.01f) << name;
            ++checked;
        }
        // The banner and the two cards bring one area and one card or bar each. Without these
        // counts the loop would also pass if it found no object by these names.
        EXPECT_EQ(areas, 3);
        EXPECT_EQ(checked, 3);
    }
}

TEST_F(PublisherCardsTest, BannerReportsItsHeightInPixels) {
    // 540×960 against the 1080×1920 reference: half the reference height.
    EXPECT_FLOAT_EQ(cards.ShowBanner(), services::PublisherCards::c_BannerHeight * 0.5f);
}

// Every load of the game scene shows the banner: it is the same bar each time.
TEST_F(PublisherCardsTest, ShowingTheBannerAgainReusesIt) {
    cards.ShowBanner();
    // Loads at once, with no step between, and leaves the persistent scene's bar in place for the
    // next call to find.
    world.GetScenes().LoadSceneNow("game");
    EXPECT_FLOAT_EQ(cards.ShowBanner(), services::PublisherCards::c_BannerHeight * 0.5f);
    int banners = 0;
    for (const auto& object : world.GetScenes().GetPersistentScene().GetObjects()) {
        banners += object->GetName() == "PublisherBanner" ? 1 : 0;
    }
    EXPECT_EQ(banners, 1);
}

// Test ads switched off take the bar down; switched on again, a new bar shows, in the same
// frame too.
TEST_F(PublisherCardsTest, HidingTheBannerTakesTheBarDownAndItCanShowAgain) {
    // A bar that was taken down can stay listed until the frame is over, so those being destroyed
    // are left out of the count.
    const auto banners = [this] {
        int count = 0;
        for (const auto& object : world.GetScenes().GetPersistentScene().GetObjects()) {
            count += object->GetName() == "PublisherBanner" && !object->IsBeingDestroyed() ? 1 : 0;
        }
        return count;
    };
    // Hiding with no banner up must do nothing and must not stop the next one from showing.
    cards.HideBanner();
    cards.ShowBanner();
    world.Step();
    cards.HideBanner();
    EXPECT_EQ(banners(), 0);
    // No step has passed since the hide, so the old bar may still be listed. Reusing it would lose
    // the banner in the next step, where the count must still be 1.
    EXPECT_FLOAT_EQ(cards.ShowBanner(), services::PublisherCards::c_BannerHeight * 0.5f);
    world.Step();
    EXPECT_EQ(banners(), 1);
    cards.HideBanner();
    world.Step();
    EXPECT_EQ(banners(), 0);
}
