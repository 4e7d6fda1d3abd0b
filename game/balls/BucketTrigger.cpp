/*
 * Settles which bucket is served on wake, keeping one that was assigned beforehand, then passes
 * entering colliders to that bucket's OfferCollider.
 */
#include "game/balls/BucketTrigger.h"

#include "engine/core/GameObject.h"
#include "game/balls/Bucket.h"

#include <cassert>

void BucketTrigger::OnWake() {
    if (!m_Bucket) {
        m_Bucket = GetGameObject().GetComponentInParent<Bucket>();
    }
    assert(m_Bucket && "a BucketTrigger must sit on or below the object of a Bucket");
}

void BucketTrigger::OnTriggerEntered2D(engine::Collider2D& other) {
    // Without a live bucket the collider is simply ignored.
    if (Bucket* bucket = m_Bucket.Get()) {
        bucket->OfferCollider(other);
    }
}
