/*
 * Drives GeneralManager through its states and checks what each change does to listeners, saved
 * progress and the publisher's reports. Loading a scene only wakes the objects; the menu is
 * announced on the first frame, and after that StartGame, GameWin and GameLose move the machine
 * directly. The listener copies saved values inside its handlers, which shows whether the store
 * was updated before or after a channel was raised. Two independent pauses, the engine's and the
 * menu's, lie over these states and raise nothing. The last case boots through Launcher and
 * follows it across a scene reload.
 */
#include "game/control/GeneralManager.h"

#include "game/control/GameManager.h"
#include "game/core/Launcher.h"
#include "game/core/NbrDePartie.h"
#include "game/core/Progression.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameScenes.h"
#include "game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A listener as the game's own: takes the state machine when it wakes and records what it
// hears, with what the store said at that moment.
class Listener : public engine::Behaviour {
public:
    std::vector<std::string> heard;
    // Both start at -1, a value the saved counters don't give, so a handler that did not run can't
    // pass for one that read a real value.
    int gamesPlayedAtStart = -1;
    int levelAtWin = -1;

protected:
    // Runs before the state machine has woken, so Instance() must already find it at this point.
    // Subscribing here is early enough to hear the menu, which is announced on the first frame.
    void OnWake() override {
        GeneralManager* states = GeneralManager::Instance();
        states->OnEnterMenu.Add(*this, [this] { heard.push_back("menu"); });
        states->OnGameStart.Add(*this, [this] {
            heard.push_back("start");
            // Read inside the handler on purpose: after StartGame returns the count is the same
            // whether it was raised before or after the channel, and the order could no longer be
            // told.
            gamesPlayedAtStart = NbrDePartie::Get();
        });
        states->OnGameLose.Add(*this, [this] { heard.push_back("lose"); });
        states->OnGameWin.Add(*this, [this] {
            heard.push_back("win");
            levelAtWin = Progression::Level();
        });
    }
};

class GeneralManagerTest : public ::testing::Test {
protected:
    // Loading wakes both objects but runs no frame, so a test starts in the menu state with
    // nothing heard. It can still fill the store at that point, and calls Step when it needs the
    // menu entry to be over.
    void SetUp() override {
        world.LoadScene("game", [this](engine::Scene& scene) {
            // The listener comes first, so it wakes before the state machine does.
            listener = &scene.CreateObject("listener").AddComponent<Listener>();
            states = &scene.CreateObject("states").AddComponent<GeneralManager>();
        });
    }

    GameWorld world;
    Listener* listener = nullptr;
    GeneralManager* states = nullptr;
};

} // namespace

TEST_F(GeneralManagerTest, FirstFrameEntersTheMenuOnceForEveryListener) {
    EXPECT_EQ(states->m_GameState, GameStateList::menu);
    EXPECT_TRUE(listener->heard.empty());
    // Five frames rather than one, so that an entry repeated on later frames would show up as more
    // than one "menu".
    world.Step(5);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"menu"});
    EXPECT_EQ(states->m_GameState, GameStateList::menu);
}

TEST_F(GeneralManagerTest, WakeLogsTheCohortOfThePlayer) {
    // The cohort is logged on waking, and the fixture's manager woke before the test could choose
    // one. A second load with the cohort in place gives the line to count.
    world.GetPublisher().m_Cohort = "AB_FS_OnEachStep";
    world.LoadScene("again", [](engine::Scene& scene) {
        scene.CreateObject("states").AddComponent<GeneralManager>();
    });
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Debug,
                                 "[OrreryHub] Game launch with Cohort : AB_FS_OnEachStep"),
              1u);
}

