/*
 * Builds a modal card from engine UI objects and runs it until one of its buttons is pressed. Show
 * assembles the whole tree under one root object, stores the callback, waiting text and countdown
 * in a PublisherCard component on that root, and chooses the starting state. OnUpdate counts down
 * and then swaps the countdown label for the finishing button. Both buttons lead to End, which
 * destroys the root and hands the answer to the callback.
 */
#include "services/PublisherCard.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace services {

namespace {

// Above every screen of the game.
constexpr int c_CardSortingOrder = 1000;

// Sliced drawing stretches the middle of the sprite and leaves its corners alone, so one sprite
// serves both the 900×1300 card and the 420×140 buttons.
engine::RectTransform& Panel(engine::Transform& parent, const char* name, engine::Vec2 size,
                             engine::Vec2 position, engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& image = rect.GetGameObject().AddComponent<engine::UIImage>();
    image.SetSprite(engine::SpriteLibrary::Get("rounded"));
    image.SetType(engine::UIImage::Type::Sliced);
    image.SetColor(color);
    return rect;
}

// The label fills its parent, so the caller sizes and places the text through the parent's rect;
// that is why title, body and countdown each get a rect of their own.
engine::UIText& Label(engine::Transform& parent, const std::string& text, float size,
                      engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create("Label", parent);
    rect.FillParent();
    auto& label = rect.GetGameObject().AddComponent<engine::UIText>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetWrap(true);
    label.SetColor(color);
    return label;
}

engine::Button& MakeButton(engine::Transform& parent, const char* name, const std::string& text,
                           engine::Vec2 position, engine::Color color) {
    engine::RectTransform& rect = Panel(parent, name, {420, 140}, position, color);
    Label(rect.GetTransform(), text, 60, engine::Color::Hex(0xFFFFFF));
    return rect.GetGameObject().AddComponent<engine::Button>();
}

// Keeps its rect over the screen's safe area as the screen changes (a phone turned while a
// card shows).
class FollowSafeArea : public engine::Behaviour {
protected:
    void OnUpdate() override { Fit(); }

public:
    void Fit() {
        const engine::Screen& screen = engine::Engine::Get().GetScreen();
        const engine::PixelRect safe = screen.GetSafeArea();
        // The screen size is compared along with the safe area, because the same pixel rect covers
        // a different share of a screen of another size.
        if (safe == m_Fitted && screen.GetWidth() == m_Width && screen.GetHeight() == m_Height) {
            return;
        }
        m_Fitted = safe;
        m_Width = screen.GetWidth();
        m_Height = screen.GetHeight();
        GetComponent<engine::RectTransform>()->FitToScreenRect(safe);
    }

private:
    // With width and height starting at 0, the first Fit on a real screen cannot match and so
    // places the rect.
    engine::PixelRect m_Fitted;
    int m_Width = 0;
    int m_Height = 0;
};

// Rounds up, so the text does not reach 0 while time is left: 2.1 gives "3" and 0.2 gives "1".
std::string Seconds(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds)));
}

} // namespace

engine::Transform& PublisherCard::SafeArea(engine::Transform& screen) {
    engine::RectTransform& area = engine::RectTransform::Create("SafeArea", screen);
    // Fitted at once, so that the rect is already in place before the component's first update.
    area.GetGameObject().AddComponent<FollowSafeArea>().Fit();
    return area.GetTransform();
}

