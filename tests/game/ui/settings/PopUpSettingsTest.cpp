// The settings popup in the game scene: the in-play gear makes it and opens it, and its
// switches, consent and close buttons do what a player expects.
#include "game/ui/settings/PopUpSettings.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIInput.h"
#include "game/core/StoreKeys.h"
#include "game/ui/UIWorld.h"
#include "game/ui/Widgets.h"
#include "game/ui/settings/PopUpSettingsTemplate.h"
#include "game/ui/settings/SettingsButton.h"
#include "game/ui/settings/SettingsHandler.h"

#include <optional>

namespace {

using Orrery::Visual::UI::PopUpSettings;

// Drives the settings popup through taps on named widgets, then reads the result from the canvas
// groups, toggles, store and managers. The popup exists, hidden, from the moment the scene loads,
// so most tests go through OpenInPlay, which brings up the gear by starting a game and then taps
// it. Waits of 0.35 s let a fade finish before its alpha is read. Loading the scene again replaces
// the popup and its widgets, so the helpers look them up by name on each call, while `ads` and its
// queue of unanswered consent questions outlive the reload.
class PopUp : public uitest::UIWorld {
protected:
    PopUpSettings& Popup() {
        PopUpSettings* popup = PopUpSettings::Instance();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    engine::CanvasGroup& PopupGroup() { return Group("PopUpSettings"); }
    // In canvas units, not pixels: on this 540-pixel-wide screen two units make one pixel, so 590
    // is 295 pixels.
    float CardHeight() { return Get<engine::RectTransform>("SettingsCard").GetRect().height; }
    // The part inside the row that is switched on and off; the row around it stays active and so
    // keeps its space in the list.
    engine::GameObject& ConsentPart() { return Find("ConsentSetting/Content"); }

    // The menu, then a game, then a tap on the gear and the popup's fade-in.
    void OpenInPlay() {
        EnterMenu();
        StartGame();
        OpenAgain();
    }
    // Needs a game in play, since the gear is hidden otherwise, and the popup closed, since its
    // backdrop would take the tap.
    void OpenAgain() {
        Tap("SettingsGear");
        world.StepSeconds(0.35);
    }

    // A press on the screen (pixels, origin bottom left) and what the UI made of it.
    bool PressIsTakenByTheUI(engine::Vec2 at) {
        world.GetEngine().GetInput().FeedPointerDown(at);
        world.Step();
        // Read after the frame that handles the press and before the release, while the pointer is
        // still down. The release below leaves no press behind for the next tap.
        const bool blocked = engine::UIInput::GetCurrent()->IsPointerBlocked();
        world.GetEngine().GetInput().FeedPointerUp(at);
        world.Step();
        return blocked;
    }

    // The cast to a reference throws if the engine runs on any other audio, so a wrong setup
    // cannot pass unnoticed.
    engine::RecordingAudio& Audio() {
        return dynamic_cast<engine::RecordingAudio&>(world.GetEngine().GetAudio());
    }
};

TEST_F(PopUp, TheGearShowsInPlayOnlyAndOpensTheOnePopupItMadeHidden) {
    // Checked before the first frame: loading the scene is enough to make the popup. The same
    // count after opening shows that the tap reused it.
    EXPECT_EQ(world.GetScenes().FindObjectsOfType<PopUpSettings>().size(), 1u);
    EXPECT_EQ(PopupGroup().GetAlpha(), 0.0f);
    EXPECT_FALSE(PopupGroup().GetBlocksRaycasts());
    const int gameOrder = Get<engine::Canvas>("Canvas").GetSortingOrder();
    EXPECT_GT(Get<engine::Canvas>("SettingsCanvas").GetSortingOrder(), gameOrder);

    EnterMenu();
    EXPECT_EQ(Group("SettingsGearView").GetAlpha(), 0.0f) << "the menu has its own button";
    StartGame();
    EXPECT_EQ(Group("SettingsGearView").GetAlpha(), 1.0f);
    OpenAgain();
    EXPECT_EQ(PopupGroup().GetAlpha(), 1.0f);
    EXPECT_TRUE(PopupGroup().GetInteractable());
    EXPECT_EQ(world.GetScenes().FindObjectsOfType<PopUpSettings>().size(), 1u);

    // The backdrop takes a touch far from the card, so nothing pours behind the popup.
    EXPECT_TRUE(PressIsTakenByTheUI({270, 60}));

    Tap("DoneButton");
    world.StepSeconds(0.35);
    EXPECT_EQ(PopupGroup().GetAlpha(), 0.0f);
    EXPECT_FALSE(PressIsTakenByTheUI({270, 60})) << "closed, it lets the touch through";

    // The gear is its own row part: the kit has nothing to warn about.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning,
                                 Orrery::Visual::UI::SettingsHandler::c_NoSubElementWarning),
              0u);
}

