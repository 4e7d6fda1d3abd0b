#pragma once

#include "engine/core/RingQueue.h"
#include "engine/core/Template.h"
#include "game/balls/BallRequest.h"
#include "game/balls/Pool.h"
#include "game/core/SingletonMB.h"
#include "game/level/QualityConfig.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Ball;

// The only source of balls in play. Parts queue BallRequests; the service turns them into
// pooled balls at its own pace, at most m_MaxBallPerFrame every CronFrequency seconds, and
// refuses requests beyond its budget (balls in use plus requests waiting < m_MaxPoolSize).
// Every limit comes from the device tier's QualityConfig, read when the service wakes.
//
// It owns the ball pool (made when it wakes: all NbBallMax balls exist from then on) and the
// balls' collision layers, dealt in turn over ballLayers. When every ball is in use and requests
// wait, it takes back the balls that have rested longest (their value is lost), so that a pile
// resting somewhere in the level can never hold up a pour. Its object must also carry the
// PoolStateManager, and a QualityController must be in the scene.
class BallManager : public SingletonMB<BallManager> {
public:
    engine::Handle<Orrery::Experimental::PoolStateManager> m_PoolStateManager;
    // Oldest first.
    engine::RingQueue<BallRequest> m_BallRequests;
    // The template of every ball; the game's ball unless the scene sets another before wake.
    engine::Template m_BallPrefab;
    int StartPoolSize = 600;
    int m_MaxPoolSize = 600;
    int m_MaxBallPerFrame = 3;
    int m_BallLayerIndex = 0;
    // Requests accepted and not yet turned into balls.
    int m_NbBallRequested = 0;
    std::unique_ptr<Orrery::Experimental::Pool<Ball>> m_Pool;
    ::QualityConfig m_QualityConfig;
    std::array<int, 4> ballLayers{9, 13, 14, 15};

    BallManager();

    // The number of requests waiting in the queue.
    int NbBallRequested() const { return static_cast<int>(m_BallRequests.size()); }
    // How many more requests can be accepted now.
    int NbBallToRequest() const;
    // The next ball layer: 13, 14, 15, 9, 13, ... Each read advances the cursor.
    int BallLayer();

    // Queues a request; false (and the request dropped, its callback never called) when the
    // budget is full.
    // The spout's tuning (LevelData's SpoutSpeed and SpoutSpread), set by the scene.
    float m_SpoutSpeed = 0.0f;
    float m_SpoutSpread = 0.0f;
    // The velocity a poured ball leaves the spout with: m_SpoutSpeed down, a sideways speed
    // drawn within m_SpoutSpread.
    engine::Vec2 SpoutVelocity() const;
    // The height of the lowest ball falling freely (not in a bucket, not arriving or leaving),
    // or nothing when none is.
    std::optional<float> LowestLooseBallY() const;
    bool RequestBall(BallRequest _BallRequest);
    // Gives a ball back to the pool: hidden, parked, free again.
    void RemoveBall(Ball& _Ball);
    // Switches collisions between balls of the same layer off (true) or on (false), for every
    // ball layer; pairs of different ball layers always collide.
    void ReduceCollision(bool _IsIgnoring = true);
    // Whether 2D physics ignores collisions between two objects of `_Layer`. The switch is
    // global to the physics world.
    void IgnoreSelf(int _Layer, bool _IsIgnoring = true);
    // One spawn tick; the service's repeating timer runs it every CronFrequency seconds.
    void Cron();
    // Drops every waiting request (their callbacks never run), for a level that has settled;
    // answers the value multiplier gates were owed by them (BallRequest::Multiplied).
    std::int64_t CancelRequests();

    // A ball must have rested this long (game seconds) before a starved pour takes it back.
    static constexpr double c_ReclaimRestSeconds = 1.0;

protected:
    void OnWake() override;
    void OnFirstFrame() override;

private:
    // Gives up to `_Count` of the longest-resting loose balls back to the pool at once.
    void ReclaimRestingBalls(int _Count);

    // Kept between ticks so that a reclaim allocates nothing.
    std::vector<Ball*> m_Resting;
};
