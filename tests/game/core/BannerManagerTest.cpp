/*
 * Checks that BannerManager asks the publisher for a banner once, on the first frame after its
 * scene loads, and hands the height that comes back to the OnBannerShow listeners. The fixture's
 * cases use the test world's publisher, which answers with a preset height and records calls by
 * name. The late-answer case installs a publisher that only keeps the callback, so the test can
 * fire it after the scene has been replaced. The last case builds the game scene itself and
 * expects the manager to be there and working.
 */
#include "game/core/BannerManager.h"

#include "game/core/GameAnalyticsInit.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameScenes.h"
#include "game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The banner shows on the first frame; its height arrives when the publisher displays it.
class BannerTest : public ::testing::Test {
protected:
    // The height is set and the listener added before a frame has run. The request goes out on the
    // first frame and is answered within it, so a listener added after Step would miss the height.
    BannerTest() {
        world.GetPublisher().m_BannerHeight = 120.0f;
        world.LoadScene("banner", [this](engine::Scene& scene) {
            banner = &scene.CreateObject("BannerManager").AddComponent<BannerManager>();
            token = banner->OnBannerShow.Add([this](float height) { heights.push_back(height); });
        });
    }

    GameWorld world;
    BannerManager* banner = nullptr;
    engine::Event<float>::Token token = 0;
    std::vector<float> heights;
};

} // namespace

TEST_F(BannerTest, ShowsTheBannerOnItsFirstFrameAndForwardsItsHeight) {
    EXPECT_TRUE(world.GetPublisher().GetCalls("ShowBanner").empty()) << "not when it wakes";
    world.Step();
    EXPECT_EQ(world.GetPublisher().GetCalls("ShowBanner").size(), 1u);
    EXPECT_EQ(heights, std::vector<float>{120.0f});
    world.Step(3);
    EXPECT_EQ(world.GetPublisher().GetCalls("ShowBanner").size(), 1u) << "once";
}

TEST_F(BannerTest, AnUnsubscribedListenerHearsNothing) {
    banner->OnBannerShow.Remove(token);
    world.Step();
    EXPECT_EQ(world.GetPublisher().GetCalls("ShowBanner").size(), 1u);
    EXPECT_TRUE(heights.empty());
}

// A banner the publisher displays after the scene is gone reaches no one, and breaks nothing.
TEST(BannerManager, ABannerShownAfterTheSceneIsGoneIsIgnored) {
    GameWorld world;
    // Holding writes here through a reference when the manager asks for a banner. It is empty
    // until then, so testing it for a value proves that the request was made.
    std::function<void(float)> late;
    class Holding final : public services::PublisherServices {
    public:
        explicit Holding(std::function<void(float)>& slot)
            : m_Slot(slot) {}
        void ShowInterstitial(std::function<void()> done) override { done(); }
        bool IsRewardedVideoAvailable() override { return false; }
        void ShowRewardedVideo(std::function<void(bool)> done) override { done(false); }
        void ShowBanner(std::function<void(float)> shown) override { m_Slot = std::move(shown); }
        void GameStarted(const std::string&) override {}
        void GameFinished(bool, float, const std::string&) override {}
        std::string GetCohort() override { return ""; }
        std::vector<std::string> GetTestCohorts() override { return {}; }
        void SetCohort(const std::string&) override {}
        void ShowConsentBanner() override {}
        void IsConsentApplicable(std::function<void(bool)> answer) override { answer(false); }
        void ShowConsentSettings() override {}

    private:
        std::function<void(float)>& m_Slot;
    };
    // Installed before the scene loads, so the request of the first frame reaches Holding.
    services::Services::SetPublisher(std::make_unique<Holding>(late));
    int heard = 0;
    world.LoadScene("banner", [&](engine::Scene& scene) {
        scene.CreateObject("BannerManager")
            .AddComponent<BannerManager>()
            .OnBannerShow.Add([&heard](float) { ++heard; });
    });
    world.Step();
    ASSERT_TRUE(late);
    // Loading another scene removes the manager while `late` still holds its callback. `heard` is
    // still alive, so a height that got through would be counted.
    world.LoadScene("other", [](engine::Scene&) {});
    late(90.0f);
    EXPECT_EQ(heard, 0);
}

TEST(BannerManager, TheGameSceneHoldsTheBannerAndTheAnalyticsStarter) {
    GameWorld world;
    world.LoadScene(SceneNames::c_Game, GameScenes::BuildGame);
    world.Step();
    EXPECT_NE(BannerManager::Instance(), nullptr);
    EXPECT_NE(world.GetScenes().FindObjectOfType<GameAnalyticsInit>(), nullptr);
    EXPECT_EQ(world.GetPublisher().GetCalls("ShowBanner").size(), 1u);
}
