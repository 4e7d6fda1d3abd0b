#pragma once

#include "engine/core/Object.h"
#include "game/balls/PlayReport.h"
#include "game/core/SingletonLookup.h"

#include <mutex>
#include <vector>

class BallBucket;
class LevelStep;

// What the level builder hands the game controller while it builds a level (the step count,
// the steps and their buckets, the goals) and reads back (the buckets, the gates' oscillation
// speed). The controller implements it (GameManager); the builder never reaches the controller
// itself.
class LevelBuildReport : public PlayReport {
public:
    // The loaded scene's controller, or null in a scene that plays no level.
    static LevelBuildReport* Instance() {
        return FindSceneSingleton<LevelBuildReport>(
            _instance, _lock, "Il y a plusieurs managers du meme type sur la scène : ");
    }

    // At the start of the build: the step count drawn, and a new, empty step list.
    virtual void BeginLevel(int _NbrStep) = 0;
    // Once per step, in step order.
    virtual void AddLevelStep(LevelStep& _LevelStep) = 0;
    // Once per step bucket, in step order.
    virtual void AddBallBucket(BallBucket& _BallBucket) = 0;
    // At the end of the build: sets the goals and raises OnGoalUpdated.
    virtual void UpdateGoal(int m_NbrFirstBall) = 0;
    // Balls made since the current step began, reset when the first balls are requested.
    virtual void NbActiveBall(int value) = 0;
    // Steps of this level, as the builder drew them.
    virtual int GetNbrStep() const = 0;
    // The step buckets, in step order, as the builder registered them.
    virtual const std::vector<engine::Handle<BallBucket>>& GetBallBucketList() const = 0;
    // World units per second of the oscillating gates.
    virtual float VitesseOscilatte() const = 0;

private:
    static inline engine::Handle<LevelBuildReport> _instance;
    static inline std::recursive_mutex _lock;
};