TEST_F(PopUp, TheGearGoesWhenTheGameEnds) {
    // Runs the same steps for a loss and a win through a pointer to the manager's method.
    for (void (GeneralManager::*end)() : {&GeneralManager::GameLose, &GeneralManager::GameWin}) {
        // Each ending gets a fresh scene, so the second round does not begin in a game that is
        // already over.
        world.GetScenes().LoadSceneNow(SceneNames::c_Game);
        EnterMenu();
        StartGame();
        (GeneralManager::Instance()->*end)();
        world.StepSeconds(0.35);
        EXPECT_EQ(Group("SettingsGearView").GetAlpha(), 0.0f);
    }
}

TEST_F(PopUp, OnANotchedScreenTheGearAndCardKeepToTheSafeAreaAndTheBackdropDimsAll) {
    const engine::PixelRect safe{0, 40, 540, 860}; // 60 pixels of notch, 40 of home bar
    // Set before the scene loads again, so the whole layout is built with this safe area.
    world.GetEngine().GetScreen().SetSafeArea(safe);
    world.GetScenes().LoadSceneNow(SceneNames::c_Game);
    OpenInPlay();

    const engine::PixelRect gear = Get<engine::RectTransform>("SettingsGear").GetScreenRect();
    // 110 units (55 pixels) below the safe top, 90 units from the right, as laid out.
    EXPECT_FLOAT_EQ(gear.y + gear.height / 2, 900.0f - 55.0f);
    EXPECT_FLOAT_EQ(gear.x + gear.width / 2, 540.0f - 45.0f);
    // The safe area's middle is 40 + 860 / 2 = 470, and 20 more gives the slot's middle. The
    // card's top edge lies 150 pixels above that, at 640.
    const engine::PixelRect card = Get<engine::RectTransform>("SettingsCard").GetScreenRect();
    // The card's slot sits 40 units (20 pixels) above the safe area's middle.
    EXPECT_FLOAT_EQ(card.y + card.height, 470.0f + 20.0f + 150.0f);
    // The backdrop ignores the safe area and covers the strips under the notch and the home bar as
    // well.
    const engine::PixelRect fond = Get<engine::RectTransform>("Fond").GetScreenRect();
    EXPECT_EQ(fond, (engine::PixelRect{0, 0, 540, 960}));
}

TEST_F(PopUp, ASecondSettingsButtonMakesNothingAndItsClicksDoNothing) {
    // Opened and closed once first, so the original popup is known to work and is hidden when the
    // second button arrives.
    OpenInPlay();
    Tap("DoneButton");
    world.StepSeconds(0.35);

    int built = 0;
    engine::Transform& hud = Find("InGameView").GetTransform();
    engine::Button& button = Widgets::RoundedButton("SecondGear", hud, {0.5f, 0.5f}, {0, 0},
                                                    {200, 200}, Widgets::Palette::c_White, "", 10);
    engine::GameObject& object = button.GetGameObject();
    // Inactive while the component is added, so that its template is in place before
    // SetActive(true) lets it start. `built` then counts how often that template is used, and 0
    // means the button found the existing popup and made none.
    object.SetActive(false);
    auto& second = object.AddComponent<Orrery::Visual::UI::SettingsButton>();
    second.m_SettingsCanvasPrefab =
        engine::Template("Counted", [&built](engine::Transform* parent) -> engine::GameObject& {
            ++built;
            return Orrery::Visual::UI::PopUpSettingsTemplate::Make().Instantiate(parent);
        });
    object.SetActive(true);
    EXPECT_EQ(built, 0);

    Tap("SecondGear");
    world.StepSeconds(0.35);
    EXPECT_EQ(PopupGroup().GetAlpha(), 0.0f);
    // Counted again after the tap, in case the click rather than the start had made a second
    // popup.
    EXPECT_EQ(world.GetScenes().FindObjectsOfType<PopUpSettings>().size(), 1u);
    OpenAgain();
    EXPECT_EQ(PopupGroup().GetAlpha(), 1.0f) << "the first button still opens it";
}

TEST_F(PopUp, ConsentRowFollowsTheAnswerWheneverItComesAndTheListKeepsItsHeight) {
    for (const bool applies : {false, true}) {
        world.GetScenes().LoadSceneNow(SceneNames::c_Game);
        OpenInPlay();
        EXPECT_TRUE(ConsentPart().IsActiveSelf()) << "shown until the answer comes";
        const float height = CardHeight();
        EXPECT_FLOAT_EQ(height, 590.0f) << "four rows";
        // The answers pending: the previous scene's (its button is gone), then this one's.
        if (!applies) {
            // Answers go to the oldest question first. In the first round two are waiting, from
            // the fixture's scene and from the reloaded one; the old one gets the opposite answer,
            // so if it reached the new row the check below would fail. In the second round only
            // the new scene's question is left.
            ads->AnswerConsent(true);
        }
        ads->AnswerConsent(applies);
        // No frame is stepped in between: the row must follow the answer at once.
        EXPECT_EQ(ConsentPart().IsActiveSelf(), applies);
        EXPECT_TRUE(Find("ConsentSetting").IsActiveSelf()) << "the row keeps its place";
        EXPECT_FLOAT_EQ(CardHeight(), height);
    }
}

