// The testers' debug panel in the game scene: how it opens and closes, what it lists, what its
// buttons do, and that nothing behind it hears the pointer while it is open.
#include "game/ui/DebugPanel.h"

#include "UIWorld.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/GlDeviceInfo.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIInput.h"
#include "game/core/Constants.h"
#include "game/core/SROptions.h"
#include "game/level/AutoQuality.h"
#include "game/ui/DeviceQualityDisplayer.h"
#include "game/ui/SettingsView.h"
#include "game/ui/Widgets.h"
#include "game/ui/settings/PopUpSettings.h"
#include "services/DebugOptions.h"
#include "services/LocalPublisher.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <string>

namespace {

// The game scene's managers and UI on a 540 × 960 screen, with the shipped test cohorts and
// the options registered as at start-up; the boot scene only counts its loads.
class DebugPanelTest : public ::testing::Test {
protected:
    DebugPanelTest() {
        SoundManager::isOn = false;
        HapticManager::canVibrate = false;
        world.GetPublisher().m_TestCohorts.assign(Constants::AbTest::c_All.begin(),
                                                  Constants::AbTest::c_All.end());
        SROptions::Current().CurrentCohort("");
        SROptions::Current().ABTestIndex(0);
        SROptions::Current().CurrentCohort("");
        SROptions::OnStartup();
        services::LocalPublisher::RegisterDebugOptions();
        world.GetEngine().GetScreen().SetSize(540, 960);
        world.GetScenes().Register(SceneNames::c_Launcher,
                                   [this](engine::Scene&) { ++launcherLoads; });
        world.LoadScene(SceneNames::c_Game, [this](engine::Scene& scene) {
            ++gameLoads;
            uitest::BuildGameScene(scene);
        });
        panel = world.GetScenes().FindObjectOfType<DebugPanel>();
    }

    // The first frame enters the menu; the goals are set as the level build would.
    void EnterMenu() {
        world.Step();
        GameManager::Instance()->UpdateGoal(0);
        world.StepSeconds(0.5);
    }
    void Key(engine::Key key) {
        world.GetEngine().GetInput().FeedKeyDown(key);
        world.Step();
        world.GetEngine().GetInput().FeedKeyUp(key);
        world.Step();
    }
    void TapAt(engine::Vec2 at) {
        world.GetEngine().GetInput().FeedPointerDown(at);
        world.Step();
        world.GetEngine().GetInput().FeedPointerUp(at);
        world.Step();
    }
    engine::GameObject* Find(const std::string& name) {
        for (const auto& object : world.GetScene().GetObjects()) {
            if (object->GetName() == name && !object->IsBeingDestroyed()) {
                return object.get();
            }
        }
        return nullptr;
    }
    engine::Vec2 Centre(const std::string& name) {
        engine::GameObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) {
            return {};
        }
        const engine::PixelRect r = object->GetComponent<engine::RectTransform>()->GetScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    void Tap(const std::string& name) { TapAt(Centre(name)); }
    std::string TextOf(const std::string& name) {
        engine::GameObject* object = Find(name);
        return object ? object->GetComponent<engine::UIText>()->GetText() : "(no " + name + ")";
    }

    GameWorld world;
    DebugPanel* panel = nullptr;
    int launcherLoads = 0;
    int gameLoads = 0;
};

constexpr engine::Vec2 c_Corner{20, 20}; // screen pixels, in the bottom-left corner

TEST_F(DebugPanelTest, TheKeyOpensAndClosesItAndSoDoesItsCloseButton) {
    ASSERT_NE(panel, nullptr);
    EnterMenu();
    EXPECT_FALSE(panel->IsOpen());
    Key(engine::Key::F1);
    EXPECT_TRUE(panel->IsOpen());
    Key(engine::Key::F1);
    EXPECT_FALSE(panel->IsOpen());
    Key(engine::Key::Backquote);
    EXPECT_TRUE(panel->IsOpen());
    Tap("DebugCloseButton");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::menu);
}

TEST_F(DebugPanelTest, EscapeClosesTheScreenOnTopOneAPress) {
    ASSERT_NE(panel, nullptr);
    EnterMenu();
    auto* popup = Orrery::Visual::UI::PopUpSettings::Instance();
    SettingsView* settings = SettingsView::Instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(settings, nullptr);
    settings->Show();
    popup->Show();
    Key(engine::Key::F1);
    ASSERT_TRUE(panel->IsOpen());

    Key(engine::Key::Escape);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(popup->IsVisible());
    Key(engine::Key::Escape);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(settings->m_Visible);
    Key(engine::Key::Escape);
    EXPECT_FALSE(settings->m_Visible);
    // Nothing left to close: the menu stays.
    Key(engine::Key::Escape);
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::menu);
}

