/*
 * Turns one entering ball into more value in play, as new balls where the spawning service has
 * room and as added ball value where it has not. A trigger entry reaches ActivateObstacle, which
 * drops balls that already carry this gate in their hit list and passes the others to Multiball.
 * Init must run first, since it picks the multiplier and sets the bounds Multiball reads. The
 * added value is also reported to the play report's ledger, share by share.
 */
#include "game/obstacles/Multiplicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/PlayReport.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/level/LevelData.h"
#include "game/level/QualityController.h"
#include "game/obstacles/Oscillate.h"

#include <algorithm>

namespace {

// New balls keep this much more than a ball's radius inside each edge of the gate.
constexpr float c_EdgeMargin = 0.125f;
// The tier's ball scale when there is no quality controller.
constexpr float c_DefaultBallRadius = 1.0f;

bool IsIn(std::vector<engine::Handle<Obstacle>>& list, const Obstacle& obstacle) {
    const engine::Handle<Obstacle> self(obstacle);
    return std::find(list.begin(), list.end(), self) != list.end();
}

void RecordMultiplied(std::int64_t value) {
    if (PlayReport* game = PlayReport::Instance()) {
        game->Ledger().Multiplied(value);
    }
}

} // namespace

void Multiplicator::Init(float _width, float _height, const LevelData* _leveData) {
    // The base runs first: it stores the level data tested below and draws the m_indexColor that
    // PickOperator reads.
    Obstacle::Init(_width, _height, _leveData);
    if (m_currentLevelData) {
        m_operator = PickOperator(m_currentLevelData->MultiplicatorList);
    }
    m_prefixOperator = "X";
    // The label must be set before FitText measures its width.
    UpdateOperator(m_operator);
    FitText(_width, _height);

    const QualityController* quality = QualityController::Instance();
    const float m =
        (quality ? quality->QualityConfig().BallRadius : c_DefaultBallRadius) + c_EdgeMargin;
    // For a gate 6 wide with the default radius, m = 1.125 and the bounds are -1.875 and 1.875.
    m_boundX = {m - _width / 2.0f, _width / 2.0f - m};
    m_Oscillate = GetComponent<Oscillate>();
}

void Multiplicator::ActivateObstacle(Ball& _ball) {
    if (IsIn(_ball.ObstacleHitList(), *this)) {
        return;
    }
    _ball.ObstacleHitList().emplace_back(this);
    Multiball(_ball);
}

void Multiplicator::Multiball(Ball& m_BallToMultiply) {
    if (Oscillate* oscillate = m_Oscillate.Get()) {
        oscillate->Oscilliated(false);
    }
    m_BallToMultiply.ObstacleHitList().emplace_back(this);
    const engine::Vec3 p = m_BallToMultiply.GetTransform().GetPosition();

    const int k = m_operator;
    const std::int64_t v = m_BallToMultiply.BallValue();
    const std::int64_t total = k * v;
    BallManager* balls = BallManager::Instance();
    // With k = 3, v = 2 and room for 4 balls, total = 6 and n = 4: each new ball is worth 6 / 4 =
    // 1, and the rest of 2 goes to the entering ball.
    const std::int64_t n = std::min<std::int64_t>(balls ? balls->NbBallToRequest() : 0, total);
    // Also covers a missing BallManager and a multiplier of 0. Past this point balls is not null
    // and n can divide.
    if (n <= 0) {
        m_BallToMultiply.BallValue(v + total);
        RecordMultiplied(total);
        return;
    }
    const std::int64_t nbBallVirtualPerPhysical = total / n;
    const std::int64_t rest = total - n * nbBallVirtualPerPhysical;

    // A handle and not this, so the callback can tell whether the gate still exists when it runs.
    const engine::Handle<Multiplicator> self(this);
    auto onBallCreated = [self, nbBallVirtualPerPhysical](Ball& ball) {
        ball.BallValue(nbBallVirtualPerPhysical);
        if (Multiplicator* gate = self.Get()) {
            ball.ObstacleHitList().emplace_back(gate);
        }
        RecordMultiplied(nbBallVirtualPerPhysical);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->playBallCollected();
        }
        HapticManager::Soft();
    };

    // A gate narrower than two margins has crossed bounds: its new balls appear on its centre
    // line.
    const float gateX = GetTransform().GetPosition().x;
    const bool crossed = m_boundX.x > m_boundX.y;
    // std::clamp needs low <= high, so crossed bounds collapse to their midpoint: a width of 2
    // with m = 1.125 gives 0.125 and -0.125, hence offset 0.
    const float low = gateX + (crossed ? (m_boundX.x + m_boundX.y) / 2.0f : m_boundX.x);
    const float high = crossed ? low : gateX + m_boundX.y;
    float s = 1.0f;
    for (int i = 0; i < k; ++i) {
        for (std::int64_t j = 0; j < v; ++j) {
            s = -s;
            const float a = engine::Random::Range(0.2f, 1.0f);
            const float b = engine::Random::Range(-1.0f, 1.0f);
            const float x = std::clamp(p.x + s * a, low, high);
            // Once the service refuses, it refuses every later attempt of this activation.
            if (!balls->RequestBall(
                    BallRequest({x, p.y + b, p.z}, onBallCreated, nbBallVirtualPerPhysical))) {
                break;
            }
            AnimateText();
        }
    }
    m_BallToMultiply.BallValue(m_BallToMultiply.BallValue() + rest);
    RecordMultiplied(rest);
}
