#pragma once

#include "engine/core/Event.h"
#include "game/core/SingletonLookup.h"
#include "game/core/ValueLedger.h"
#include "game/feedback/StepProgress.h"

#include <cstdint>
#include <mutex>

class Ball;

// What the balls, the buckets and the gates tell the game controller while a level plays, and
// the star goals they show; and, for the camera, the steps (StepProgress). The controller
// implements it (GameManager); the rooms below the controller report through it and never reach the
// controller itself.
class PlayReport : public StepProgress {
public:
    // The loaded scene's controller, or null in a scene that plays no level.
    static PlayReport* Instance() {
        return FindSceneSingleton<PlayReport>(
            _instance, _lock, "Il y a plusieurs managers du meme type sur la scène : ");
    }

    // Raised when the star goals are set.
    engine::Event<> OnGoalUpdated;

    // The value in play of this level, as the balls, buckets and gates move it.
    virtual ValueLedger& Ledger() = 0;
    // The three star goals, in balls counted by the final bucket.
    virtual int GetGoalStar1() const = 0;
    virtual int GetGoalStar2() const = 0;
    virtual int GetGoalStar3() const = 0;

    // Spawning service, for every ball it makes.
    virtual void AddActiveBall(Ball& _Ball) = 0;
    // The receiving step bucket, with its ball count, for every ball it takes.
    virtual void CollectBall(Ball& _Ball, int _BallCollected) = 0;
    // The final bucket (and final slots), with its ball count and value total, for every ball.
    // `_Ball` and `_AddCoin` are not used.
    virtual void FinalCollectBall(Ball& _Ball, int _AddCoin, int _BallCollected,
                                  std::int64_t _BallCollectedBuffer) = 0;

private:
    static inline engine::Handle<PlayReport> _instance;
    static inline std::recursive_mutex _lock;
};
