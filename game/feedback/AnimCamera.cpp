/*
 * Drives the rig's height from the level's steps: one immediate placement, then a tween for each
 * step change reported by StepProgress, and a last one towards the final bucket. SetFirstPosition
 * needs the step list already filled.
 */
#include "game/feedback/AnimCamera.h"

#include "engine/tween/Tweens.h"
#include "game/feedback/StepProgress.h"
#include "game/level/LevelStep.h"

#include <cassert>

float AnimCamera::ViewHeight(const LevelStep& _LevelStep) {
    // A step from -20 to -10 has its middle at -15, so the rig goes to -20.
    return (_LevelStep.m_PosYMin + _LevelStep.m_PosYMax) * 0.5f - 5.0f;
}

void AnimCamera::OnWake() {
    m_StepProgress = StepProgress::Instance();
    m_StepProgress->OnNextStep.Add(*this, [this] { OnNextStep(); });
}

void AnimCamera::SetFirstPosition() {
    const LevelStep* first = m_StepProgress->GetLevelStepList().empty()
                                 ? nullptr
                                 : m_StepProgress->GetLevelStepList().front().Get();
    assert(first && "SetFirstPosition needs a built level: call it after CreatLevel");
    GetTransform().SetPosition({0.0f, ViewHeight(*first), 0.0f});
}

void AnimCamera::OnNextStep() {
    // Step 0 needs no glide, as SetFirstPosition places the rig there.
    if (m_StepProgress->GetCurrentStep() == 0) {
        return;
    }
    const LevelStep* step = m_StepProgress->GetCurrentLevelStep().Get();
    if (!step) {
        return;
    }
    // With the delay, the rig arrives 1.5 seconds after the notification.
    engine::tween::MoveLocalY(GetTransform(), ViewHeight(*step), c_StepDuration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(c_StepDelay);
}

void AnimCamera::LookAtFinalBucket(engine::Vec3 m_PositionGoal) {
    if (m_AlreadyInfinalPosition) {
        return;
    }
    m_AlreadyInfinalPosition = true;
    engine::tween::MoveLocalY(GetTransform(), m_PositionGoal.y + c_FinalHeight, c_FinalDuration)
        .SetEase(engine::Ease::InOutSine);
}
