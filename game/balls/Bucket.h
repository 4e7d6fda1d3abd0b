#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace engine {
class Collider2D;
}

class Ball;

// Base of the buckets that catch balls (BallBucket, FinalBallBucket): a value total and the
// rule that a bucket is offered a given ball at most once per life of the ball.
class Bucket : public engine::Behaviour {
public:
    // The values of the balls taken (minus the balls poured out, for a step bucket).
    std::int64_t NbBallInsideBuffer() const { return m_NbBallInsideBuffer; }
    void NbBallInsideBuffer(std::int64_t value) { m_NbBallInsideBuffer = value; }

    // Takes (or refuses) a ball offered by the trigger rule.
    virtual void ReceiveBall(Ball& _Ball) = 0;

    // The trigger rule, called by the bucket's BucketTrigger when a collider enters it: a
    // ball (tag "Ball" with a Ball component) not yet in its BallBucketsHitList is added to
    // it and offered to ReceiveBall; anything else is ignored.
    void OfferCollider(engine::Collider2D& _Other);

private:
    std::int64_t m_NbBallInsideBuffer = 0;
};
