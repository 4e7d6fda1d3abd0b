#pragma once

#include "game/ui/LevelViewsView.h"

#include <vector>

namespace engine {
class Transform;
class UIImage;
class UIText;
} // namespace engine

// The lose screen: fades in while its elements pop in one after another, and says how far the
// level got: the score against the first goal ("34/50", with a bar of how close it came) and
// the best score.
class LoseView : public Orrery::LevelViews::View<LoseView> {
public:
    // Editor values: the elements that pop in, in order (widgets of this screen), and the
    // backdrop that fades up behind them.
    std::vector<engine::Transform*> m_TransformToScale;
    engine::UIImage* m_Fond = nullptr;
    // The score against the first goal, the bar it fills (a filled image) and the best score.
    engine::UIText* m_TextScore = nullptr;
    engine::UIImage* m_JaugeScore = nullptr;
    engine::UIText* m_TextBestScore = nullptr;

    // Writes the score, the goal and the best; then the fade-in, element i popping from
    // scale 0 back to its set scale over 0.25 s after i × 0.25 s, and the backdrop fading from
    // 0 to its set opacity over 0.2 s.
    void Show() override;

    // The OK button: asks the router to leave the screen.
    void OkClicked();

protected:
    // Also notes the set scales and the backdrop's set opacity, so that showing again while
    // the pop-ins run still returns to them.
    void OnWake() override;

private:
    void ShowScore();

    std::vector<engine::Vec3> m_SetScales;
    float m_FondAlpha = 1.0f;
};
