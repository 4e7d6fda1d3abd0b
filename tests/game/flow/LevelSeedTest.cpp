// A level keeps its layout until it is won: Retry and a restart build it again from its stored
// seed, a win moves on to a fresh one; the level number picks the level's difficulty band.
#include "game/core/LevelSeed.h"

#include "FlowWorld.h"
#include "game/builder/LevelDump.h"
#include "game/core/SROptions.h"
#include "game/core/StoreKeys.h"
#include "game/ui/InGameView.h"
#include "game/ui/LoseView.h"
#include "game/ui/WinView.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

class LevelSeedTest : public ::testing::Test {
protected:
    // Loads the game and answers the built level's dump.
    std::string Load() {
        world.LoadGame();
        return LevelDump::ToJson();
    }
    // Ends the level in play the way `end` does, then waits for the reload it asks for and
    // answers the new level's dump.
    std::string Reloaded(const std::function<void()>& end) {
        int games = 0;
        world.GetScenes().sceneLoaded.Add([&games](engine::Scene& scene) {
            games += scene.GetName() == SceneNames::c_Game ? 1 : 0;
        });
        end();
        EXPECT_TRUE(world.StepUntil([&games] { return games > 0; }, 60 * 10))
            << "the game scene was loaded again";
        world.GetScenes().sceneLoaded.RemoveAll();
        world.Step();
        return LevelDump::ToJson();
    }
    int StoredSeed() { return world.GetStore().GetInt(StoreKeys::c_LevelSeed, -1); }
    void Lose() {
        world.States().StartGame();
        world.Game().GameLose();
        world.StepSeconds(1.0);
    }

    FlowWorld world{2};
};

} // namespace

TEST_F(LevelSeedTest, RetryAfterALossBuildsTheSameLevelAndAWinMovesOnToAFreshOne) {
    const std::string first = Load();
    const int seed = StoredSeed();
    EXPECT_EQ(seed, LevelSeed::Current());
    EXPECT_GE(seed, 0);

    // The lose card's Retry, and the HUD's replay control in the middle of a game.
    EXPECT_EQ(Reloaded([this] {
                  Lose();
                  LoseView::Instance()->OkClicked();
              }),
              first);
    EXPECT_EQ(Reloaded([this] {
                  world.States().StartGame();
                  InGameView::Instance()->RestartGame();
              }),
              first);
    EXPECT_EQ(StoredSeed(), seed);

    const std::string next = Reloaded([this] {
        world.States().StartGame();
        world.Game().GameWin();
        EXPECT_FALSE(world.GetStore().HasKey(StoreKeys::c_LevelSeed)) << "a win forgets it";
        world.StepSeconds(3.0);
        WinView::Instance()->OkClicked();
    });
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_Level), 2);
    EXPECT_NE(next, first);
    EXPECT_NE(StoredSeed(), seed);
    EXPECT_EQ(StoredSeed(), LevelSeed::Current());
}

// The game started again: a new engine whose store holds the old one's seed.
TEST(LevelSeed, AStoredSeedBuildsItsLevelAgainInAFreshGame) {
    std::string first;
    int seed = 0;
    {
        FlowWorld played(2);
        played.LoadGame();
        first = LevelDump::ToJson();
        seed = played.GetStore().GetInt(StoreKeys::c_LevelSeed, -1);
    }
    FlowWorld restarted(2);
    restarted.GetStore().SetInt(StoreKeys::c_LevelSeed, seed);
    engine::Random::Seed(999); // whatever the generator holds
    restarted.LoadGame();
    EXPECT_EQ(LevelDump::ToJson(), first);
}

TEST_F(LevelSeedTest, WithoutKeepLayoutUntilWonEveryLoadBuildsANewLayout) {
    GameTuning tuning = GameTuning::Get();
    tuning.m_LevelData.KeepLayoutUntilWon = false;
    for (LevelBand& band : tuning.m_LevelData.Bands) {
        band.Data.KeepLayoutUntilWon = false;
    }
    GameTuning::Set(tuning);
    world.GetStore().SetInt(StoreKeys::c_LevelSeed, 12345);
    const std::string first = Load();
    EXPECT_NE(LevelSeed::Current(), 12345) << "a stored seed is not used";
    EXPECT_FALSE(world.GetStore().HasKey(StoreKeys::c_LevelSeed)) << "nor kept";
    EXPECT_NE(Reloaded([] { InGameView::Instance()->RestartGame(); }), first);
}

TEST_F(LevelSeedTest, TheDebugPanelsRecreateBuildsAFreshLayoutOfTheSameLevel) {
    GameScenes::Register(world.GetScenes());
    const std::string first = Load();
    const int seed = StoredSeed();
    const std::string recreated = Reloaded([] { SROptions::Current().RecreatLevel(); });
    EXPECT_NE(recreated, first);
    EXPECT_NE(StoredSeed(), seed);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_Level), 1);
}

// Any int from 0 up is a seed the store may hold; a negative one (a damaged or edited store) is
// dropped once, with a warning naming it, and the level draws a fresh one.
TEST_F(LevelSeedTest, AStoredSeedOutsideItsRangeIsDroppedWithAWarningNamingIt) {
    for (const int seed : {0, LevelSeed::c_Max}) {
        world.GetStore().SetInt(StoreKeys::c_LevelSeed, seed);
        EXPECT_EQ(LevelSeed::Pending(), seed);
    }
    world.GetStore().SetInt(StoreKeys::c_LevelSeed, -5);
    EXPECT_EQ(LevelSeed::Pending(), std::nullopt);
    EXPECT_EQ(LevelSeed::Pending(), std::nullopt);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "saved \"levelSeed\" = -5"), 1u)
        << "dropped at the first look";

    world.GetStore().SetInt(StoreKeys::c_LevelSeed, -1);
    Load();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "saved \"levelSeed\" = -1"), 1u);
    EXPECT_GE(StoredSeed(), 0);
    EXPECT_EQ(StoredSeed(), LevelSeed::Current());
}

// The level number picks the band: level 6 builds with the band's NbrStep, level 5 without.
TEST(LevelBands, TheSavedLevelsBandIsTheDataTheLevelIsBuiltWith) {
    FlowWorld world(0, [](GameTuning& tuning) {
        LevelBand band;
        band.FirstLevel = 6;
        band.Data = tuning.m_LevelData;
        band.Data.Bands.clear();
        band.Data.NbrStep = IntRange(2, 2);
        tuning.m_LevelData.NbrStep = IntRange(4, 4);
        tuning.m_LevelData.Bands = {band};
    });
    for (const auto& [level, steps] : {std::pair{5, 4}, std::pair{6, 2}, std::pair{40, 2}}) {
        world.GetStore().SetInt(StoreKeys::c_Level, level);
        world.LoadGame();
        EXPECT_EQ(world.Level().m_levelData.LevelIndex, level);
        EXPECT_EQ(world.Game().GetNbrStep(), steps) << "level " << level;
    }
}
