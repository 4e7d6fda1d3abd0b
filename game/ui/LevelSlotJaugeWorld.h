#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class UIImage;
class UIText;
} // namespace engine

// Where a level stands in the player's world: still to play, the current one, or finished.
enum class LevelState { next = 0, actual = 1, completed = 2 };

// One numbered level slot of the world progress row, its background tinted by its state.
class LevelSlotJaugeWorld : public engine::Behaviour {
public:
    // Editor values: the slot's own widgets and the three tints.
    engine::UIText* m_TextLevel = nullptr;
    engine::UIImage* m_FondImage = nullptr;
    engine::Color m_ColorActualLevel;
    engine::Color m_ColorNextLevel;
    engine::Color m_ColorCompletedLevel;

    // Shows `_Level` and tints the background for `_LevelState`; the current level pulses
    // (scale 1.2 and back, 0.5 s each way, for as long as the slot lives).
    void Init(int _Level, LevelState _LevelState);
};
