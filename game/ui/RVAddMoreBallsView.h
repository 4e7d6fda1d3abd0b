#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonMB.h"

#include <utility>

namespace engine {
class Button;
class Transform;
class UIText;
} // namespace engine

// The extra-balls offer button of the menu: a rewarded-video mark and the number of balls it
// grants, which rolls through the possible numbers like a slot machine before it settles.
// Its object stays active; the button's object is shown and hidden as a whole.
class RVAddMoreBallsView : public SingletonMB<RVAddMoreBallsView> {
public:
    // Editor values, all in the view's own subtree.
    engine::UIText* m_TextNbrBalls = nullptr;
    engine::Button* m_Button = nullptr;
    // The node the pop and breathing animations scale.
    engine::Transform* m_N_Button = nullptr;

    // The count-up, waiting in game time: hides the tutorial hint and pops the button in, shows
    // 15 numbers from the floor of the minimum up to the maximum and around again, one every
    // 0.05 s with a soft haptic each, then settles on `_ValuetoShow` with a pop, a medium
    // haptic and a breathing scale that lasts as long as the button.
    engine::Routine AnimNbrBallText(int _ValuetoShow,
                                    std::pair<float, float> m_NbrBallsAddedMinMax);
    // Takes the offer button off the screen.
    void Hide();
    // The offer button: asks for the rewarded video, then hides the button.
    void ButtonClicked();

    // The button's scale as laid out, to which the animations return.
    engine::Vec3 RestScale() const { return m_RestScale; }

protected:
    void OnWake() override;

private:
    static constexpr int c_NbrTicks = 15;
    static constexpr float c_TickSeconds = 0.05f;

    engine::Vec3 m_RestScale{1.0f, 1.0f, 1.0f};
};
