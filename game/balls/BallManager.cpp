/*
 * Turns queued requests into pooled balls within a fixed budget. RequestBall only queues; Cron,
 * started on the first frame, takes requests from the front, prepares a ball for each and then
 * runs the requester's callback. RemoveBall frees a ball by changing its state. The limits are
 * read once in OnWake, so the QualityController has to be reachable by then.
 */
#include "game/balls/BallManager.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "game/balls/Ball.h"
#include "game/balls/BallTemplate.h"
#include "game/balls/PlayReport.h"
#include "game/level/QualityController.h"

#include <algorithm>
#include <cassert>

BallManager::BallManager()
    : m_BallPrefab(BallTemplate::Make()) {}

// With a budget of 600, 20 requests waiting and 570 balls in use, 10 more are accepted. Before the
// pool exists, no ball counts as in use.
int BallManager::NbBallToRequest() const {
    const int inUse = m_Pool ? m_Pool->NbLockInstance() : 0;
    return m_MaxPoolSize - m_NbBallRequested - inUse;
}

// The cursor moves before it is read, so the first ball gets index 1 and index 0 comes last in
// each round.
int BallManager::BallLayer() {
    ++m_BallLayerIndex;
    if (m_BallLayerIndex > static_cast<int>(ballLayers.size()) - 1) {
        m_BallLayerIndex = 0;
    }
    return ballLayers[static_cast<std::size_t>(m_BallLayerIndex)];
}

void BallManager::OnWake() {
    m_PoolStateManager = GetComponent<Orrery::Experimental::PoolStateManager>();
    assert(m_PoolStateManager &&
           "BallManager needs a PoolStateManager on its own object to host the ball pool");
    const QualityController* quality = QualityController::Instance();
    assert(quality && "BallManager reads its budget from a QualityController: add one to the "
                      "scene");
    m_QualityConfig = quality->QualityConfig();
    // A maximum of zero would refuse every request, and zero per tick would leave the queue
    // waiting for ever.
    assert(m_QualityConfig.NbBallMax >= 1 && m_QualityConfig.NbBallPerCron >= 1 &&
           m_QualityConfig.CronFrequency > 0.0f &&
           "the quality tier needs NbBallMax and NbBallPerCron of at least 1 and a positive "
           "CronFrequency");
    StartPoolSize = m_MaxPoolSize = m_QualityConfig.NbBallMax;
    m_MaxBallPerFrame = m_QualityConfig.NbBallPerCron;
    m_Pool = m_PoolStateManager->CreatePool<Ball>(m_BallPrefab, m_QualityConfig.NbBallMax);
    m_Resting.reserve(static_cast<std::size_t>(m_QualityConfig.NbBallMax));
}

void BallManager::OnFirstFrame() {
    // The layer switch belongs to the physics world, so it is set outright instead of relying on
    // its current state. False here means that balls of one layer do collide.
    ReduceCollision(false);
    InvokeRepeating(0.0f, m_QualityConfig.CronFrequency, [this] { Cron(); });
}

bool BallManager::RequestBall(BallRequest _BallRequest) {
    if (NbBallToRequest() <= 0) {
        return false;
    }
    // This counter moves in step with the queue's length: up here, down in Cron, and to zero in
    // CancelRequests.
    ++m_NbBallRequested;
    m_BallRequests.push_back(std::move(_BallRequest));
    return true;
}

void BallManager::RemoveBall(Ball& _Ball) {
    _Ball.PoolObjectState(Ball::State::ReadyToEnable);
}

// With 600 balls dealt 150 to a layer, 44,700 of the 179,700 possible pairs share a layer, so
// ignoring them drops about a quarter.
void BallManager::ReduceCollision(bool _IsIgnoring) {
    for (int layer : ballLayers) {
        IgnoreSelf(layer, _IsIgnoring);
    }
}

void BallManager::IgnoreSelf(int _Layer, bool _IsIgnoring) {
    engine::Engine::Get().GetPhysics2D().SetLayerCollision(_Layer, _Layer, !_IsIgnoring);
}