// The texts and time needed later are copied into the component, so a temporary definition will
// do. The returned card belongs to its scene object: the reference must not be used once a button
// has ended the card.
PublisherCard& PublisherCard::Show(const Definition& definition,
                                   std::function<void(bool finished)> onEnd) {
    engine::GameObject& root = engine::GameObject::Create("PublisherCard");
    // If a scene load removed the root, the card would go without passing through End, and whoever
    // waits for `onEnd` would not hear back.
    engine::Engine::Get().GetScenes().KeepAcrossLoads(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(c_CardSortingOrder);

    // A dim veil over the whole screen takes every press while the card is up.
    engine::RectTransform& veil = engine::RectTransform::Create("Veil", root.GetTransform());
    veil.FillParent();
    veil.GetGameObject().AddComponent<engine::UIImage>().SetColor({0.05f, 0.07f, 0.12f, 0.86f});

    const engine::Vec2 size =
        definition.fullScreen ? engine::Vec2{900, 1300} : engine::Vec2{960, 520};
    engine::RectTransform& card =
        Panel(SafeArea(veil.GetTransform()), "Card", size, {0, 0}, engine::Color::Hex(0xFFFFFF));
    if (!definition.fullScreen) {
        // A banner card rests on the bottom of the safe area, whatever its height.
        card.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        card.SetPivot({0.5f, 0.0f});
        card.SetAnchoredPosition({0, 40});
    }

    engine::RectTransform& title = engine::RectTransform::Create("Title", card.GetTransform());
    title.SetAnchors({0, 1}, {1, 1});
    title.SetPivot({0.5f, 1});
    // With anchors on both top corners, the width is relative to the card: -80 makes the title 820
    // wide on a 900 card.
    title.SetSizeDelta({-80, 160});
    title.SetAnchoredPosition({0, -40});
    Label(title.GetTransform(), definition.title, 80, engine::Color::Hex(0x1D2B53));

    engine::RectTransform& body = engine::RectTransform::Create("Body", card.GetTransform());
    body.SetSizeDelta({size.x - 120, size.y * 0.4f});
    body.SetAnchoredPosition({0, size.y * 0.05f});
    Label(body.GetTransform(), definition.body, 52, engine::Color::Hex(0x3A4466));

    auto& self = root.AddComponent<PublisherCard>();
    self.m_OnEnd = std::move(onEnd);
    self.m_WaitingText = definition.waitingText;
    self.m_SecondsLeft = definition.countdownSeconds;

    // Puts the centre of the button row 120 above the card's bottom edge: -650 + 120 = -530 on the
    // full-screen card, -260 + 120 = -140 on the banner card.
    const float buttonY = -size.y / 2 + 120;
    // Alone, the button is centred. Beside an early exit it moves to 230: at 420 wide, the pair
    // leaves a gap of 40 and reaches 440 to each side, just inside the 900 card's half width of
    // 450.
    self.m_Finish = &MakeButton(card.GetTransform(), c_FinishButtonName, definition.finishText,
                                {definition.earlyExitText.empty() ? 0.0f : 230.0f, buttonY},
                                engine::Color::Hex(0x2EA44F));
    self.m_Finish->onClick.Add(self, [&self] { self.End(true); });
    if (!definition.earlyExitText.empty()) {
        engine::Button& exit =
            MakeButton(card.GetTransform(), c_EarlyExitButtonName, definition.earlyExitText,
                       {-230, buttonY}, engine::Color::Hex(0x8B93A8));
        exit.onClick.Add(self, [&self] { self.End(false); });
    }

    engine::RectTransform& countdown =
        engine::RectTransform::Create("Countdown", card.GetTransform());
    countdown.SetSizeDelta({size.x - 120, 120});
    countdown.SetAnchoredPosition({0, buttonY});
    self.m_Countdown = &Label(countdown.GetTransform(), "", 56, engine::Color::Hex(0x5F6B8A));

    // Either the countdown or the finishing button is active, not both. A card without a countdown
    // starts with its button, and one with a countdown gets its text here rather than showing an
    // empty label until the first update.
    const bool waiting = self.m_SecondsLeft > 0.0f;
    self.m_Finish->GetGameObject().SetActive(!waiting);
    self.m_Countdown->GetGameObject().SetActive(waiting);
    if (waiting) {
        self.m_Countdown->SetText(self.m_WaitingText + Seconds(self.m_SecondsLeft));
    }
    return self;
}

void PublisherCard::OnUpdate() {
    // Also stops the updates after the countdown has run out, so the swap below happens once.
    if (m_SecondsLeft <= 0.0f) {
        return;
    }
    // Real time: a card shown while the game is frozen still counts down.
    m_SecondsLeft -= engine::Engine::Get().GetTime().GetUnscaledDeltaTime();
    if (m_SecondsLeft > 0.0f) {
        m_Countdown->SetText(m_WaitingText + Seconds(m_SecondsLeft));
        return;
    }
    m_Countdown->GetGameObject().SetActive(false);
    m_Finish->GetGameObject().SetActive(true);
}

void PublisherCard::End(bool finished) {
    // A second press, on the same button or the other one, must not run the callback again. The
    // flag is set before the callback, so a callback that leads back here finds the card already
    // ended.
    if (m_Ended) {
        return;
    }
    m_Ended = true;
    // m_OnEnd is still read after this call, so the component has to outlive Destroy until this
    // method returns.
    engine::Destroy(GetGameObject());
    // The consent cards pass no callback.
    if (m_OnEnd) {
        m_OnEnd(finished);
    }
}

} // namespace services
