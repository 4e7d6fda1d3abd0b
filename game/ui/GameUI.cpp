/*
 * Composes the game's canvas in code: each Build function makes one screen layer, adds its view
 * component, and hands that view pointers to the texts, images and buttons it will drive. Clicks
 * go the other way, from a button to a method of the view. The layers start hidden, and showing
 * them is left to the views and managers. The order of the calls in Build is the drawing order, so
 * it decides what covers what and which layer gets a touch first. Pieces that are shown only on
 * occasion are built along with the rest and switched off.
 */
#include "game/ui/GameUI.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIText.h"
#include "game/core/MoneyManager.h"
#include "game/feedback/SafeArea.h"
#include "game/ui/CoinFlightLayer.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/EscapeKey.h"
#include "game/ui/ExtraBallsScreen.h"
#include "game/ui/InGameView.h"
#include "game/ui/LoseView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SettingsButtonView.h"
#include "game/ui/SettingsGearLayer.h"
#include "game/ui/SettingsView.h"
#include "game/ui/TutoManager.h"
#include "game/ui/TutoView.h"
#include "game/ui/Widgets.h"
#include "game/ui/WinView.h"
#include "game/ui/WorldProgressScreen.h"

#include <string>

namespace GameUI {
namespace {

using namespace Widgets;
using engine::Vec2;

// A backdrop that dims the level and takes every touch, so nothing pours behind a screen.
engine::UIImage& Backdrop(engine::Transform& layer) {
    // The position and size are left at zero because FillParent stretches the image over the
    // layer.
    engine::UIImage& fond = Image("Fond", layer, c_Centre, {}, {}, Palette::c_Backdrop);
    fond.GetComponent<engine::RectTransform>()->FillParent();
    fond.SetRaycastTarget(true);
    return fond;
}

enum class Dim { no, yes };

// A screen layer: its root covers the whole canvas and carries the canvas group its view
// fades, and the backdrop if it dims the level (the whole screen, behind everything else of
// the layer); its widgets go in `content`, the part of the screen free of notches and rounded
// corners.
struct Layer {
    // Members are initialised in the order they are declared, not in the order of this list. The
    // group must come first, since root is taken from it, and the backdrop before the content, so
    // that it is drawn behind. Keep the fields in this order.
    Layer(const std::string& name, engine::Transform& canvas, bool visible, Dim dim = Dim::no)
        : group(Fill(name, canvas).GetGameObject().AddComponent<engine::CanvasGroup>())
        , root(group.GetTransform())
        , backdrop(dim == Dim::yes ? &Backdrop(root) : nullptr)
        , content(Fill("SafeArea", root).GetTransform()) {
        // A hidden layer must also refuse input: an opacity of 0 alone would leave its buttons
        // taking touches meant for what lies below.
        group.SetAlpha(visible ? 1.0f : 0.0f);
        group.SetInteractable(visible);
        group.SetBlocksRaycasts(visible);
        // Only the content is kept inside the safe area; the root, and the backdrop with it,
        // reaches the edges of the screen.
        content.GetGameObject().AddComponent<SafeArea>();
    }
    engine::GameObject& Object() { return group.GetGameObject(); }

