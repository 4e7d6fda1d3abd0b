/*
 * Tests the progress kept in the settings store: level and world, money, stars and games played.
 * Some values are read from the store each time, while the money and star totals are cached by
 * managers that last as long as their scene, so a test fills the store first and loads the
 * managers after. Stars are held back further and written only once the level has ended. Each
 * counter also has a permitted range, and a stored value outside it is replaced by the default on
 * reading. Clearing the data has to work against all of these, caches and held stars included.
 */
#include "engine/core/Log.h"
#include "game/core/DebugFunction.h"
#include "game/core/MoneyManager.h"
#include "game/core/NbrDePartie.h"
#include "game/core/Progression.h"
#include "game/core/SavedCounter.h"
#include "game/core/StarManager.h"
#include "game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

class SavedProgressTest : public ::testing::Test {
public:
    // The managers of one load of the game scene.
    void LoadManagers() {
        // Each call replaces the scene, so the three pointers then refer to new managers and the
        // earlier ones are gone. Values put in the store beforehand are what the new managers pick
        // up.
        world.LoadScene("game", [this](engine::Scene& scene) {
            money = &scene.CreateObject("money").AddComponent<MoneyManager>();
            stars = &scene.CreateObject("stars").AddComponent<StarManager>();
            debug = &scene.CreateObject("debug").AddComponent<DebugFunction>();
        });
    }

    GameWorld world;
    MoneyManager* money = nullptr;
    StarManager* stars = nullptr;
    DebugFunction* debug = nullptr;
};

} // namespace

TEST_F(SavedProgressTest, FreshInstallReadsLevelOneAndWritesItBack) {
    EXPECT_FALSE(world.GetStore().HasKey("level"));
    EXPECT_EQ(Progression::Level(), 1);
    // The -1 fallback tells a stored 1 from a missing key, so this proves that the read above
    // wrote its default back.
    EXPECT_EQ(world.GetStore().GetInt("level", -1), 1);
    EXPECT_EQ(Progression::NbrLevelInThisWorld(), 5);
    // World() is not called here: counting the levels of the current world has to read it, and
    // that is enough to store its default.
    EXPECT_EQ(world.GetStore().GetInt("world", -1), 1);
    EXPECT_EQ(Progression::LevelInsideWorld(), 1);
    EXPECT_EQ(world.GetStore().GetInt("levelInsideWorld", -1), 1);
}

TEST_F(SavedProgressTest, LevelsInAWorldGrowFromFiveToEight) {
    // One more level for every second world: 5 in worlds 1 and 2, 6 in 3 and 4, 7 in 5 and 6, and
    // 8 from world 7 on, however high the number goes. World 0 gets 5, as world 1 does.
    const std::pair<int, int> table[] = {{1, 5}, {2, 5}, {3, 6}, {4, 6},  {5, 7},
                                         {6, 7}, {7, 8}, {8, 8}, {12, 8}, {0, 5}};
    for (const auto& [worldNumber, levels] : table) {
        Progression::World(worldNumber);
        EXPECT_EQ(Progression::NbrLevelInThisWorld(), levels) << "world " << worldNumber;
    }
}

TEST_F(SavedProgressTest, LevelOperations) {
    Progression::Level(4);
    Progression::LevelUp();
    EXPECT_EQ(world.GetStore().GetInt("level"), 5);
    // No world is stored yet, so this counts up from the default 1 to 2. Resetting the level
    // afterwards must leave that 2 alone.
    Progression::WorldUp();
    EXPECT_EQ(world.GetStore().GetInt("world"), 2);
    Progression::ResetLevel();
    EXPECT_EQ(world.GetStore().GetInt("level"), 1);
    EXPECT_EQ(world.GetStore().GetInt("world"), 2);
}

// The stored level seed belongs to the saved level: moving to another level forgets it.
TEST_F(SavedProgressTest, AnotherLevelForgetsTheStoredLevelSeedTheSameLevelKeepsIt) {
    engine::SettingsStore& store = world.GetStore();
    // Saved before the seed is stored, so that the next Level(4) repeats the saved value and has
    // no reason to drop the seed.
    Progression::Level(4);
    store.SetInt("levelSeed", 77);
    Progression::Level(4);
    EXPECT_EQ(store.GetInt("levelSeed", -1), 77);
    Progression::LevelUp();
    EXPECT_FALSE(store.HasKey("levelSeed"));

    store.SetInt("levelSeed", 78);
    Progression::ResetLevel();
    EXPECT_FALSE(store.HasKey("levelSeed"));
    EXPECT_EQ(store.GetInt("level"), 1);
}