TEST_F(DebugPanelTest, FourQuickTapsInTheCornerOpenIt) {
    EnterMenu();
    world.GetEngine().GetInput().FeedPointerDown(c_Corner);
    world.Step();
    EXPECT_TRUE(engine::UIInput::GetCurrent()->IsPointerBlocked())
        << "the corner's taps pour nothing";
    world.GetEngine().GetInput().FeedPointerUp(c_Corner);
    world.Step();
    world.StepSeconds(2.5); // that tap is too long ago to count with the next ones
    for (int i = 0; i < 3; ++i) {
        TapAt(c_Corner);
    }
    EXPECT_FALSE(panel->IsOpen()) << "three taps are not enough";
    TapAt(c_Corner);
    EXPECT_TRUE(panel->IsOpen());
    Tap("DebugCloseButton");

    // Too slow: the fourth tap comes more than 2 s after the first.
    for (int i = 0; i < 3; ++i) {
        TapAt(c_Corner);
        world.StepSeconds(0.7);
    }
    TapAt(c_Corner);
    EXPECT_FALSE(panel->IsOpen());

    // A tap elsewhere starts the count again.
    world.StepSeconds(3.0);
    TapAt(c_Corner);
    TapAt(c_Corner);
    TapAt(c_Corner);
    TapAt({270, 20});
    TapAt(c_Corner);
    TapAt(c_Corner);
    TapAt(c_Corner);
    EXPECT_FALSE(panel->IsOpen());
    world.StepSeconds(3.0);
    TapAt(c_Corner);
    TapAt(c_Corner);
    TapAt({270, 20});
    TapAt(c_Corner);
    TapAt(c_Corner);
    EXPECT_FALSE(panel->IsOpen());
    TapAt(c_Corner);
    TapAt(c_Corner);
    EXPECT_TRUE(panel->IsOpen());
}

TEST_F(DebugPanelTest, ListsTheOptionsByCategoryThenTheDeviceAndTheLevel) {
    EnterMenu();
    Key(engine::Key::F1);
    for (const char* caption : {"AB TESTS", "UTILITIES", "DEVICE", "LEVEL"}) {
        EXPECT_EQ(TextOf(caption), caption);
    }
    EXPECT_EQ(TextOf("ABTestIndexValue"), "0");
    EXPECT_EQ(TextOf("CurrentCohortValue"), "(none)");
    EXPECT_EQ(TextOf("InPlayCohort"), "Cohort in play: (none)");
    EXPECT_EQ(TextOf("TestAdsValue"), "off") << "the test world's publisher has no test ads";
    for (const char* button : {"ApplyCohortButton", "RecreatLevelButton", "ABTestIndexPrevious",
                               "ABTestIndexNext", "TestAdsSwitch"}) {
        EXPECT_NE(Find(button), nullptr) << button;
    }
    EXPECT_EQ(TextOf("DeviceQuality"), "Device quality rank : VERY_LOW_END");
    // The test world's device has the defaults: one core and no GL.
    EXPECT_EQ(TextOf("DeviceRating"), "This device rates VERY_LOW_END (CPU VERY_LOW_END, GPU "
                                      "LOW_END)");
    EXPECT_EQ(TextOf("GpuFigures"),
              "GPU: no GL context (headless run), its figures keep their defaults");
    EXPECT_EQ(TextOf("LevelLine"), "Seed 1234 \xC2\xB7 level 1 \xC2\xB7 tier in play VERY_LOW_END");
}

// What the device rates as comes from its figures; the tier in play stays the low one.
TEST_F(DebugPanelTest, ShowsWhatTheDeviceRatesAsBesideTheTierInPlay) {
    engine::DeviceInfo device;
    device.processorType = "Test CPU";
    device.processorCount = 8;
    device.processorFrequency = 2000;
    device.systemMemorySize = 4000;
    device.graphicsRead = true;
    device.graphicsDeviceName = "Test GPU";
    device.graphicsShaderLevel = 45;
    device.graphicsMemorySize = 2000;
    world.GetEngine().SetDeviceInfo(device);
    EnterMenu();
    Key(engine::Key::F1);
    EXPECT_EQ(TextOf("DeviceRating"), "This device rates MID_END (CPU HIGH_END, GPU MID_END)");
    EXPECT_EQ(TextOf("CpuFigures"),
              "CPU Test CPU \xC2\xB7 8 cores \xC2\xB7 2000 MHz \xC2\xB7 4000 MB");
    EXPECT_EQ(TextOf("GpuFigures"), "GPU Test GPU \xC2\xB7 shader 45 \xC2\xB7 2000 MB");
    EXPECT_EQ(TextOf("DeviceQuality"), "Device quality rank : VERY_LOW_END");
    EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::VERY_LOW_END);
}

