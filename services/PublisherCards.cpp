/*
 * Supplies the wording and timing of the publisher's cards and draws the banner bar. Interstitial,
 * rewarded video and consent screens each hand a definition and a callback to PublisherCard::Show
 * and keep nothing afterwards, since the card runs itself to its end. The banner is built here
 * instead, and m_Banner tracks it from ShowBanner to HideBanner so that repeated requests share
 * one bar.
 */
#include "services/PublisherCards.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/PublisherCard.h"

namespace services {

namespace {

constexpr const char* c_NoDataText =
    "Cascade keeps your progress on this device only. No personal data is collected or shared.";

} // namespace

// There is no early exit, so the card can only end by its finishing button and its answer is
// dropped. `onClosed` is called without a check and must not be null.
void PublisherCards::ShowInterstitial(std::function<void()> onClosed) {
    PublisherCard::Show({.title = "A short break",
                         .body = "Thanks for playing Cascade! The game is back in a moment.",
                         .waitingText = "Back to the game in ",
                         .finishText = "Continue",
                         .countdownSeconds = m_Timing.interstitialSeconds},
                        [onClosed = std::move(onClosed)](bool) { onClosed(); });
}

// The card's answer is passed on as `watched`: true from Collect, which appears after the
// countdown, false from Skip, which can be pressed from the start.
void PublisherCards::ShowRewardedVideo(std::function<void(bool watched)> onDone) {
    PublisherCard::Show({.title = "Bonus video",
                         .body = "Watch to the end to get your reward.",
                         .waitingText = "Reward in ",
                         .finishText = "Collect",
                         .earlyExitText = "Skip",
                         .countdownSeconds = m_Timing.rewardedSeconds},
                        std::move(onDone));
}

float PublisherCards::ShowBanner() {
    // The height is converted to pixels on each call, as the scale can change with the screen: at
    // a scale of 0.5, the 140 units are 70 pixels.
    if (const engine::Canvas* shown = m_Banner.Get()) {
        return c_BannerHeight * shown->GetScaleFactor();
    }
    engine::GameObject& root = engine::GameObject::Create("PublisherBanner");
    engine::Engine::Get().GetScenes().KeepAcrossLoads(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Below the cards' sorting order of 1000, so a card's veil covers the banner too.
    canvas.SetSortingOrder(900);
    m_Banner = canvas;

    // On the safe area's bottom edge, above a phone's home indicator.
    engine::RectTransform& screen = engine::RectTransform::Create("Screen", root.GetTransform());
    screen.FillParent();
    engine::RectTransform& bar =
        engine::RectTransform::Create("Bar", PublisherCard::SafeArea(screen.GetTransform()));
    // Anchored to both bottom corners with a width delta of 0, the bar is as wide as the safe area
    // and follows it.
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({0, c_BannerHeight});
    bar.GetGameObject().AddComponent<engine::UIImage>().SetColor(engine::Color::Hex(0x1D2B53));

    engine::RectTransform& text = engine::RectTransform::Create("Text", bar.GetTransform());
    text.FillParent();
    auto& label = text.GetGameObject().AddComponent<engine::UIText>();
    label.SetText("Cascade — pour, steer, fill the stars");
    label.SetFontSize(48);
    label.SetColor(engine::Color::Hex(0xFFF1E8));
    return c_BannerHeight * canvas.GetScaleFactor();
}

void PublisherCards::HideBanner() {
    if (engine::Canvas* shown = m_Banner.Get()) {
        engine::Destroy(shown->GetGameObject());
    }
    // Shown again in the same frame, the banner is a new bar, not the one going.
    m_Banner.Reset();
}

// Without a countdown the OK button is there at once, and nothing waits for the answer, hence the
// null callback.
void PublisherCards::ShowConsentBanner() {
    PublisherCard::Show(
        {.title = "Your privacy", .body = c_NoDataText, .finishText = "OK", .fullScreen = false},
        nullptr);
}

void PublisherCards::ShowConsentSettings() {
    PublisherCard::Show(
        {.title = "Privacy settings",
         .body = std::string(c_NoDataText) + " There is nothing to switch on or off.",
         .finishText = "Close"},
        nullptr);
}

} // namespace services