TEST_F(SavedProgressTest, SetMoneyAddsOnlyGainsToTheAllTimeTotal) {
    struct Case {
        int stored;
        int newTotal;
        bool cumulate;
        int expectedTotalMoney;
    };
    const Case cases[] = {
        {100, 120, true, 520},  // a gain of 20
        {150, 120, true, 500},  // a loss adds nothing
        {120, 120, true, 500},  // no change adds nothing
        {100, 120, false, 500}, // cumulation off
    };
    for (const Case& c : cases) {
        world.GetStore().SetInt("money", c.stored);
        world.GetStore().SetInt("totalMoney", 500);
        // Loaded anew for each row, because the manager of the row before still has its own total
        // cached.
        LoadManagers();
        // Only the rise from the stored total counts: 100 to 120 takes the all-time total from 500
        // to 520, while 150 to 120 would be -30 and leaves it at 500. With `cumulate` off the same
        // rise of 20 is ignored. The current money is replaced in every row.
        money->SetMoney(c.newTotal, true, c.cumulate);
        EXPECT_EQ(world.GetStore().GetInt("money"), c.newTotal);
        EXPECT_EQ(world.GetStore().GetInt("totalMoney"), c.expectedTotalMoney)
            << "stored " << c.stored << " set " << c.newTotal;
        EXPECT_EQ(money->Money(), c.newTotal);
    }
}

TEST_F(SavedProgressTest, SetMoneyRaisesTheDisplayChannelOnlyWhenAsked) {
    LoadManagers();
    std::vector<int> changed;
    std::vector<int> displayed;
    money->OnMoneyChanged.Add([&changed](int total) { changed.push_back(total); });
    money->OnDisplayMoneyChanged.Add([&displayed](int total) { displayed.push_back(total); });

    // The false keeps this change off the display channel only. The next call leaves the argument
    // out, which means display, so 45 is heard on both.
    money->SetMoney(30, false);
    money->SetMoney(45);
    EXPECT_EQ(changed, (std::vector<int>{30, 45}));
    EXPECT_EQ(displayed, (std::vector<int>{45}));
}

TEST_F(SavedProgressTest, CachedTotalsIgnoreWritesBehindTheirBackUntilTheNextLoad) {
    world.GetStore().SetInt("money", 10);
    world.GetStore().SetInt("cumulatedstars", 4);
    LoadManagers();
    EXPECT_EQ(money->Money(), 10);
    EXPECT_EQ(stars->CumulatedStars(), 4);

    // Written straight to the store after the managers have read it. Money stays 10 and stars stay
    // 4, and the values 99 and 9 appear only with new managers.
    world.GetStore().SetInt("money", 99);
    world.GetStore().SetInt("cumulatedstars", 9);
    world.GetStore().SetInt("totalMoney", 7);
    EXPECT_EQ(money->Money(), 10);
    EXPECT_EQ(stars->CumulatedStars(), 4);
    EXPECT_EQ(money->CumulatedMoney(), 7) << "the all-time total is never cached";

    LoadManagers();
    EXPECT_EQ(money->Money(), 99);
    EXPECT_EQ(stars->CumulatedStars(), 9);
}

TEST_F(SavedProgressTest, SetStarReplacesTheTotalAndSaveWritesIt) {
    world.GetStore().SetInt("cumulatedstars", 30);
    LoadManagers();
    // The argument is the new total, not an amount to add: 30 becomes 7, not 37. Until EndLevel
    // only the manager knows it, and an explicit Save does not change that.
    stars->SetStar(7);
    EXPECT_EQ(stars->CumulatedStars(), 7);
    EXPECT_EQ(world.GetStore().GetInt("cumulatedstars"), 30) << "held until the level's end";
    stars->Save();
    EXPECT_EQ(world.GetStore().GetInt("cumulatedstars"), 30) << "saved before the level's end";
    stars->EndLevel();
    EXPECT_EQ(world.GetStore().GetInt("cumulatedstars"), 7);
}