TEST_F(GeneralManagerTest, StartGameCountsTheGameBeforeRaisingGameStart) {
    world.GetStore().SetInt("level", 4);
    // 9 games stored become 10 before the channel is raised, so the listener reads 10. Reading 10
    // again afterwards shows that the game was counted once.
    world.GetStore().SetInt("nbrPartie", 9);
    world.Step();
    states->StartGame();

    EXPECT_EQ(states->m_GameState, GameStateList::playing);
    EXPECT_EQ(listener->gamesPlayedAtStart, 10);
    EXPECT_EQ(NbrDePartie::Get(), 10);
    const auto started = world.GetPublisher().GetCalls("GameStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].level, "4");
}

TEST_F(GeneralManagerTest, WinIsHeardAtTheLevelJustWonThenTheLevelRises) {
    world.GetStore().SetInt("level", 6);
    GameManager::Score = 140;
    world.Step();
    states->StartGame();
    // The order inside GameWin matters: listeners and the publisher's report both see level 6, the
    // one just won, and only then does the saved level become 7. Raising it first would credit the
    // win to a level not yet played.
    states->GameWin();

    EXPECT_EQ(states->m_GameState, GameStateList::win);
    EXPECT_EQ(listener->levelAtWin, 6);
    EXPECT_EQ(Progression::Level(), 7);
    const auto finished = world.GetPublisher().GetCalls("GameFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].levelComplete);
    EXPECT_EQ(finished[0].level, "6");
    EXPECT_FLOAT_EQ(finished[0].score, 140.0f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"menu", "start", "win"}));
}

TEST_F(GeneralManagerTest, WinsWalkThroughTheWorldsLevelsThenOpenTheNextWorld) {
    world.Step();
    // World 1 has 5 levels, world 3 has 6.
    const struct {
        int world;
        int inside;
        int worldAfter;
        int insideAfter;
    } cases[] = {{1, 1, 1, 2}, {1, 4, 1, 5}, {1, 5, 2, 1}, {3, 5, 3, 6}, {3, 6, 4, 1}};
    // Each row sets the place directly and wins one game. World 1 has 5 levels, so {1, 4} moves to
    // level 5 and {1, 5} opens world 2 at level 1; world 3 has 6, so {3, 5} still has a level to
    // go to and {3, 6} opens world 4.
    for (const auto& c : cases) {
        Progression::World(c.world);
        Progression::LevelInsideWorld(c.inside);
        states->StartGame();
        states->GameWin();
        EXPECT_EQ(Progression::World(), c.worldAfter) << c.world << "/" << c.inside;
        EXPECT_EQ(Progression::LevelInsideWorld(), c.insideAfter) << c.world << "/" << c.inside;
    }
    // The last row left world 4, level 1 in the store; that is the place the loss must keep.
    states->StartGame();
    states->GameLose();
    EXPECT_EQ(Progression::LevelInsideWorld(), 1) << "a loss stays on the level";
    EXPECT_EQ(Progression::World(), 4);
}

TEST_F(GeneralManagerTest, LoseReportsTheCoinTotalAndKeepsTheLevel) {
    world.GetStore().SetInt("level", 3);
    // A loss reports the coins as its score, where a win reports GameManager::Score, so 75 has to
    // come back from here.
    GameManager::Coin = 75;
    world.Step();
    states->StartGame();
    states->GameLose();

    EXPECT_EQ(states->m_GameState, GameStateList::lose);
    EXPECT_EQ(Progression::Level(), 3);
    const auto finished = world.GetPublisher().GetCalls("GameFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].levelComplete);
    EXPECT_EQ(finished[0].level, "3");
    EXPECT_FLOAT_EQ(finished[0].score, 75.0f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"menu", "start", "lose"}));
}

TEST_F(GeneralManagerTest, OperationsSetTheirStateInAnyState) {
    // No operation looks at the state it starts from: a loss straight from the menu, a win after
    // that loss and a start after that win all take effect.
    world.Step();
    states->GameLose();
    EXPECT_EQ(states->m_GameState, GameStateList::lose);
    states->GameWin();
    EXPECT_EQ(states->m_GameState, GameStateList::win);
    states->StartGame();
    EXPECT_EQ(states->m_GameState, GameStateList::playing);
}