TEST_F(PopUp, PrivacyOpensTheConsentSettingsAndClosesThePopup) {
    // The question is asked when the scene loads, so it can be answered before the popup is ever
    // opened.
    ads->AnswerConsent(true);
    OpenInPlay();
    Tap("ConsentButton");
    EXPECT_EQ(ads->m_ConsentSettings, 1);
    world.StepSeconds(0.35);
    EXPECT_EQ(PopupGroup().GetAlpha(), 0.0f);
}

TEST_F(PopUp, EachSwitchStoresItsSettingAndTheManagerObeysAtOnce) {
    const struct {
        const char* toggle;
        const char* key;
        bool storedAtStart; // as the managers write it on a fresh install
        // Asks the manager for one sound or pulse; answers whether one went out.
        bool (*feedback)(GameWorld&, engine::RecordingAudio&);
    } cases[] = {
        {"SoundToggle", StoreKeys::c_SwitchSon, true,
         [](GameWorld&, engine::RecordingAudio& audio) {
             audio.Clear();
             SoundManager::Instance()->playBallCollected();
             return !audio.GetShots().empty();
         }},
        {"VibrationToggle", StoreKeys::c_SwitchVibrate, false,
         [](GameWorld& w, engine::RecordingAudio&) {
             const std::size_t before = w.GetHaptics().GetCalls().size();
             HapticManager::m_LastHaptic = -10.0f;
             HapticManager::ImpactMedium();
             return w.GetHaptics().GetCalls().size() > before;
         }},
    };
    OpenInPlay();
    for (const auto& c : cases) {
        const auto& toggle = Get<engine::Toggle>(c.toggle);
        EXPECT_EQ(toggle.IsOn(), c.storedAtStart) << c.toggle;
        for (const bool on : {!c.storedAtStart, c.storedAtStart, false}) {
            if (toggle.IsOn() != on) {
                Tap(c.toggle);
            }
            EXPECT_EQ(toggle.IsOn(), on) << c.toggle;
            const std::string look = std::string(c.toggle) + "/Switch/";
            EXPECT_EQ(Get<engine::UIImage>(look + "Lit").IsEnabled(), on)
                << c.toggle << ": the track lights while on";
            EXPECT_EQ(Get<engine::RectTransform>(look + "Knob").GetAnchoredPosition().x > 0.0f, on)
                << c.toggle << ": the knob sits right while on, left while off";
            EXPECT_EQ(world.GetStore().GetInt(c.key, -1), on ? 1 : 0) << c.toggle;
            EXPECT_EQ(c.feedback(world, Audio()), on) << c.toggle << (on ? " on" : " off");
        }
    }
}

TEST_F(PopUp, SwitchesShowTheStoredSettingEachTimeTheyAreEnabled) {
    // Only a stored 1 shows as on; 0 and even 2 show as off. With no key, each switch falls back
    // to its own default: on for sound, off for vibration.
    const struct {
        const char* toggle;
        const char* key;
        std::optional<int> stored; // empty: no key
        bool shownOn;
    } cases[] = {
        {"SoundToggle", StoreKeys::c_SwitchSon, 1, true},
        {"SoundToggle", StoreKeys::c_SwitchSon, 0, false},
        {"SoundToggle", StoreKeys::c_SwitchSon, 2, false},
        {"SoundToggle", StoreKeys::c_SwitchSon, std::nullopt, true},
        {"VibrationToggle", StoreKeys::c_SwitchVibrate, 1, true},
        {"VibrationToggle", StoreKeys::c_SwitchVibrate, 0, false},
        {"VibrationToggle", StoreKeys::c_SwitchVibrate, std::nullopt, false},
    };
    OpenInPlay();
    for (const auto& c : cases) {
        engine::SettingsStore& store = world.GetStore();
        if (c.stored) {
            store.SetInt(c.key, *c.stored);
        } else {
            store.DeleteKey(c.key);
        }
        // The managers' flags are noted before the refresh, because they need not agree with the
        // value just put in the store and must come out unchanged.
        const bool soundBefore = SoundManager::isOn;
        const bool vibrateBefore = HapticManager::canVibrate;
        // From the opposite look, so that the refresh has something to change.
        Get<engine::Toggle>(c.toggle).SetIsOnWithoutNotify(!c.shownOn);
        engine::GameObject& object = Find(c.toggle);
        // Switching the object off and on is what makes the toggle read the store again; no frame
        // is needed.
        object.SetActive(false);
        object.SetActive(true);
        EXPECT_EQ(Get<engine::Toggle>(c.toggle).IsOn(), c.shownOn)
            << c.toggle << " stored " << c.stored.value_or(-1);
        // Showing the setting changes neither the store nor the managers.
        EXPECT_EQ(store.HasKey(c.key), c.stored.has_value()) << c.toggle;
        // For the cases without a key both sides are -1, so a refresh that wrote its default into
        // the store would be caught.
        EXPECT_EQ(store.GetInt(c.key, -1), c.stored.value_or(-1)) << c.toggle;
        EXPECT_EQ(SoundManager::isOn, soundBefore);
        EXPECT_EQ(HapticManager::canVibrate, vibrateBefore);
    }
}

} // namespace
