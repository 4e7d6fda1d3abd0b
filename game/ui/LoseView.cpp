/*
 * Adds a staggered pop-in to the base view's fade: waking records the resting scales and opacity,
 * and Show zeroes the live values and tweens back to those records.
 */
#include "game/ui/LoseView.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/ui/MenuManager.h"

void LoseView::OnWake() {
    View::OnWake();
    m_SetScales.clear();
    for (const engine::Transform* element : m_TransformToScale) {
        m_SetScales.push_back(element->GetLocalScale());
    }
    if (m_Fond) {
        m_FondAlpha = m_Fond->GetColor().a;
    }
}

void LoseView::Show() {
    View::Show();
    for (std::size_t i = 0; i < m_TransformToScale.size(); ++i) {
        engine::Transform& element = *m_TransformToScale[i];
        // Stopping the earlier tween first keeps it from writing over the reset to 0.
        engine::tween::Kill(element);
        element.SetLocalScale(engine::Vec3{});
        // The delay step equals the duration, so each element starts as the one before it lands:
        // the third runs from 0.5 s to 0.75 s.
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