// A level's stars count once: a try left before its end saves none of them (the level is
// played again and earns them again); once the level has ended, stars still arriving are saved
// when the game pauses or the scene goes.
TEST_F(SavedProgressTest, HeldStarsAreSavedOnlyOnceTheLevelHasEnded) {
    const std::pair<const char*, std::function<void(SavedProgressTest&)>> moments[] = {
        {"paused", [](SavedProgressTest& t) { t.world.GetEngine().SetPaused(true); }},
        {"scene reloaded", [](SavedProgressTest& t) { t.LoadManagers(); }},
        {"cleared", [](SavedProgressTest& t) { t.debug->ClearData(); }},
    };
    // Six combinations: each moment is tried with the level still in play and with it ended.
    for (const bool ended : {false, true}) {
        for (const auto& [name, moment] : moments) {
            SCOPED_TRACE(std::string(name) + (ended ? " after the level's end" : " in play"));
            // The "paused" row leaves the engine paused, so this brings it back to running before
            // the next row.
            world.GetEngine().SetPaused(false);
            world.GetStore().SetInt("cumulatedstars", 2);
            LoadManagers();
            // The level ends before the stars arrive, so EndLevel itself has nothing new to write
            // and the 5 can only be saved by the moment under test.
            if (ended) {
                stars->EndLevel();
            }
            stars->SetStar(5);
            moment(*this);
            const bool cleared = std::string(name) == "cleared";
            // -1 means that the key is gone. Otherwise the store holds the 5 if the level had
            // ended, and the 2 it started with if not.
            EXPECT_EQ(world.GetStore().GetInt("cumulatedstars", -1), cleared ? -1 : ended ? 5 : 2);
        }
    }
    // The last row cleared the store after the level's end. This load removes that row's manager,
    // which must not write its 5 stars into the wiped store on its way out.
    LoadManagers();
    EXPECT_FALSE(world.GetStore().HasKey("cumulatedstars")) << "saved stars were saved again";
}

// Three tries left before their end, then a won try of three stars: the level adds three.
TEST_F(SavedProgressTest, InterruptedTriesOfALevelAddNoStars) {
    world.GetStore().SetInt("cumulatedstars", 4);
    for (int tries = 0; tries < 3; ++tries) {
        LoadManagers();
        // Holds 2, 3 and 2 extra stars in turn. As none are saved, each try starts from 4 again
        // and holds 6, 7 and 6; were they kept, the total would already be 11 before the winning
        // try.
        stars->SetStar(stars->CumulatedStars() + 2 + tries % 2);
        // A pause is one of the moments that save held stars, but here the level has not ended, so
        // they stay unsaved.
        world.GetEngine().SetPaused(true);
        world.GetEngine().SetPaused(false);
    }
    LoadManagers();
    const int before = stars->CumulatedStars();
    // Starts from the untouched 4, so the winning try ends at 4 + 3 = 7.
    stars->SetStar(before + 3);
    stars->EndLevel();
    LoadManagers();
    EXPECT_EQ(world.GetStore().GetInt("cumulatedstars"), 7);
}

TEST_F(SavedProgressTest, GamesPlayedCountsUp) {
    EXPECT_EQ(NbrDePartie::Get(), 0);
    NbrDePartie::Add();
    NbrDePartie::Add();
    EXPECT_EQ(NbrDePartie::Get(), 2);
    EXPECT_EQ(world.GetStore().GetInt("nbrPartie"), 2);
}

TEST_F(SavedProgressTest, ClearDataWipesEverythingAndTheNextLoadStartsFresh) {
    world.GetStore().SetInt("level", 12);
    world.GetStore().SetInt("world", 3);
    world.GetStore().SetInt("money", 250);
    world.GetStore().SetInt("cumulatedstars", 18);
    world.GetStore().SetInt("publisher.cohort", 2); // the services' own keys go too
    LoadManagers();
    EXPECT_EQ(money->Money(), 250);

    debug->ClearData();
    // Checked before the counters are read again, since reading a missing level or world writes
    // its default and the store would no longer be empty.
    EXPECT_TRUE(world.GetStore().Entries().empty());
    EXPECT_EQ(money->Money(), 250) << "the cache lives until the scene is reloaded";

    LoadManagers();
    EXPECT_EQ(Progression::Level(), 1);
    EXPECT_EQ(Progression::World(), 1);
    EXPECT_EQ(money->Money(), 0);
    EXPECT_EQ(stars->CumulatedStars(), 0);
}

TEST_F(SavedProgressTest, TheLKeyRestartsFromTheBootScene) {
    bool booted = false;
    world.GetScenes().Register("launcher_01", [&booted](engine::Scene&) { booted = true; });
    LoadManagers();
    world.Step();
    // Another key is tried first, to show that the restart belongs to L and does not follow from
    // just any key press.
    world.GetEngine().GetInput().FeedKeyDown(engine::Key::K);
    world.Step();
    EXPECT_FALSE(booted);
    world.GetEngine().GetInput().FeedKeyDown(engine::Key::L);
    world.Step();
    EXPECT_TRUE(booted);
    EXPECT_EQ(world.GetScene().GetName(), "launcher_01");
}