TEST_F(DebugPanelTest, StepsThroughTheTestCohortsAndApplyRestartsInTheChosenOne) {
    EnterMenu();
    Key(engine::Key::F1);
    Tap("ApplyCohortButton");
    world.Step();
    EXPECT_EQ(launcherLoads, 0) << "nothing chosen: no restart";
    EXPECT_TRUE(world.GetPublisher().GetCalls("SetCohort").empty());

    Tap("ABTestIndexNext");
    EXPECT_EQ(TextOf("ABTestIndexValue"), "1");
    EXPECT_EQ(TextOf("CurrentCohortValue"), "AB_RV_AddMoreBall");
    Tap("ABTestIndexPrevious");
    Tap("ABTestIndexPrevious");
    EXPECT_EQ(TextOf("ABTestIndexValue"), "8") << "wraps round to the end of the list";
    EXPECT_EQ(TextOf("CurrentCohortValue"), "AB_RefactoLevelSystem");
    Tap("ABTestIndexNext");
    EXPECT_EQ(TextOf("CurrentCohortValue"), "AB_FS_OnEachStep") << "and back to its start";
    Tap("ABTestIndexPrevious");

    Tap("ApplyCohortButton");
    EXPECT_EQ(world.GetPublisher().GetCohort(), "AB_RefactoLevelSystem");
    EXPECT_EQ(launcherLoads, 1);
    EXPECT_EQ(world.GetScene().GetName(), SceneNames::c_Launcher);
}

// The card sits inside the safe area, and its lines run down it in order without overlapping.
TEST_F(DebugPanelTest, EveryLineSitsInsideTheCardInOrder) {
    // A notch of 160 pixels at the top: centred on the screen, the card would run under it.
    world.GetEngine().GetScreen().SetSafeArea({0, 0, 540, 800});
    world.GetScenes().LoadSceneNow(SceneNames::c_Game);
    panel = world.GetScenes().FindObjectOfType<DebugPanel>();
    EnterMenu();
    Key(engine::Key::F1);
    const engine::PixelRect card =
        Find("DebugCard")->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_GE(card.y, 0.0f);
    EXPECT_LE(card.y + card.height, 800.0f);
    float above = card.y + card.height;
    for (const char* name :
         {"DebugTitle", "AB TESTS", "ABTestIndexValue", "CurrentCohortValue", "ApplyCohortButton",
          "InPlayCohort", "UTILITIES", "RecreatLevelButton", "TestAdsValue", "DEVICE",
          "DeviceQuality", "DeviceRating", "CpuFigures", "GpuFigures", "LEVEL", "LevelLine"}) {
        const engine::PixelRect r =
            Find(name)->GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_GE(r.x, card.x) << name;
        EXPECT_LE(r.x + r.width, card.x + card.width + 0.5f) << name;
        EXPECT_LE(r.y + r.height, above + 0.5f) << name << " overlaps what is above it";
        EXPECT_GE(r.y, card.y) << name;
        above = r.y;
    }
}

// Names the registry no longer knows are passed over, and the index steps within the list the
// publisher has.
TEST_F(DebugPanelTest, SkipsUnknownOptionsAndStepsWithinThePublishersList) {
    EnterMenu();
    Key(engine::Key::F1);
    services::DebugOptions::Unregister("SROptions");
    panel->PressOption("ApplyCohort");
    panel->StepOption("ABTestIndex", 1);
    panel->Refresh();
    EXPECT_EQ(TextOf("ABTestIndexValue"), "0");
    world.Step();
    EXPECT_EQ(launcherLoads, 0);
    SROptions::OnStartup();

    // With no test cohorts at all, the index has nowhere to step.
    world.GetPublisher().m_TestCohorts.clear();
    Tap("ABTestIndexNext");
    EXPECT_EQ(TextOf("ABTestIndexValue"), "0");
    EXPECT_EQ(TextOf("CurrentCohortValue"), "(none)");
    // With one, stepping either way lands on it.
    world.GetPublisher().m_TestCohorts = {"AB_FS_OnEachStep"};
    Tap("ABTestIndexNext");
    EXPECT_EQ(TextOf("ABTestIndexValue"), "0");
    EXPECT_EQ(TextOf("CurrentCohortValue"), "AB_FS_OnEachStep");
}

