/*
 * Gives the gate its number, then settles a ball against it by comparing the ball's value with
 * what the gate has left. The smaller of the two is what the play report's ledger records. The
 * report, ball manager and sound manager are looked up on use, and their step is skipped when
 * there is none.
 */
#include "game/obstacles/Substractor.h"

#include "engine/core/GameObject.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/PlayReport.h"
#include "game/feedback/SoundManager.h"
#include "game/level/LevelData.h"
#include "game/obstacles/Oscillate.h"

namespace {

void RecordSubtracted(std::int64_t value) {
    if (PlayReport* game = PlayReport::Instance()) {
        game->Ledger().Subtracted(value);
    }
}

void Remove(Ball& ball) {
    if (BallManager* balls = BallManager::Instance()) {
        balls->RemoveBall(ball);
    }
}

} // namespace

void Substractor::Init(float _width, float _height, const LevelData* _leveData) {
    Obstacle::Init(_width, _height, _leveData);
    if (m_currentLevelData) {
        m_operator = PickOperator(m_currentLevelData->SubstractorList);
    }
    // Set before UpdateOperator, which refreshes the text at once.
    m_prefixOperator = "-";
    UpdateOperator(m_operator);
    FitText(_width, _height);
}

void Substractor::UpdateOperator(int _newValue) {
    m_operator = _newValue;
    ShowNumber();
}

void Substractor::ActivateObstacle(Ball& _ball) {
    if (Oscillate* oscillate = GetComponent<Oscillate>()) {
        oscillate->Oscilliated(false);
    }
    AnimateText();
    AnimateObstacle(_ball.GetTransform().GetPosition());

    // Copied first, as v is still needed after the ball is removed. With k = 5, a ball of 8 leaves
    // as 3 and the gate goes; a ball of 2 goes and the gate stays with 3.
    const std::int64_t v = _ball.BallValue();
    const std::int64_t k = m_operator;
    if (v == k) {
        RecordSubtracted(v);
        Remove(_ball);
        engine::Destroy(GetGameObject());
    } else if (v > k) {
        RecordSubtracted(k);
        _ball.BallValue(v - k);
        engine::Destroy(GetGameObject());
    } else {
        RecordSubtracted(v);
        Remove(_ball);
        // Below k, so an int.
        UpdateOperator(static_cast<int>(k - v));
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playBallCollected();
    }
}
