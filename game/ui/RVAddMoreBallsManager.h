#pragma once

#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"

#include <cstdint>
#include <utility>

class RVAddMoreBallsView;

// The extra-balls offer: in the menu of level 3 and later, players of the cohort
// "AB_RV_AddMoreBall" may watch a rewarded video for a number of extra balls, drawn once per
// menu entry, that drop into the first bucket of the level.
class RVAddMoreBallsManager : public SingletonMB<RVAddMoreBallsManager> {
public:
    // The offer view; taken when the manager wakes.
    engine::Handle<RVAddMoreBallsView> m_RVAddMoreBallsView;
    // Editor value: the fewest (first) and most (second) extra balls a draw gives.
    std::pair<float, float> m_NbrBallsAddedMinMax{0.0f, 0.0f};

    // The saved level is above 2, the cohort is "AB_RV_AddMoreBall" and a rewarded video is
    // ready; tested in this order, stopping at the first that fails.
    bool CanShow();
    // Draws the number of extra balls (small numbers more likely: a sine-in curve over the
    // range, rounded half to even) and starts the count-up on this manager.
    void Show();
    // Takes the offer button off the screen.
    void Hide();
    // The cohort "AB_AddMoreBallsInterStep" and a ready rewarded video. The game does not act
    // on the answer.
    bool CanShowInterStep();
    // Runs the count-up again with the number of the last draw, drawing nothing.
    void ShowInterStep();
    // Asks for the rewarded video; watched to the end, the drawn number of balls drops into
    // the first bucket and the controlled bucket takes them (control pauses meanwhile).
    void ButtonClicked();

    // The number of the last draw; 0 before any.
    int NbrBallsAdded() const { return m_NbrBallsAdded; }

    // x rounded to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static int RoundHalfToEven(float x);

protected:
    // Takes the view and hides the offer when the game starts.
    void OnWake() override;

private:
    void OnRewardedVideoDone(bool _Watched);

    int m_NbrBallsAdded = 0;
    // The pending subscription to the game controller's next step (0: none).
    std::uint64_t m_FirstStepToken = 0;
};