// The engine's pause takes the machine to `paused` and its resume back to the state it left,
// without a word on any channel, to analytics or to the store.
TEST_F(GeneralManagerTest, EnginePauseIsARoundTripThatNothingHears) {
    engine::Engine& engine = world.GetEngine();
    world.Step();
    // The rows run in order on one machine, each starting from the state the row before left. The
    // menu row has nothing to do because the first frame has already entered it.
    const struct {
        const char* name;
        std::function<void()> enter;
        GameStateList state;
    } cases[] = {
        {"menu", [] {}, GameStateList::menu},
        {"playing", [this] { states->StartGame(); }, GameStateList::playing},
        {"lost", [this] { states->GameLose(); }, GameStateList::lose},
        {"won", [this] { states->GameWin(); }, GameStateList::win},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        // Taken after the row's own operation, whose events and reports are expected. Whatever is
        // added from here to the end of the row would come from the pause.
        const std::vector<std::string> heard = listener->heard;
        const std::size_t calls = world.GetPublisher().GetCalls().size();
        const auto stored = world.GetStore().Entries();

        engine.SetPaused(true);
        EXPECT_EQ(states->m_GameState, GameStateList::paused);
        // Frames that run during the pause must not bring the earlier state back; only the resume
        // may.
        world.Step(3, 30.0);
        EXPECT_EQ(states->m_GameState, GameStateList::paused);
        engine.SetPaused(false);
        EXPECT_EQ(states->m_GameState, c.state);
        world.Step();
        EXPECT_EQ(states->m_GameState, c.state);

        EXPECT_EQ(listener->heard, heard);
        EXPECT_EQ(world.GetPublisher().GetCalls().size(), calls);
        EXPECT_EQ(world.GetStore().Entries(), stored);
    }

    // An operation made during the pause stands at the resume.
    states->StartGame();
    engine.SetPaused(true);
    states->GameLose();
    engine.SetPaused(false);
    EXPECT_EQ(states->m_GameState, GameStateList::lose);
}

// The pause menu's pause and the engine's overlap freely: the state is `paused` while either
// lasts and comes back when both are over, and only a game in progress pauses from the menu.
TEST_F(GeneralManagerTest, MenuPauseAndEnginePauseHoldTheGameTogether) {
    engine::Engine& engine = world.GetEngine();
    world.Step();
    // One continuous script: a row's expected state depends on the rows before it. PauseGame
    // returns true only when it takes hold, which needs the visible state to be `playing`. With
    // both pauses on, the menu's resume leaves `paused` because the engine still holds the game,
    // and the engine's resume then gives `playing`. A loss during the menu pause ends that pause,
    // so the later resume finds nothing to restore and the state stays `lose`.
    const struct {
        const char* action;
        std::function<void()> run;
        GameStateList state;
        bool raises = false; // an operation, which raises its channel
    } script[] = {
        {"menu pause in the menu", [this] { EXPECT_FALSE(states->PauseGame()); },
         GameStateList::menu},
        {"start", [this] { states->StartGame(); }, GameStateList::playing, true},
        {"resume with no pause", [this] { states->ResumeGame(); }, GameStateList::playing},
        {"menu pause", [this] { EXPECT_TRUE(states->PauseGame()); }, GameStateList::paused},
        {"menu pause again", [this] { EXPECT_FALSE(states->PauseGame()); }, GameStateList::paused},
        {"engine pause", [&] { engine.SetPaused(true); }, GameStateList::paused},
        {"engine resume", [&] { engine.SetPaused(false); }, GameStateList::paused},
        {"menu resume", [this] { states->ResumeGame(); }, GameStateList::playing},
        {"menu pause", [this] { EXPECT_TRUE(states->PauseGame()); }, GameStateList::paused},
        {"engine pause", [&] { engine.SetPaused(true); }, GameStateList::paused},
        {"menu resume", [this] { states->ResumeGame(); }, GameStateList::paused},
        {"menu pause under the engine's",
         [this] { EXPECT_FALSE(states->PauseGame()) << "no game in progress shows"; },
         GameStateList::paused},
        {"engine resume", [&] { engine.SetPaused(false); }, GameStateList::playing},
        {"menu pause", [this] { EXPECT_TRUE(states->PauseGame()); }, GameStateList::paused},
        {"lost meanwhile", [this] { states->GameLose(); }, GameStateList::lose, true},
        {"menu resume", [this] { states->ResumeGame(); }, GameStateList::lose},
        {"menu pause when lost", [this] { EXPECT_FALSE(states->PauseGame()); },
         GameStateList::lose},
    };
    for (const auto& step : script) {
        SCOPED_TRACE(step.action);
        const std::size_t heard = listener->heard.size();
        step.run();
        EXPECT_EQ(states->m_GameState, step.state);
        // The state is checked again after a frame, so a change that arrives late is caught, as is
        // an event raised on the frame instead of in the call.
        world.Step();
        EXPECT_EQ(states->m_GameState, step.state);
        EXPECT_EQ(listener->heard.size(), heard + (step.raises ? 1 : 0)) << "a pause is silent";
    }
}

