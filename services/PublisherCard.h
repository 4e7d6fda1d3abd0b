#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class UIText;
} // namespace engine

namespace services {

// One card on screen: counts down on real time, then offers its closing button. Whichever
// button ends it, the card goes and its callback runs once with the button's answer.
class PublisherCard : public engine::Behaviour {
public:
    struct Definition {
        std::string title;
        std::string body;
        std::string waitingText;   // shown with the seconds left, e.g. "Reward in "
        std::string finishText;    // the button that appears when the countdown ends
        std::string earlyExitText; // a button usable from the start (empty: none)
        float countdownSeconds = 0.0f;
        bool fullScreen = true;
    };

    // The object names of the two buttons, for players and tests that press them.
    static constexpr const char* c_FinishButtonName = "CardFinishButton";
    static constexpr const char* c_EarlyExitButtonName = "CardSkipButton";

    // Builds a card on top of everything, kept across scene loads. `onEnd` receives true when
    // the finishing button ended it, false for the early exit.
    // A node under `screen` (a rect that covers the whole screen, on a canvas) over the part
    // of the screen free of notches and rounded corners, kept there as the screen changes:
    // where cards and banners go.
    static engine::Transform& SafeArea(engine::Transform& screen);
    static PublisherCard& Show(const Definition& definition,
                               std::function<void(bool finished)> onEnd);

protected:
    void OnUpdate() override;

private:
    void End(bool finished);

    std::function<void(bool)> m_OnEnd;
    engine::UIText* m_Countdown = nullptr;
    engine::Button* m_Finish = nullptr;
    std::string m_WaitingText;
    float m_SecondsLeft = 0.0f;
    bool m_Ended = false;
};

} // namespace services