// A switch row shows its value and turns it over at each tap of its button.
TEST_F(DebugPanelTest, ASwitchShowsItsValueAndTheButtonTurnsItOver) {
    bool on = false;
    services::DebugOptions::Register("Switches",
                                     {{.name = "Slow",
                                       .category = "UTILITIES",
                                       .kind = services::DebugOption::Kind::Switch,
                                       .getSwitch = [&on] { return on; },
                                       .setSwitch = [&on](bool value) { on = value; }}});
    world.GetScenes().LoadSceneNow(SceneNames::c_Game);
    EnterMenu();
    Key(engine::Key::F1);
    EXPECT_EQ(TextOf("SlowValue"), "off");
    Tap("SlowSwitch");
    EXPECT_TRUE(on);
    EXPECT_EQ(TextOf("SlowValue"), "on");
    Tap("SlowSwitch");
    EXPECT_FALSE(on);
    EXPECT_EQ(TextOf("SlowValue"), "off");
    services::DebugOptions::Unregister("Switches");
}

TEST_F(DebugPanelTest, RecreateRestartsFromTheBootScene) {
    EnterMenu();
    Key(engine::Key::F1);
    Tap("RecreatLevelButton");
    EXPECT_EQ(launcherLoads, 1);
    EXPECT_TRUE(world.GetPublisher().GetCalls("SetCohort").empty());
}

// While open it takes every touch: the Play button under it and the level hear nothing. Once
// closed, the game answers again.
TEST_F(DebugPanelTest, WhileOpenNothingBehindItHearsThePointer) {
    EnterMenu();
    const engine::Vec2 play = Centre("PlayButton");
    Key(engine::Key::F1);
    for (const engine::Vec2 at : {play, engine::Vec2{5, 955}, engine::Vec2{535, 480}}) {
        world.GetEngine().GetInput().FeedPointerDown(at);
        world.Step();
        EXPECT_TRUE(engine::UIInput::GetCurrent()->IsPointerBlocked());
        world.GetEngine().GetInput().FeedPointerUp(at);
        world.Step();
    }
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::menu);
    Key(engine::Key::F1);
    TapAt(play);
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::playing);
}

// The open panel drawn by the real renderer, kept for a person to look at: over the dimmed
// game, a white card with the palette's colours, inside the safe area.
TEST(DebugPanelPicture, TheOpenPanelLooksLikePartOfTheGame) {
    test::TestWorld world;
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    engine::DeviceInfo device = engine::ReadDeviceInfo();
    ASSERT_TRUE(engine::ReadGraphicsInfo(device));
    world.GetEngine().SetDeviceInfo(device);
    SROptions::OnStartup();
    services::LocalPublisher::RegisterDebugOptions();
    SROptions::Current().CurrentCohort("AB_StarsThersholds_Easier1");
    world.LoadScene(SceneNames::c_Game, [](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::Hex(0xDDF3EA));
        uitest::BuildGameScene(scene);
    });
    world.Step();
    GameManager::Instance()->UpdateGoal(0);
    world.StepSeconds(0.5);
    DebugPanel* panel = world.GetScenes().FindObjectOfType<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Open();
    world.Step(2);
    const engine::Pixels pixels = gl.Read();
    const test::ScratchFolder scratch;
    EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / "debug_panel.png").string()));

    engine::UIText* gpu = nullptr;
    engine::RectTransform* card = nullptr;
    for (const auto& object : world.GetScene().GetObjects()) {
        if (object->GetName() == "GpuFigures") {
            gpu = object->GetComponent<engine::UIText>();
        } else if (object->GetName() == "DebugCard") {
            card = object->GetComponent<engine::RectTransform>();
        }
    }
    ASSERT_NE(gpu, nullptr);
    ASSERT_NE(card, nullptr);
    const std::string memory = device.graphicsMemorySize > 0
                                   ? std::to_string(device.graphicsMemorySize) + " MB"
                                   : "memory not reported";
    EXPECT_EQ(gpu->GetText(), "GPU " + device.graphicsDeviceName + " \xC2\xB7 shader " +
                                  std::to_string(device.graphicsShaderLevel) + " \xC2\xB7 " +
                                  memory);
    const engine::PixelRect r = card->GetScreenRect();
    EXPECT_GE(r.x, 0.0f);
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.x + r.width, 540.0f);
    EXPECT_LE(r.y + r.height, 960.0f);
    // The card's white margin, beside its rows; the dimmed game outside it.
    EXPECT_TRUE(test::Looks(pixels, {r.x + 8, r.y + r.height * 0.5f}, Widgets::Palette::c_Card));
    const engine::Color back = engine::Color::Hex(0xDDF3EA);
    const engine::Color dim = Widgets::Palette::c_Backdrop;
    const engine::Color dimmed{back.r + (dim.r - back.r) * dim.a, back.g + (dim.g - back.g) * dim.a,
                               back.b + (dim.b - back.b) * dim.a, 1.0f};
    EXPECT_TRUE(test::Looks(pixels, {2, 2}, dimmed, 10.0f));
}

} // namespace