// A scene loaded while the engine is paused waits paused; its first menu comes after the resume.
TEST_F(GeneralManagerTest, ASceneLoadedWhilePausedStartsPausedAndEntersTheMenuOnResume) {
    engine::Engine& engine = world.GetEngine();
    world.Step();
    states->StartGame();
    // The handle tells when its object is gone, which the fixture's raw pointer can't do. It is
    // empty after the load, so the manager examined below is a new one.
    const engine::Handle<GeneralManager> first(states);
    engine.SetPaused(true);
    world.LoadScene("again", [](engine::Scene& scene) {
        scene.CreateObject("states").AddComponent<GeneralManager>();
    });
    ASSERT_TRUE(first.IsEmpty());
    GeneralManager* again = GeneralManager::Instance();
    ASSERT_NE(again, nullptr);
    int menus = 0;
    // Added after the new manager has woken, yet in time: its first menu is held back until the
    // engine resumes.
    again->OnEnterMenu.Add([&menus] { ++menus; });
    EXPECT_EQ(again->m_GameState, GameStateList::paused);
    world.Step(3);
    EXPECT_EQ(again->m_GameState, GameStateList::paused);
    EXPECT_EQ(menus, 0);

    engine.SetPaused(false);
    // The state changes in the resume itself, before a frame has run. The announcement is counted
    // after the next frame and must have come exactly once.
    EXPECT_EQ(again->m_GameState, GameStateList::menu);
    world.Step();
    EXPECT_EQ(again->m_GameState, GameStateList::menu);
    EXPECT_EQ(menus, 1);
}

TEST(Launcher, BootsIntoTheGameSceneAndStaysForTheWholeRun) {
    GameWorld world;
    // The launcher goes on to the game scene by itself, so the real scenes must be registered
    // before it is loaded.
    GameScenes::Register(world.GetScenes());
    // Loads at once, without waiting for a frame, so the sleep setting can be checked before the
    // launcher has moved on.
    world.GetScenes().LoadSceneNow(SceneNames::c_Launcher);
    EXPECT_EQ(world.GetEngine().GetSleepTimeout(), engine::Engine::c_NeverSleep);

    // Booting takes two frames: this one replaces the launcher's scene with the game scene, and
    // the next one enters the menu.
    world.Step();
    EXPECT_EQ(world.GetScene().GetName(), SceneNames::c_Game);
    ASSERT_NE(GeneralManager::Instance(), nullptr);
    Launcher* launcher = world.GetScenes().FindObjectOfType<Launcher>();
    ASSERT_NE(launcher, nullptr);
    // The launcher's object lives in the persistent scene, which loads don't clear. That is why it
    // can still be found once its own scene has gone.
    EXPECT_EQ(&launcher->GetGameObject().GetScene(), &world.GetScenes().GetPersistentScene());

    world.Step();
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::menu);

    // Reloading the game scene (as after every level) keeps the launcher and makes new managers.
    GeneralManager* first = GeneralManager::Instance();
    const engine::Handle<GeneralManager> firstHandle(first);
    world.GetScenes().LoadScene(SceneNames::c_Game);
    // The reload takes effect during this frame. The emptied handle shows that the old manager
    // went, and the count of one launcher shows that the reload did not create a second.
    world.Step();
    EXPECT_TRUE(firstHandle.IsEmpty());
    EXPECT_NE(GeneralManager::Instance(), nullptr);
    EXPECT_EQ(world.GetScenes().FindObjectsOfType<Launcher>().size(), 1u);
}