TEST(MoneyManager, CoinSymbolIsTheInlineSpriteTag) {
    EXPECT_EQ(MoneyManager::GetMoneySymbol(), "<sprite=\"coin\" index=0 color=FFCC00 >");
}

namespace {

// One saved counter as the game reads it.
struct CounterRead {
    const char* key;
    int fallback; // the default of a fresh install
    // Reads through the call the game uses, not through the store. The entries for money and stars
    // load the managers first, because a cached total would hide the value just planted.
    std::function<int(SavedProgressTest&)> read;
};

} // namespace

TEST_F(SavedProgressTest, ASavedCounterOutOfItsRangeFallsBackToItsDefaultOnce) {
    const CounterRead reads[] = {
        {"level", 1, [](SavedProgressTest&) { return Progression::Level(); }},
        {"world", 1, [](SavedProgressTest&) { return Progression::World(); }},
        {"levelInsideWorld", 1, [](SavedProgressTest&) { return Progression::LevelInsideWorld(); }},
        {"money", 0,
         [](SavedProgressTest& t) {
             t.LoadManagers();
             return t.money->Money();
         }},
        {"totalMoney", 0,
         [](SavedProgressTest& t) {
             t.LoadManagers();
             return t.money->CumulatedMoney();
         }},
        {"cumulatedstars", 0,
         [](SavedProgressTest& t) {
             t.LoadManagers();
             return t.stars->CumulatedStars();
         }},
        {"nbrPartie", 0, [](SavedProgressTest&) { return NbrDePartie::Get(); }},
        {"BestScore", 0, [](SavedProgressTest&) { return SavedCounter::Read("BestScore"); }},
    };
    // Keeps the warnings this test provokes on purpose out of the echoed output; they are still
    // recorded, and counted below.
    engine::Log::SetEcho(false);
    for (const CounterRead& counter : reads) {
        const SavedCounter::Range* range = SavedCounter::Of(counter.key);
        ASSERT_NE(range, nullptr) << counter.key;
        // Level −125 is what a flipped sign bit makes of 3 in one byte.
        for (const int bad : {range->min - 1, range->max + 1, -125, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(std::string(counter.key) + " = " + std::to_string(bad));
            world.GetStore().SetInt(counter.key, bad);
            // Cleared just before the first read, so the entries counted further down come from
            // the two reads of this value alone.
            engine::Log::Clear();
            EXPECT_EQ(counter.read(*this), counter.fallback);
            EXPECT_EQ(world.GetStore().GetInt(counter.key, -7), counter.fallback)
                << "the default replaces the value in the store";
            // The first read has already put the default in the store, so this one finds a valid
            // value. The log must then still hold a single entry.
            EXPECT_EQ(counter.read(*this), counter.fallback);
            EXPECT_EQ(engine::Log::Entries().size(), 1u);
            // The closing space marks the end of the number, so a longer number that begins with
            // the same digits does not match.
            EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning,
                                         "\"" + std::string(counter.key) +
                                             "\" = " + std::to_string(bad) + " "),
                      1u);
        }
        // Both ends belong to the range: each is returned as stored, is left in the store and logs
        // nothing.
        for (const int good : {range->min, range->max}) {
            world.GetStore().SetInt(counter.key, good);
            engine::Log::Clear();
            EXPECT_EQ(counter.read(*this), good) << counter.key;
            EXPECT_EQ(world.GetStore().GetInt(counter.key), good) << counter.key;
            EXPECT_TRUE(engine::Log::Entries().empty()) << counter.key;
        }
    }
}

TEST_F(SavedProgressTest, TheTestersNonsenseValuesAreNotPlayed) {
    world.GetStore().SetInt("level", -5);
    world.GetStore().SetInt("nbrPartie", -100);
    EXPECT_EQ(Progression::Level(), 1);
    // The bad -100 is replaced by 0 before the game is added, which gives 1. Counting up from the
    // stored value would give -99.
    NbrDePartie::Add();
    EXPECT_EQ(NbrDePartie::Get(), 1);
}

TEST_F(SavedProgressTest, AKeyThatIsNoCounterIsReadUncheckedWithAnError) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    world.GetStore().SetInt("switchSon", 5);
    // The key has no range to check against, so its value comes back as it is, with an error
    // logged.
    EXPECT_EQ(SavedCounter::Read("switchSon"), 5);
    EXPECT_EQ(SavedCounter::Read("nothing"), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "\"switchSon\""), 1u);
    // One error for each of the two reads: the missing key is reported as well, although it simply
    // gives 0.
    EXPECT_EQ(engine::Log::Entries().size(), 2u);
}