void BallManager::Cron() {
    if (!m_BallRequests.empty() && m_Pool->NbLockInstance() >= m_MaxPoolSize) {
        // Asks for no more balls than this tick can create: with 40 requests waiting and 3 per
        // tick, at most 3 are given up.
        ReclaimRestingBalls(std::min(NbBallRequested(), m_MaxBallPerFrame));
    }
    int made = 0;
    PlayReport* game = PlayReport::Instance();
    while (!m_BallRequests.empty() && made < m_MaxBallPerFrame) {
        if (m_Pool->NbLockInstance() >= m_MaxPoolSize) {
            break;
        }
        // Moved out before the pop, so a callback that queues another request cannot disturb the
        // one being served.
        BallRequest request = std::move(m_BallRequests.front());
        m_BallRequests.pop_front();
        // Counted out at once, so that a callback below that asks for more balls does not see
        // this one both waiting and in use.
        --m_NbBallRequested;
        Ball& ball = m_Pool->CreatePoolable({0.0f, 0.0f, 0.0f});
        // Reset comes first so that it cannot undo the position, layer and scale set after it. The
        // callback comes last and gets a finished ball.
        ball.Reset();
        ball.GetTransform().SetPosition(request.Pos);
        ball.GetGameObject().SetLayer(BallLayer());
        ball.GetTransform().SetLocalScale(m_QualityConfig.BallRadius);
        ball.Init();
        if (game) {
            game->AddActiveBall(ball);
        }
        ++made;
        if (request.OnBallCreated) {
            request.OnBallCreated(ball);
        }
    }
}

// Requests owing 3, 0 and 2 answer 5.
std::int64_t BallManager::CancelRequests() {
    std::int64_t owed = 0;
    while (!m_BallRequests.empty()) {
        owed += m_BallRequests.front().Multiplied;
        m_BallRequests.pop_front();
    }
    m_NbBallRequested = 0;
    return owed;
}

engine::Vec2 BallManager::SpoutVelocity() const {
    const float sideways =
        m_SpoutSpread > 0.0f ? engine::Random::Range(-m_SpoutSpread, m_SpoutSpread) : 0.0f;
    return {sideways, -m_SpoutSpeed};
}

// The empty optional marks that no loose ball has been met yet, so no starting height is needed:
// heights 4, -2.5 and 1 give -2.5.
std::optional<float> BallManager::LowestLooseBallY() const {
    if (!m_Pool) {
        return std::nullopt;
    }
    std::optional<float> lowest;
    for (auto* pooled : m_Pool->EnabledObjects()) {
        if (pooled && pooled->PooledObject().IsLoose()) {
            const float y = pooled->PooledObject().GetTransform().GetPosition().y;
            lowest = lowest ? std::min(*lowest, y) : y;
        }
    }
    return lowest;
}

void BallManager::ReclaimRestingBalls(int _Count) {
    m_Resting.clear();
    for (auto* pooled : m_Pool->EnabledObjects()) {
        if (!pooled) {
            continue;
        }
        Ball& ball = pooled->PooledObject();
        // The slack lets through a ball whose added-up frame times fall just short of the limit.
        if (ball.IsLoose() &&
            ball.RestSeconds() + engine::Time::c_ElapsedSlack >= c_ReclaimRestSeconds) {
            m_Resting.push_back(&ball);
        }
    }
    const auto count = std::min(m_Resting.size(), static_cast<std::size_t>(_Count));
    // Only the first `count` places need ordering: rests of 5, 1.2, 9 and 3 seconds with a count
    // of 2 give up the 9 and the 5. Capping the count above keeps the middle iterator within the
    // list.
    std::partial_sort(
        m_Resting.begin(), m_Resting.begin() + static_cast<std::ptrdiff_t>(count), m_Resting.end(),
        [](const Ball* a, const Ball* b) { return a->RestSeconds() > b->RestSeconds(); });
    for (std::size_t i = 0; i < count; ++i) {
        // Done after the walk over the enabled balls, so that giving one up cannot disturb that
        // walk.
        m_Resting[i]->GiveUp(0.0f);
    }
}
