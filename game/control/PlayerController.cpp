#include "game/control/PlayerController.h"

#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UIInput.h"
#include "game/balls/Ball.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallRequest.h"
#include "game/balls/LevelTemplates.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"

#include <algorithm>
#include <cmath>

float PlayerController::PourInterval(int _NbBallInside) {
    const float t =
        engine::Clamp01((static_cast<float>(_NbBallInside) - c_SlowCount) / c_CountSpan);
    return engine::Lerp(c_SlowInterval, c_FastInterval, t);
}

float PlayerController::PourInterval(int _NbBallInside, float _MaxSeconds) {
    const float interval = PourInterval(_NbBallInside);
    if (_NbBallInside <= 0) {
        return interval;
    }
    return std::min(interval, _MaxSeconds / static_cast<float>(_NbBallInside));
}

void PlayerController::OnWake() {
    m_GameManager = GameManager::Instance();
    m_GeneralManager = GeneralManager::Instance();
    m_LevelManager = LevelManager::Instance();
    m_GameManager->OnNextStep.Add(*this, [this] { OnNextStep(); });
    m_GameManager->OnStepCompleted.Add(*this, [this] { OnStepCompleted(); });
    m_GeneralManager->OnGameStart.Add(*this, [this] { OnGameStart(); });
}

void PlayerController::OnFirstFrame() {
    m_CanMove = true;
}

bool PlayerController::IsPlaying() const {
    return m_GeneralManager->m_GameState == GameStateList::playing;
}

void PlayerController::OnUpdate() {
    if (!IsPlaying()) {
        return;
    }
    const engine::Input& input = engine::Engine::Get().GetInput();
    // A press the UI took (a button, or a drag that began on one) is not a press on the level.
    const engine::UIInput* ui = engine::UIInput::GetCurrent();
    const bool blocked = ui && ui->IsPointerBlocked();
    if (input.GetPointer() && !blocked) {
        if (m_IsPressedDown) {
            Pressing();
        } else {
            PressDown();
        }
    } else if (input.GetPointerUp() && (m_IsPressedDown || !blocked)) {
        // Lifting the finger ends control for the step, but only a finger that was on the
        // level: the release of a tap on a button (Play starts the game on release) is the
        // UI's, and must not take control away before the first press.
        StartRoutine(SetControl(false, 0.0f));
        // The bucket can no longer be steered: its aim guide fades while it pours on.
        if (BallBucket* bucket = m_BallBucketControlled.Get(); bucket && m_IsPressedDown) {
            bucket->HideLigneViseur();
        }
        m_IsPressedDown = false;
    }
}

void PlayerController::PressDown() {
    BallBucket* bucket = m_BallBucketControlled.Get();
    if (!m_CanMove || !bucket) {
        return;
    }
    m_IsPressedDown = true;
    const engine::Vec3 hit = ScreenToWorldRay();
    if (hit != VectorNull) {
        m_PositionMouseInitial = hit.x;
        m_PositionInitial = bucket->m_Rigidbody
                                ? bucket->m_Rigidbody->GetTransform().GetPosition().x
                                : bucket->GetTransform().GetPosition().x;
    }
    bucket->InclineMe(c_TipAngle, c_TipTime);
    bucket->ShowLigneViseur();
    StartRoutine(ReleaseAllBalls());
}

void PlayerController::Pressing() {
    BallBucket* bucket = m_BallBucketControlled.Get();
    if (!m_CanMove || !bucket) {
        return;
    }
    const engine::Vec3 hit = ScreenToWorldRay();
    if (hit == VectorNull) {
        return;
    }
    float x = m_PositionInitial + (hit.x - m_PositionMouseInitial) * m_CoefDeplacement;
    if (x < m_PosX_MinMax.x || x > m_PosX_MinMax.y) {
        x = std::clamp(x, m_PosX_MinMax.x, m_PosX_MinMax.y);
        // The new reference is the bound itself, not the bucket's current x: the body only
        // reaches its target at the next physics step, and a reference taken from where it
        // still is would send it back there on the next frame.
        m_PositionMouseInitial = hit.x;
        m_PositionInitial = x;
    }
    bucket->MoveMeTo(x);
}

engine::Vec3 PlayerController::ScreenToWorldRay() const {
    const engine::Camera* camera = m_CameraPointToWorld.Get();
    if (!camera) {
        return VectorNull;
    }
    const engine::Ray ray =
        camera->ScreenPointToRay(engine::Engine::Get().GetInput().GetPointerPosition());
    engine::RaycastHit3D hit;
    if (!engine::Engine::Get().GetPhysics3D().Raycast(ray, c_RayLength, m_ClickMask, hit)) {
        return VectorNull;
    }
    return hit.point;
}

