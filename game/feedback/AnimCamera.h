#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"

class LevelStep;
class StepProgress;

// Moves the camera rig (its own object, a scene root, so that its local y is its world y):
// centres the first step on entering the menu, glides
// down one step each time play moves on, and drops to frame the final bucket once.
class AnimCamera : public SingletonMB<AnimCamera> {
public:
    // Seconds of the glide to the next step, and its delay (while the bucket slides down).
    static constexpr float c_StepDuration = 1.0f;
    static constexpr float c_StepDelay = 0.5f;
    // Seconds of the drop to the final bucket, and how far above it the view stops.
    static constexpr float c_FinalDuration = 3.0f;
    static constexpr float c_FinalHeight = 7.0f;

    // Set by the first LookAtFinalBucket; never cleared.
    bool m_AlreadyInfinalPosition = false;

    // The rig height that frames a step: 5 below its middle.
    static float ViewHeight(const LevelStep& _LevelStep);
    // At once, on the first step of the level in play; x and z go to 0.
    void SetFirstPosition();
    // Frames the final bucket at world position `m_PositionGoal`; only the first call acts.
    void LookAtFinalBucket(engine::Vec3 m_PositionGoal);

protected:
    void OnWake() override;

private:
    void OnNextStep();

    engine::Handle<StepProgress> m_StepProgress;
};
