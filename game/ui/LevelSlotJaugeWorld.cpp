/*
 * Fills one slot in a single call: the number first, then one of three background tints, with a
 * looping pulse added for the current level alone.
 */
#include "game/ui/LevelSlotJaugeWorld.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <cassert>
#include <string>

void LevelSlotJaugeWorld::Init(int _Level, LevelState _LevelState) {
    assert(m_TextLevel && m_FondImage && "a level slot needs its number text and its background");
    m_TextLevel->SetText(std::to_string(_Level));
    switch (_LevelState) {
    case LevelState::next:
        m_FondImage->SetColor(m_ColorNextLevel);
        break;
    case LevelState::actual:
        m_FondImage->SetColor(m_ColorActualLevel);
        // Loop count -1 repeats without end and Yoyo reverses each pass, so one full beat takes 1
        // s.
        engine::tween::Scale(GetTransform(), 1.2f, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
    case LevelState::completed:
        m_FondImage->SetColor(m_ColorCompletedLevel);
        break;
    }
}