engine::Routine PlayerController::ReleaseAllBalls() {
    ++m_NbPours;
    co_await engine::WaitSeconds{c_TipTime};
    if (BallBucket* bucket = m_BallBucketControlled.Get()) {
        bucket->DisableAllColliders();
    }
    const BallBucket* atStart = m_BallBucketControlled.Get();
    const float interval = PourInterval(atStart ? atStart->NbBallInside() : 0,
                                        m_LevelManager->m_levelData.PourMaxSeconds);
    // A routine resumes at most once a frame, on the first frame its wait is over: each resume
    // asks for every ball due by then, so that the pace is the interval's whatever the frames.
    const engine::Time& time = engine::Engine::Get().GetTime();
    const double start = time.GetTimeExact();
    int asked = 0;
    const engine::Handle<PlayerController> self(this);
    bool pouring = true;
    while (pouring) {
        const double elapsed = time.GetTimeExact() - start + engine::Time::c_ElapsedSlack;
        const int due = 1 + static_cast<int>(elapsed / static_cast<double>(interval));
        for (; asked < due && pouring; ++asked) {
            const BallBucket* bucket = m_BallBucketControlled.Get();
            // The bucket's total falls only when a poured ball is made: what the pour has asked
            // for and the spawning service has not made yet (other requests may be ahead of it
            // in the queue) is already promised, and must not be asked for twice.
            if (!bucket || bucket->NbBallInsideBuffer() - m_NbBallPourRequested < 1 ||
                !IsPlaying()) {
                pouring = false;
                break;
            }
            // The ball goes to the bucket controlled when it is made, which may be a later one.
            const bool accepted = BallManager::Instance()->RequestBall(
                BallRequest(bucket->GetTransform().GetPosition(), [self](Ball& ball) {
                    if (PlayerController* controller = self.Get()) {
                        --controller->m_NbBallPourRequested;
                        if (BallBucket* controlled = controller->m_BallBucketControlled.Get()) {
                            ball.SetReleaseVelocity(BallManager::Instance()->SpoutVelocity());
                            controlled->RemoveBall(ball);
                        }
                    }
                }));
            if (accepted) {
                ++m_NbBallPourRequested;
            }
        }
        if (pouring) {
            co_await engine::WaitSeconds{std::max(interval, c_MinPourWait)};
        }
    }
    --m_NbPours;
}

engine::Routine PlayerController::SetControl(bool _CanMove, float _delay) {
    if (_delay > 0.0f) {
        co_await engine::WaitSeconds{_delay};
    } else {
        co_await engine::NextFrame{};
    }
    m_CanMove = _CanMove;
}

void PlayerController::OnGameStart() {
    const float width = m_LevelManager->WidthLevel();
    const float bucket = m_LevelManager->m_LargeurBucket;
    m_PosX_MinMax = {-width / 2.0f - bucket / 2.0f + 2.0f, width / 2.0f - bucket / 2.0f - 0.75f};
    // That lower bound lets the cup cross the left wall (by 2 at the shipped sizes) and run
    // under the HUD. The cup hangs from its rim's centre: tipped (mouth to the right) it reaches
    // its height to the left, upright half its width. Keep all of it inside the wall's inner
    // face, with a margin. (The upper bound's margin of 0.75 already keeps it off the right
    // wall.)
    const float inner = width / 2.0f - LevelTemplates::c_WallThickness / 2.0f - c_WallClearance;
    const float left = std::max(bucket / 2.0f, m_LevelManager->m_HauteurBucket);
    m_PosX_MinMax.x = std::max(m_PosX_MinMax.x, -inner + left);
    if (BallBucket* controlled = m_BallBucketControlled.Get()) {
        controlled->SetReceivingExtraBalls(false);
    }
}

void PlayerController::OnStepCompleted() {
    if (m_GameManager->GetCurrentStep() >= 0) {
        m_CanMove = false;
    }
}

void PlayerController::OnNextStep() {
    // The bucket poured out is aimed no more, even under a finger still down.
    if (BallBucket* poured = m_BallBucketControlled.Get(); poured && m_IsPressedDown) {
        poured->HideLigneViseur();
    }
    m_BallBucketControlled = m_GameManager->GetControlledBallBucket();
    // A finger still down from the step that ended belongs to that step: once control comes
    // back, the finger held on presses the new bucket (it tips and pours) instead of dragging
    // it untipped.
    m_IsPressedDown = false;
    if (m_GameManager->GetCurrentStep() != 0) {
        if (BallBucket* bucket = m_BallBucketControlled.Get()) {
            bucket->MoveMeDown();
        }
        StartRoutine(SetControl(true, c_ControlDelay));
    }
}

void PlayerController::CanGrabExtraBalls() {
    if (BallBucket* bucket = m_BallBucketControlled.Get()) {
        bucket->SetReceivingExtraBalls(true);
    }
    StartRoutine(SetControl(false, 0.0f));
    StartRoutine(SetControl(true, c_ControlDelay));
}

void PlayerController::CanNotGrabExtraBalls() {
    if (BallBucket* bucket = m_BallBucketControlled.Get()) {
        bucket->SetReceivingExtraBalls(false);
    }
}

void PlayerController::Release() {
    StartRoutine(SetControl(false, 0.0f));
    m_IsPressedDown = false;
}