    // The struct only holds references into the scene. It lives as long as the Build function that
    // made it, while the objects stay.
    engine::CanvasGroup& group;
    engine::Transform& root;
    engine::UIImage* backdrop;
    engine::Transform& content;
};

// Ties a button to a method of a view. The method pointer is copied into the callback and the view
// is held by reference, so the view is also passed to Add as the listener.
template <class View>
void OnClick(engine::Button& button, View& view, void (View::*handler)()) {
    button.onClick.Add(view, [&view, handler] { (view.*handler)(); });
}

// A white card with a soft shadow, centred `y` units above the middle of the screen.
engine::Transform& Card(engine::Transform& layer, float y, Vec2 size) {
    // Made before the card, so it lies behind it, 14 units lower. The card's own transform is
    // returned, and whatever is placed on it counts from the card's centre: on a card at -35, a
    // title at 125 sits at 90 on the screen.
    Image("CardShadow", layer, c_Centre, {0, y - 14}, size, Palette::c_Shadow, "rounded", 64);
    return Image("Card", layer, c_Centre, {0, y}, size, Palette::c_Card, "rounded", 64)
        .GetTransform();
}

void BuildHud(engine::Transform& canvas) {
    Layer layer("InGameView", canvas, false);
    // Shown at once when the goals are set; its buttons answer whatever its opacity.
    layer.group.SetInteractable(true);
    // Undoes the blocked input that Layer sets for a hidden screen; the opacity stays at 0.
    layer.group.SetBlocksRaycasts(true);
    auto& hud = layer.Object().AddComponent<InGameView>();
    engine::Transform& top = layer.content;

    // Offsets from a top anchor are negative downwards: centred at -150 and 260 high, the bar
    // covers -20 to -280. The level, the score and the gauge all fall within it.
    Image("TopBar", top, c_Top, {0, -150}, {1040, 260}, Palette::c_Glass, "rounded", 56);
    hud.m_TextLevel1 =
        &Text("TextLevel", top, c_Top, {0, -70}, {520, 70}, "Level 1", 60, Palette::c_White, true);
    hud.m_TextScore =
        &Text("TextScore", top, c_Top, {0, -150}, {520, 90}, "0", 84, Palette::c_White, true);

    auto& replay = RoundedButton("ReplayButton", top, c_TopLeft, {130, -110}, {200, 110},
                                 Palette::c_White, "Retry", 48, Palette::c_Ink);
    OnClick(replay, hud, &InGameView::ReplayClicked);
    hud.m_ButtonReplay = &replay.GetGameObject();

    // Left of the in-play settings gear, which takes the corner; on a pill of its own, since
    // on a wide screen the top bar ends before it and the level's pale sides show behind.
    Image("CoinsBack", top, c_TopRight, {-290, -110}, {250, 96}, Palette::c_Glass, "rounded", 48);
    // The pill behind it spans 415 to 165 units from the right edge, which leaves the last 165 for
    // the gear.
    hud.m_TextCoins =
        &Text("TextCoins", top, c_TopRight, {-290, -110}, {240, 80},
              "0" + std::string(MoneyManager::GetMoneySymbol()), 60, Palette::c_White, true);

    // The gauge: a track, the fill, and the three stars in a row after it.
    Image("GaugeTrack", top, c_Top, {-90, -232}, {660, 40}, Palette::c_Glass, "rounded", 20);
    // Behind the fill, paler: how much of the goal the balls in play could bring.
    auto& inPlay = Image("GaugeInPlay", top, c_Top, {-90, -232}, {648, 28},
                         engine::Color{1.0f, 0.86f, 0.45f, 0.45f});
    // A filled image shows only a share of its width, from 0 to 1. Both gauges start empty; at 648
    // by 28 they leave a rim of 6 units of the track around them.
    inPlay.SetType(engine::UIImage::Type::Filled);
    inPlay.SetFillMethod(engine::UIImage::FillMethod::Horizontal);
    inPlay.SetFillAmount(0.0f);
    hud.m_JaugeEnJeu = &inPlay;
    // Same place and size as the paler one and made after it, so the score reached covers the part
    // of the forecast it has already earned.
    auto& fill = Image("Gauge", top, c_Top, {-90, -232}, {648, 28}, Palette::c_Gold);
    fill.SetType(engine::UIImage::Type::Filled);
    fill.SetFillMethod(engine::UIImage::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    hud.m_JaugeRemplissage = &fill;
    // The stars are centred at 290, 360 and 430. The track ends at 240 and the first star begins
    // at 258, so they do not touch; the last ends at 462, inside the bar's edge at 520.
    for (int i = 0; i < 3; ++i) {
        hud.m_ImageStar[static_cast<std::size_t>(i)] =
            &Image("Star" + std::to_string(i + 1), top, c_Top,
                   {290.0f + 70.0f * static_cast<float>(i), -232}, {64, 64},
                   engine::Color{1, 1, 1, 0.55f}, "star");
    }
    // The empty stars use the same sprite, so it is the change from faint white to gold that marks
    // one as collected.
    hud.m_SpriteStarCollected = engine::SpriteLibrary::Get("star");
    hud.m_ColorStarCollected = Palette::c_Gold;

    hud.m_TextAddscore =
        &Text("TextAddscore", top, c_Centre, {0, 420}, {600, 90}, "", 72, Palette::c_Gold, true);
    // Switched off, not removed: the view keeps its pointer and can turn it on when there is
    // something to show.
    hud.m_TextAddscore->GetGameObject().SetActive(false);
    hud.m_TextMult =
        &Text("TextMult", top, c_Centre, {0, 320}, {600, 80}, "", 60, Palette::c_White, true);
    hud.m_TextMult->GetGameObject().SetActive(false);

    // The pill and its text hang from one node, so a single SetActive shows or hides both.
    engine::RectTransform& congrats = Node("Congrats", top, c_Centre, {0, 200}, {640, 150});
    Image("Back", congrats.GetTransform(), c_Centre, {}, {640, 150}, Palette::c_Gold, "rounded",
          75);
    hud.m_CongratsText = &Text("Text", congrats.GetTransform(), c_Centre, {0, 2}, {620, 120}, "",
                               80, Palette::c_Ink, true);
    hud.m_CongratsObject = &congrats.GetGameObject();
    hud.m_CongratsObject->SetActive(false);
    hud.m_CongratsList = {"Good", "Nice!", "Great!", "Perfect!"};
}

void BuildTuto(engine::Transform& canvas) {
    Layer layer("TutoView", canvas, false);
    layer.Object().AddComponent<TutoView>();
    engine::Transform& root = layer.content;
    Image("Back", root, c_Bottom, {0, 250}, {820, 120}, Palette::c_Glass, "rounded", 60);
    Text("Hint", root, c_Bottom, {0, 252}, {800, 100}, "Hold to pour, drag to steer", 50,
         Palette::c_White, true);
    // A finger mark that keeps breathing while the hint shows.
    engine::UIImage& ring =
        Image("Finger", root, c_Bottom, {0, 410}, {130, 130}, Palette::c_White, "ring");
    // The ring grows to 1.25 times its size in 0.6 seconds and shrinks back in the next 0.6. The
    // count of -1 repeats this without end, and it runs from the build on, whether or not the hint
    // is showing.
    engine::tween::Scale(ring.GetTransform(), 1.25f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BuildMainMenu(engine::Transform& canvas) {
    Layer layer("MainMenuView", canvas, false);
    auto& menu = layer.Object().AddComponent<MainMenuView>();
    engine::Transform& root = layer.content;
    // Below the first bucket, which fills while the menu shows. The card reaches down behind
    // the top of Play, so that no gate or bumper of the level peeks between them; the World
    // row of the level view sits on it.
    engine::Transform& card = Card(root, -35, {820, 470});
    Text("Title", card, c_Centre, {0, 125}, {780, 150}, "CASCADE", 140, Palette::c_Ink, true);
    Text("Subtitle", card, c_Centre, {0, 15}, {780, 60}, "Fill the bucket, earn the stars", 42,
         Palette::c_Muted);
    // Its top edge is at -370 + 105 = -265 and the card's lower edge at -35 - 235 = -270, so they
    // overlap by 5 units, with Play in front. Moving or resizing either one can open a gap.
    auto& play = RoundedButton("PlayButton", root, c_Centre, {0, -370}, {640, 210}, Palette::c_Play,
                               "PLAY", 110);
    OnClick(play, menu, &MainMenuView::PlayClicked);
}

// The button has a layer and a view of its own, but its click opens another screen, so the
// settings view must exist before this is called.
void BuildSettingsButton(engine::Transform& canvas, SettingsView& settings) {
    Layer layer("SettingsButtonView", canvas, false);
    // Gone at once on Play: the HUD's Retry takes its corner at that moment.
    layer.Object().AddComponent<SettingsButtonView>().m_FadeOutDuration = 0.0f;
    engine::Transform& root = layer.content;
    // The label is empty because the bars below serve as the mark; the font size given has no
    // effect on it.
    auto& button = RoundedButton("SettingsButton", root, c_TopLeft, {100, -110}, {130, 130},
                                 Palette::c_White, "", 10);
    button.onClick.Add(settings, [&settings] { settings.Show(); });
    // A three-bar menu mark.
    for (int i = 0; i < 3; ++i) {
        // The bars sit at 22, 0 and -22, each 10 high, so 12 units separate them.
        Image("Bar", button.GetTransform(), c_Centre, {0, 22.0f - 22.0f * static_cast<float>(i)},
              {64, 10}, Palette::c_Ink, "rounded", 5);
    }
}

void BuildLose(engine::Transform& canvas) {
    Layer layer("LoseView", canvas, false, Dim::yes);
    auto& lose = layer.Object().AddComponent<LoseView>();
    // Set only because the layer was made with Dim::yes; otherwise this pointer would be null.
    lose.m_Fond = layer.backdrop;
    engine::Transform& root = layer.content;
    engine::Transform& card = Card(root, 60, {860, 940});
    engine::UIText& title =
        Text("Title", card, c_Centre, {0, 330}, {800, 140}, "Oh no!", 130, Palette::c_Alert, true);
    engine::UIText& line = Text("Message", card, c_Centre, {0, 200}, {780, 70},
                                "Too few balls reached the last bucket", 44, Palette::c_Ink);

    // How far the level got: the score against the first goal, a bar of how close it came,
    // and the best score beside it.
    engine::RectTransform& score = Node("Score", card, c_Centre, {0, 0}, {780, 250});
    // The captions, figures and gauge are placed on this node and not on the card, so they can be
    // scaled together as one piece.
    engine::Transform& scores = score.GetTransform();
    Text("ScoreCaption", scores, c_Centre, {-190, 80}, {360, 50}, "SCORE / GOAL", 40,
         Palette::c_Muted, true);
    lose.m_TextScore = &Text("TextScore", scores, c_Centre, {-190, 10}, {380, 100}, "0/0", 90,
                             Palette::c_Ink, true);
    Image("GaugeTrack", scores, c_Centre, {-190, -80}, {340, 32}, Palette::c_StarOff, "rounded",
          16);
    auto& gauge = Image("Gauge", scores, c_Centre, {-190, -80}, {340, 32}, Palette::c_Play);
    // It starts empty over a track of the same size; the view sets the share that is filled.
    gauge.SetType(engine::UIImage::Type::Filled);
    gauge.SetFillMethod(engine::UIImage::FillMethod::Horizontal);
    gauge.SetFillAmount(0.0f);
    lose.m_JaugeScore = &gauge;
    Text("BestCaption", scores, c_Centre, {210, 80}, {320, 50}, "BEST", 40, Palette::c_Muted, true);
    lose.m_TextBestScore = &Text("TextBestScore", scores, c_Centre, {210, 10}, {320, 100}, "0", 90,
                                 Palette::c_Ink, true);

    auto& retry = RoundedButton("RetryButton", card, c_Centre, {0, -310}, {560, 180}, Palette::c_Go,
                                "Retry", 90);
    OnClick(retry, lose, &LoseView::OkClicked);
    // The pieces the view scales, from top to bottom. The score block counts as one, so anything
    // added inside it follows without being listed here.
    lose.m_TransformToScale = {&title.GetTransform(), &line.GetTransform(), &scores,
                               &retry.GetTransform()};
}

// Makes a recipe for a star, not a star: the lambda runs whenever a copy is wanted, long after
// this function has returned. That is why it captures a handle to the layer rather than the
// reference.
engine::Template TravellingStar(engine::Transform& layer) {
    const engine::Handle<engine::GameObject> home = layer.GetGameObject();
    return engine::Template(
        "TravellingStar", [home](engine::Transform* parent) -> engine::GameObject& {
            // With no parent given, the star goes under the flight layer, which must then still
            // exist.
            engine::Transform& under = parent ? *parent : home->GetTransform();
            // Anchored to the lower left corner of its parent, so its position counts from there.
            // The picture is a child node, which leaves the root free to carry the movement.
            engine::RectTransform& star = Node("TravellingStar", under, {0, 0}, {}, {96, 96});
            Image("N2", star.GetTransform(), c_Centre, {}, {96, 96}, Palette::c_Gold, "star");
            return star.GetGameObject();
        });
}

void BuildWin(engine::Transform& canvas) {
    Layer layer("WinView", canvas, false, Dim::yes);
    auto& win = layer.Object().AddComponent<WinView>();
    engine::Transform& root = layer.content;

    // The totals, on top of the screen: coins on the left, the star counter on the right.
    Image("CoinsBack", root, c_TopLeft, {190, -110}, {300, 100}, Palette::c_Glass, "rounded", 50);
    win.m_TextCoins =
        &Text("TextCoins", root, c_TopLeft, {190, -110}, {280, 80},
              "0" + std::string(MoneyManager::GetMoneySymbol()), 56, Palette::c_White, true);
    Image("StarsBack", root, c_TopRight, {-190, -110}, {300, 100}, Palette::c_Glass, "rounded", 50);
    Image("StarIcon", root, c_TopRight, {-280, -110}, {76, 76}, Palette::c_Gold, "star");
    win.m_TextStars = &Text("TextStars", root, c_TopRight, {-160, -110}, {180, 80}, "0", 60,
                            Palette::c_White, true);

    engine::Transform& card = Card(root, 80, {900, 1180});
    Text("Title", card, c_Centre, {0, 470}, {840, 120}, "Level complete!", 92, Palette::c_Ink,
         true);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at -230, 0 and 230. The middle one is larger, 230 against 190, and 30
        // units higher; its edge at 115 and its neighbour's at 135 leave 20 between them.
        const float x = 230.0f * static_cast<float>(i - 1);
        const float y = i == 1 ? 300.0f : 270.0f;
        const float size = i == 1 ? 230.0f : 190.0f;
        win.m_Stars[static_cast<std::size_t>(i)] =
            &Image("Star" + std::to_string(i + 1), card, c_Centre, {x, y}, {size, size},
                   Palette::c_StarOff, "star");
    }
    win.m_SpriteStarCompleted = engine::SpriteLibrary::Get("star");
    win.m_ColorstarCompleted = Palette::c_Gold;

    Text("ScoreCaption", card, c_Centre, {-200, 110}, {360, 50}, "SCORE", 40, Palette::c_Muted,
         true);
    win.m_TextScore =
        &Text("TextScore", card, c_Centre, {-200, 40}, {360, 100}, "0", 90, Palette::c_Ink, true);
    Text("BestCaption", card, c_Centre, {200, 110}, {360, 50}, "BEST", 40, Palette::c_Muted, true);
    win.m_TextBestScore = &Text("TextBestScore", card, c_Centre, {200, 40}, {360, 100}, "0", 90,
                                Palette::c_Ink, true);
    engine::RectTransform& badge = Node("BestScoreBadge", card, c_Centre, {200, -40}, {300, 70});
    Image("Back", badge.GetTransform(), c_Centre, {}, {300, 70}, Palette::c_Gold, "rounded", 35);
    Text("Text", badge.GetTransform(), c_Centre, {0, 2}, {280, 60}, "New best!", 44, Palette::c_Ink,
         true);
    // Hidden until the view has a new best score to announce.
    win.m_AffichageBestScore = &badge.GetGameObject();
    win.m_AffichageBestScore->SetActive(false);

    Text("NextCaption", card, c_Centre, {0, -120}, {600, 50}, "UP NEXT", 40, Palette::c_Muted,
         true);
    win.m_TextLevel = &Text("TextLevel", card, c_Centre, {0, -180}, {600, 80}, "Level 1", 68,
                            Palette::c_Ink, true);

    // This button and Continue take the same place on the card, so they are alternatives: with
    // both active, Continue would cover most of this one. Both start switched off, and the view
    // picks.
    auto& rv = RoundedButton("RVButton", card, c_Centre, {0, -350}, {700, 170}, Palette::c_Video,
                             "\xE2\x96\xB6  Triple your stars", 64);
    OnClick(rv, win, &WinView::RVClicked);
    win.m_ButtonRV = &rv.GetGameObject();
    win.m_ButtonRV->SetActive(false);
    auto& continueButton = RoundedButton("ContinueButton", card, c_Centre, {0, -350}, {600, 170},
                                         Palette::c_Go, "Continue", 80);
    OnClick(continueButton, win, &WinView::OkClicked);
    win.m_ButtonContinue = &continueButton.GetGameObject();
    win.m_ButtonContinue->SetActive(false);
    // Placed on the screen and not on the card: its top edge is at -595, below the card's end at
    // -510. It calls the same handler as Continue, so both leave the screen in the same way.
    auto& noThanks = RoundedButton("NoThanksButton", root, c_Centre, {0, -650}, {420, 110},
                                   engine::Color{1, 1, 1, 0.18f}, "No thanks", 52);
    OnClick(noThanks, win, &WinView::OkClicked);
    win.m_ButtonNoThanks = &noThanks.GetGameObject();
    win.m_ButtonNoThanks->SetActive(false);

    // Its lower edge is at 710, clear of the card's top at 80 + 590 = 670.
    engine::RectTransform& world = Node("NewWorld", root, c_Centre, {0, 780}, {700, 140});
    Image("Back", world.GetTransform(), c_Centre, {}, {700, 140}, Palette::c_Play, "rounded", 70);
    Text("Text", world.GetTransform(), c_Centre, {0, 2}, {680, 120}, "New world!", 84,
         Palette::c_White, true);
    win.m_NewWorldObject = &world.GetGameObject();
    win.m_NewWorldObject->SetActive(false);

    // Last, so that flying stars pass over everything else of the screen.
    engine::RectTransform& flight = Fill("Flight", layer.root);
    // Hung from the root, outside the safe area, so a star can cross the whole screen.
    win.m_TravellingStar = TravellingStar(flight.GetTransform());
}

// Returns the view so that Build can connect the menu's settings button to it.
SettingsView& BuildSettings(engine::Transform& canvas) {
    Layer layer("SettingsView", canvas, false, Dim::yes);
    auto& settings = layer.Object().AddComponent<SettingsView>();
    engine::Transform& root = layer.content;
    engine::Transform& card = Card(root, 40, {860, 980});
    Text("Title", card, c_Centre, {0, 390}, {800, 110}, "Settings", 96, Palette::c_Ink, true);

    // A switch row: the label on the left, a sliding switch on the right; the whole row takes
    // the tap.
    auto row = [&](const std::string& name, const std::string& label, float y,
                   void (SettingsView::*handler)()) -> engine::Toggle& {
        // The outer lambda may use the locals by reference because it is called only inside this
        // function. The callback it registers lives on, so it captures just the view and a copy of
        // the method pointer.
        engine::RectTransform& hit = Node(name + "Button", card, c_Centre, {0, y}, {760, 150});
        // The toggle sits on a node that draws nothing; this image covers the node's whole area
        // and is what catches the touch.
        Image("Row", hit.GetTransform(), c_Centre, {}, {760, 150}, engine::Color::Hex(0xF1F4F7),
              "rounded", 40)
            .SetRaycastTarget(true);
        Text("Label", hit.GetTransform(), c_Centre, {-130, 0}, {460, 80}, label, 60, Palette::c_Ink,
             true)
            .SetAlignment(engine::TextAlign::Left);
        auto& toggle = hit.GetGameObject().AddComponent<engine::Toggle>();
        Switch(toggle, hit.GetTransform(), c_Centre, {240, 0});
        // The toggle's new value is dropped: the view's handler takes no argument and must find
        // the state for itself.
        toggle.onValueChanged.Add(settings, [&settings, handler](bool) { (settings.*handler)(); });
        return toggle;
    };
    settings.m_ButtonSound = &row("Sound", "Sound", 200, &SettingsView::SoundClicked);
    settings.m_ButtonVibrate = &row("Vibrate", "Vibration", 20, &SettingsView::VibrateClicked);

    auto& privacy = RoundedButton("PrivacyButton", card, c_Centre, {0, -170}, {560, 120},
                                  engine::Color::Hex(0xF1F4F7), "Privacy", 52, Palette::c_Ink);
    OnClick(privacy, settings, &SettingsView::GDPRClicked);
    settings.m_ButtonGDPR = &privacy.GetGameObject();
    // Off by default, so the row stays empty unless the view turns the button on.
    settings.m_ButtonGDPR->SetActive(false);
    auto& close = RoundedButton("CloseButton", card, c_Centre, {0, -360}, {560, 170}, Palette::c_Go,
                                "Done", 80);
    OnClick(close, settings, &SettingsView::CloseClicked);
    return settings;
}

} // namespace

void Build(engine::Scene& scene) {
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    // Far below the debug panel's order of 1000, which keeps that panel in front of all of this.
    canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(10);
    canvasObject.AddComponent<engine::UIInput>();
    engine::Transform& canvas = canvasObject.GetTransform();

    // Back to front: later layers draw over earlier ones and take the pointer first.
    BuildHud(canvas);
    SettingsGearLayer::Build(canvas);
    CoinFlightLayer::Build(canvas);
    BuildTuto(canvas);
    BuildMainMenu(canvas);
    WorldProgressScreen::Build(canvas);
    ExtraBallsScreen::Build(scene, canvas);
    // Holds a place in the drawing order. The settings button must lie behind the lose, win and
    // settings screens, yet it needs the settings view, which is built after them; the empty slot
    // is made now and filled once that view exists.
    engine::GameObject& settingsSlot = Fill("SettingsButtonSlot", canvas).GetGameObject();
    BuildLose(canvas);
    BuildWin(canvas);
    SettingsView& settings = BuildSettings(canvas);
    BuildSettingsButton(settingsSlot.GetTransform(), settings);

    // The managers come after the layers, so the views are already in the scene when they are
    // created.
    engine::GameObject& managers = scene.CreateObject("UIManagers");
    scene.CreateObject("MenuManager", &managers.GetTransform()).AddComponent<MenuManager>();
    scene.CreateObject("TutoManager", &managers.GetTransform()).AddComponent<TutoManager>();
    // Goes to the scene and not under this canvas, since it makes a canvas of its own.
    BuildDebugPanel(scene);
    // It looks up the panel and the popups at each press, so its place in this order does not
    // matter.
    scene.CreateObject("EscapeKey", &managers.GetTransform()).AddComponent<EscapeKey>();
}

} // namespace GameUI
