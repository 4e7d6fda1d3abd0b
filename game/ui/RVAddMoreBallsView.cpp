/*
 * Rolls numbers on the offer button, settles on the one it was given, and passes a tap on to the
 * manager. The rolling numbers are only for show: the caller has chosen the final value before the
 * routine starts. The scale recorded on waking is the one each pop returns to, so it must be read
 * before the first run shrinks the node.
 */
#include "game/ui/RVAddMoreBallsView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "game/feedback/HapticManager.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/TutoManager.h"

#include <cassert>
#include <cmath>
#include <string>

void RVAddMoreBallsView::OnWake() {
    assert(m_TextNbrBalls && m_Button && m_N_Button &&
           "the offer view needs its number text, its button and the node it scales");
    m_RestScale = m_N_Button->GetLocalScale();
}

engine::Routine RVAddMoreBallsView::AnimNbrBallText(int _ValuetoShow,
                                                    std::pair<float, float> m_NbrBallsAddedMinMax) {
    // Tested after each wait: the view may be destroyed while the routine is suspended, and its
    // members must not be touched after that.
    const engine::Handle<RVAddMoreBallsView> self(this);
    co_await engine::WaitSeconds{0.0f};
    if (!self) {
        co_return;
    }
    if (TutoManager* tuto = TutoManager::Instance()) {
        tuto->StopTuto();
    }
    m_Button->GetGameObject().SetActive(true);
    // A second run (the between-steps variant) starts over from a still button.
    engine::tween::Kill(*m_N_Button);
    m_N_Button->SetLocalScale(0.2f);
    engine::tween::Scale(*m_N_Button, m_RestScale, 0.2f).SetEase(engine::Ease::Linear);

    const auto [min, max] = m_NbrBallsAddedMinMax;
    // A range of 2.5 to 5 rolls 2, 3, 4, 5, 2, 3 and so on: the counter restarts once it would
    // pass the maximum.
    const int first = static_cast<int>(std::floor(min));
    int counter = first;
    for (int tick = 0; tick < c_NbrTicks; ++tick) {
        m_TextNbrBalls->SetText(std::to_string(counter));
        ++counter;
        if (static_cast<float>(counter) > max) {
            counter = first;
        }
        HapticManager::Soft();
        co_await engine::WaitSeconds{c_TickSeconds};
        if (!self) {
            co_return;
        }
    }

    m_TextNbrBalls->SetText(std::to_string(_ValuetoShow));
    engine::tween::Kill(*m_N_Button);
    m_N_Button->SetLocalScale(1.1f);
    engine::tween::Scale(*m_N_Button, m_RestScale, 0.2f).SetEase(engine::Ease::Linear);
    // Delayed by the 0.2 s the pop takes, so that the two tweens do not drive the scale at the
    // same time.
    engine::tween::Scale(*m_N_Button, 1.1f, 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(0.2f);
    HapticManager::ImpactMedium();
}

void RVAddMoreBallsView::Hide() {
    m_Button->GetGameObject().SetActive(false);
}

void RVAddMoreBallsView::ButtonClicked() {
    RVAddMoreBallsManager::Instance()->ButtonClicked();
    Hide();
}
