// The buttons of the menu screens, the settings switches and the tutorial hint.
#include "UIWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/GameStateList.h"
#include "game/core/StoreKeys.h"
#include "game/ui/SettingsView.h"
#include "game/ui/TutoManager.h"
#include "game/ui/Widgets.h"

namespace {

using MenuScreens = uitest::UIWorld;

// Tells sprites apart by the lower corner of their texture coordinates, so two sprites that share
// that corner would count as the same. An image with no sprite gives false instead of
// dereferencing null.
bool Shows(const engine::UIImage& image, const char* sprite) {
    return image.GetSprite() &&
           image.GetSprite()->uvMin == engine::SpriteLibrary::Get(sprite).uvMin;
}

// The same tap is made twice. After one frame the menu group is not yet interactable, so the state
// stays at menu; 0.3 s later the fade is over and the tap starts the game.
TEST_F(MenuScreens, PlayStartsTheGameOnceTheMenuHasFadedIn) {
    world.Step();
    Tap("PlayButton"); // still fading in: no input
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::menu);
    world.StepSeconds(0.3);
    Tap("PlayButton");
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::playing);
}

TEST_F(MenuScreens, SettingsButtonOpensTheScreenAndDoneClosesIt) {
    EnterMenu();
    Tap("SettingsButton");
    world.StepSeconds(0.35);
    EXPECT_EQ(Group("SettingsView").GetAlpha(), 1.0f);
    // Opening the settings is not a game state of its own: the router still counts this as the
    // menu.
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::menu);
    Tap("CloseButton");
    world.StepSeconds(0.35);
    EXPECT_EQ(Group("SettingsView").GetAlpha(), 0.0f);
    // The menu is reachable again: the closed screen lets the pointer through.
    Tap("PlayButton");
    EXPECT_EQ(GeneralManager::Instance()->m_GameState, GameStateList::playing);
}

// The flag is read through a function so that the loop sees its current value after a tap; a
// stored bool would keep the value from when the table was built.
struct SwitchCase {
    const char* button;
    const char* key;
    bool (*isOn)();
};

TEST_F(MenuScreens, EachSwitchFlipsItsSettingAndBothImagesFollowTheStore) {
    const SwitchCase cases[] = {
        {"SoundButton", StoreKeys::c_SwitchSon, [] { return SoundManager::isOn; }},
        {"VibrateButton", StoreKeys::c_SwitchVibrate, [] { return HapticManager::canVibrate; }},
    };
    EnterMenu();
    Tap("SettingsButton");
    world.StepSeconds(0.35);
    SettingsView& settings = *SettingsView::Instance();
    // Opening shows what is stored: sound on, vibration off on a fresh install.
    EXPECT_TRUE(SoundManager::isOn);
    EXPECT_TRUE(Shows(*settings.m_ButtonSound, "circle"));
    EXPECT_FALSE(HapticManager::canVibrate);
    EXPECT_TRUE(Shows(*settings.m_ButtonVibrate, "ring"));

    // Two taps per switch bring it back to where it began, so the second case starts from the same
    // settings. Sound goes 1, 0, 1 and vibration 0, 1, 0.
    for (const SwitchCase& c : cases) {
        const bool before = c.isOn();
        Tap(c.button);
        EXPECT_NE(c.isOn(), before) << c.button;
        // The default of -1 matches neither 0 nor 1, so a key that was never written fails the
        // check.
        EXPECT_EQ(world.GetStore().GetInt(c.key, -1), c.isOn() ? 1 : 0) << c.button;
        // Both images are checked after either switch is tapped, which catches a tap that redraws
        // the wrong one.
        EXPECT_EQ(Shows(*settings.m_ButtonSound, "circle"), SoundManager::isOn) << c.button;
        EXPECT_EQ(Shows(*settings.m_ButtonVibrate, "circle"), HapticManager::canVibrate)
            << c.button;
        Tap(c.button);
        EXPECT_EQ(c.isOn(), before) << c.button << " twice";
        EXPECT_EQ(world.GetStore().GetInt(c.key, -1), before ? 1 : 0) << c.button << " twice";
    }
}

TEST_F(MenuScreens, ConsentButtonFollowsTheAnswerEvenAfterClosing) {
    EnterMenu();
    // The in-play settings popup's consent row asked first, when the scene woke.
    ads->AnswerConsent(false);
    engine::GameObject& privacy = Find("PrivacyButton");
    EXPECT_FALSE(privacy.IsActiveSelf());
    Tap("SettingsButton");
    world.StepSeconds(0.35);
    EXPECT_FALSE(privacy.IsActiveSelf()) << "no answer yet";
    Tap("CloseButton");
    // This answer arrives when the screen is already closed, and the button must still become
    // active for the next opening.
    ads->AnswerConsent(true);
    EXPECT_TRUE(privacy.IsActiveSelf());
    Tap("SettingsButton");
    world.StepSeconds(0.35);
    Tap("PrivacyButton");
    EXPECT_EQ(ads->m_ConsentSettings, 1);
    ads->AnswerConsent(false);
    EXPECT_FALSE(privacy.IsActiveSelf());
}

TEST_F(MenuScreens, HintShowsInTheMenuAndFadesOutAtGameStart) {
    EnterMenu();
    EXPECT_EQ(Group("TutoView").GetAlpha(), 1.0f);
    GeneralManager::Instance()->StartGame();
    world.StepSeconds(0.35);
    EXPECT_EQ(Group("TutoView").GetAlpha(), 0.0f);

    // The hint can also be driven directly, with the game already playing and no return to the
    // menu.
    TutoManager::Instance()->StartTuto();
    world.StepSeconds(0.35);
    EXPECT_EQ(Group("TutoView").GetAlpha(), 1.0f);
    TutoManager::Instance()->StopTuto();
    world.StepSeconds(0.35);
    EXPECT_EQ(Group("TutoView").GetAlpha(), 0.0f);
}

TEST_F(MenuScreens, LoseScreenPopsItsElementsInTurn) {
    EnterMenu();
    StartGame();
    GeneralManager::Instance()->GameLose();
    world.StepSeconds(0.5);
    const engine::Transform& title = Find("LoseView/Title").GetTransform();
    const engine::Transform& retry = Find("LoseView/RetryButton").GetTransform();
    const engine::UIImage& fond = Get<engine::UIImage>("LoseView/Fond");
    // Now 0.1 s into the screen: the title is growing, the backdrop is still fading in and the
    // retry button has not started. After 0.7 s more, 0.8 s in total, the pops must be over.
    world.StepSeconds(0.1);
    EXPECT_GT(title.GetLocalScale().x, 0.2f);
    EXPECT_EQ(retry.GetLocalScale().x, 0.0f) << "the third element waits 0.5 s";
    EXPECT_LT(fond.GetColor().a, Widgets::Palette::c_Backdrop.a);
    world.StepSeconds(0.7);
    // Scales are compared exactly, so a pop has to land on its end value and not just near it.
    EXPECT_EQ(title.GetLocalScale(), engine::Vec3::One());
    EXPECT_EQ(retry.GetLocalScale(), engine::Vec3::One());
    EXPECT_NEAR(fond.GetColor().a, Widgets::Palette::c_Backdrop.a, 1e-4f);
}

} // namespace
