/*
 * Writes the lose screen's figures and runs its entrance animation. Waking records the scales and
 * backdrop opacity set in the editor, and Show animates back to those records, so the wake has to
 * come first. Leaving is handed to the router, which the OK button asks.
 */
#include "game/ui/LoseView.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/control/GameManager.h"
#include "game/core/SavedCounter.h"
#include "game/core/StoreKeys.h"
#include "game/ui/MenuManager.h"

#include <algorithm>
#include <string>

void LoseView::OnWake() {
    View::OnWake();
    m_SetScales.clear();
    // Listed elements are used without a null check, unlike the backdrop and the score widgets,
    // which may be left unset.
    for (const engine::Transform* element : m_TransformToScale) {
        m_SetScales.push_back(element->GetLocalScale());
    }
    if (m_Fond) {
        m_FondAlpha = m_Fond->GetColor().a;
    }
}

void LoseView::ShowScore() {
    const int goal = GameManager::Instance()->GetGoalStar1();
    if (m_TextScore) {
        m_TextScore->SetText(std::to_string(GameManager::Score) + "/" + std::to_string(goal));
    }
    if (m_JaugeScore) {
        // A goal of 0 leaves the bar empty instead of dividing by zero. A score of 34 against 50
        // fills 0.68; 60 against 50 gives 1.2, held at 1.
        const float reached = goal > 0 ? static_cast<float>(GameManager::Score) / goal : 0.0f;
        m_JaugeScore->SetFillAmount(std::clamp(reached, 0.0f, 1.0f));
    }
    if (m_TextBestScore) {
        m_TextBestScore->SetText(std::to_string(SavedCounter::Read(StoreKeys::c_BestScore)));
    }
}

void LoseView::Show() {
    ShowScore();
    View::Show();
    for (std::size_t i = 0; i < m_TransformToScale.size(); ++i) {
        engine::Transform& element = *m_TransformToScale[i];
        engine::tween::Kill(element);
        element.SetLocalScale(engine::Vec3{});
        // Scales are matched by index, so the list must keep the size and order it had at wake.
        // The third element waits 0.5 s and is full size at 0.75 s.
        engine::tween::Scale(element, m_SetScales[i], 0.25f)
            .SetEase(engine::Ease::Linear)
            .SetDelay(static_cast<float>(i) * 0.25f);
    }
    if (m_Fond) {
        engine::tween::Kill(*m_Fond);
        engine::Color color = m_Fond->GetColor();
        color.a = 0.0f;
        m_Fond->SetColor(color);
        engine::tween::Fade(*m_Fond, m_FondAlpha, 0.2f).SetEase(engine::Ease::Linear);
    }
}

void LoseView::OkClicked() {
    MenuManager::Instance()->AskCloseLoseView();
}
