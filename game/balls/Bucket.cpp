/*
 * Filters what enters a bucket's trigger down to balls that this bucket has not met yet.
 */
#include "game/balls/Bucket.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/balls/Ball.h"

#include <algorithm>

void Bucket::OfferCollider(engine::Collider2D& _Other) {
    engine::GameObject& object = _Other.GetGameObject();
    if (!object.CompareTag("Ball")) {
        return;
    }
    Ball* ball = object.GetComponent<Ball>();
    if (!ball) {
        return;
    }
    std::vector<engine::Handle<Bucket>>& hits = ball->BallBucketsHitList();
    const engine::Handle<Bucket> self(this);
    if (std::find(hits.begin(), hits.end(), self) != hits.end()) {
        return;
    }
    // Recorded before the offer, so a ball that ReceiveBall refuses is not offered to this bucket
    // again.
    hits.push_back(self);
    ReceiveBall(*ball);
}
