#pragma once

#include "engine/core/Behaviour.h"

class Bucket;

// Sits on the object of a bucket's counting trigger (which may be deep in the bucket's tree)
// and hands every collider that enters it to the Bucket above it.
class BucketTrigger : public engine::Behaviour {
public:
    // The bucket served; the nearest Bucket on this object or above it when not set.
    engine::Handle<Bucket> m_Bucket;

protected:
    void OnWake() override;
    void OnTriggerEntered2D(engine::Collider2D& other) override;
};
