/*
 * Runs the last bucket, from counting its balls to bursting open. A ball comes in through
 * ReceiveBall, which keeps it in a queue, or TakeRestingBall, which lets it go; both use
 * CountBall, which raises the totals, reports them to PlayReport and then refreshes text, effects
 * and depth. OnWake has to copy the quality settings before Init chooses a ground and ReceiveBall
 * reads the queue limit. Completing the third star calls ExploseBucket, after which counting goes
 * on while deepening, catch effects and trimming of the queue stop.
 */
#include "game/balls/FinalBallBucket.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/FinalBallBucketPile.h"
#include "game/balls/FxBurst.h"
#include "game/balls/GameOutcome.h"
#include "game/balls/PlayReport.h"
#include "game/balls/StarGauge.h"
#include "game/feedback/AnimCamera.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/level/QualityController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float c_GroupFadeDuration = 0.5f;
constexpr float c_StarPulseScale = 1.5f;
constexpr float c_StarPulseDuration = 0.1f;

// An unset template spawns nothing, which makes each of these effects optional.
void SpawnAt(const engine::Template& fx, engine::Vec3 position) {
    if (fx) {
        fx.Instantiate().GetTransform().SetPosition(position);
    }
}

} // namespace

void FinalBallBucket::OnWake() {
    m_PlayReport = PlayReport::Instance();
    if (PlayReport* game = m_PlayReport.Get()) {
        game->OnGoalUpdated.Add(*this, [this] { OnGoalUpdated(); });
    }
    m_SoundManager = SoundManager::Instance();
    if (GameOutcome* outcome = GameOutcome::Instance()) {
        outcome->OnGameWin.Add(*this, [this] { OnGameWin(); });
    }
    m_AnimCamera = AnimCamera::Instance();
    // Without a QualityController the default-constructed settings stay in use.
    if (const QualityController* quality = QualityController::Instance()) {
        m_QualityConfig = quality->QualityConfig();
    }
}

void FinalBallBucket::Init(
    float m_Largeur, float _HauteurBucket,
    const std::array<engine::Handle<engine::GameObject>, 2>& _GlissiereBottom) {
    m_GlissiereBottom = _GlissiereBottom;
    m_HauteurBucket = _HauteurBucket;
    GetTransform().SetLocalScale({m_Largeur, _HauteurBucket, m_Largeur});
    for (const engine::Handle<engine::GameObject>& handle : m_Walls) {
        if (engine::GameObject* wall = handle.Get(); wall && m_Largeur > 0.0f) {
            // The bucket's x scale multiplies the wall's, so dividing by the width first leaves a
            // constant thickness: at width 6 the local scale is 0.05, and 0.05 times 6 is 0.3
            // again.
            wall->GetTransform().SetLocalScale({c_WallThickness / m_Largeur, 1.0f, 1.0f});
        }
    }
    if (m_Largeur > 0.0f && _HauteurBucket > 0.0f) {
        // The inverse of the bucket's scale, so that the two cancel: width 4 and height 2 give
        // (0.25, 0.5, 0.25). For the pile it goes on the parent node, which therefore has to
        // exist. Both sizes must be above zero for the divisions.
        const engine::Vec3 unscale{1.0f / m_Largeur, 1.0f / _HauteurBucket, 1.0f / m_Largeur};
        if (engine::GameObject* display = m_Affichage.Get()) {
            display->GetTransform().SetLocalScale(unscale);
        }
        if (FinalBallBucketPile* pile = m_Pile.Get()) {
            pile->GetTransform().GetParent()->SetLocalScale(unscale);
        }
    }
    // The look follows the walls: their inner faces bound the pile, the rims cap them.
    for (std::size_t i = 0; i < m_Walls.size(); ++i) {
        const engine::GameObject* wall = m_Walls[i].Get();
        if (!wall) {
            continue;
        }
        // A wall's local x is a share of the width, while the pile and rims live under unscaled
        // nodes and need world units. With a wall at 0.5 and width 6, x is 3 and the pile's half
        // width 2.85. Both walls write that half width and the last one stands, so they are
        // expected to be symmetric.
        const float x = wall->GetTransform().GetLocalPosition().x * m_Largeur;
        if (FinalBallBucketPile* pile = m_Pile.Get()) {
            pile->m_HalfWidth = std::fabs(x) - 0.5f * c_WallThickness;
        }
        if (engine::GameObject* rim = m_Rims[i].Get()) {
            engine::Vec3 at = rim->GetTransform().GetLocalPosition();
            at.x = x;
            rim->GetTransform().SetLocalPosition(at);
        }
    }
    m_BallInsideList.clear();
    if (engine::GameObject* n2 = m_N2.Get()) {
        n2->GetTransform().SetLocalPosition({0.0f, -m_HauteurStepMax, 0.0f});
    }
    if (engine::GameObject* n1 = m_N1.Get()) {
        n1->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    // Reads world positions once, so the bucket and both chutes must already be in their places
    // when Init runs.
    MeasureMouth();
    const bool flat = m_QualityConfig.HasHorizontalFinalBallBucket;
    if (engine::GameObject* ground = m_FlatGround.Get()) {
        ground->SetActive(flat);
    }
    if (engine::GameObject* ground = m_SteepGround.Get()) {
        ground->SetActive(!flat);
    }
}

void FinalBallBucket::CountBall(Ball& _Ball) {
    _Ball.Arrive();
    // Two totals with different uses: a ball worth 5 adds 5 to the value, which the text shows,
    // and 1 to the count, which drives the depth. Both are raised before the report so that
    // PlayReport receives figures that include this ball.
    NbBallInsideBuffer(NbBallInsideBuffer() + _Ball.BallValue());
    ++m_NbBallInside;
    if (PlayReport* game = m_PlayReport.Get()) {
        game->FinalCollectBall(_Ball, 0, m_NbBallInside, NbBallInsideBuffer());
    }
    HapticManager::ImpactMedium();
    UpdateTextNbrBalls(NbBallInsideBuffer());
    if (!m_IsExplosed) {
        if (m_FxBallCollected) {
            engine::GameObject& fx = FxBurst::Spawn(m_FxBallCollected);
            // On the drawn pile, where the player sees the ball land.
            FinalBallBucketPile* pile = m_Pile.Get();
            fx.GetTransform().SetPosition(pile ? pile->SurfacePosition() : FloorPosition());
            const engine::Vec3 scale = GetTransform().GetLocalScale();
            // The x scale is used for y as well, so the effect follows the bucket's width and is
            // not stretched by its height.
            fx.GetTransform().SetLocalScale({scale.x, scale.x, scale.z});
        }
        if (SoundManager* sound = m_SoundManager.Get()) {
            sound->playBallCollected();
        }
        UpdateHauteurStep();
    }
}

void FinalBallBucket::ReceiveBall(Ball& _Ball) {
    m_BallInsideList.emplace_back(&_Ball);
    CountBall(_Ball);
    _Ball.MakeMeInsideFinalBucket();
    // Each call adds one ball, so dropping one is enough to return to the limit: with a threshold
    // of 30, the 31st ball pushes out the first. A handle whose ball is gone is simply dropped
    // from the queue.
    if (!m_IsExplosed &&
        static_cast<int>(m_BallInsideList.size()) > m_QualityConfig.NbBallBucketThreshold) {
        const engine::Handle<Ball> oldest = m_BallInsideList.front();
        m_BallInsideList.pop_front();
        BallManager* balls = BallManager::Instance();
        if (Ball* ball = oldest.Get(); ball && balls) {
            balls->RemoveBall(*ball);
        }
    }
    // With a threshold above 1, this holds only when the queue was empty before this ball, so the
    // camera is called for the first arrival and not for later ones.
    if (m_BallInsideList.size() == 1) {
        if (AnimCamera* camera = m_AnimCamera.Get()) {
            camera->LookAtFinalBucket(GetTransform().GetPosition());
        }
    }
}

void FinalBallBucket::TakeRestingBall(Ball& _Ball) {
    if (!_Ball.IsLoose()) {
        return;
    }
    // The ball is entered in its own hit list but not in m_BallInsideList, so a resting ball
    // neither pushes out an older one nor calls the camera.
    _Ball.BallBucketsHitList().emplace_back(this);
    CountBall(_Ball);
    _Ball.Leave();
}

bool FinalBallBucket::IsAtMouth(engine::Vec3 _Position) const {
    const engine::Vec3 rim = GetTransform().GetPosition();
    const float up = _Position.y - rim.y;
    // The height is 0 until MeasureMouth has found a chute reaching above the rim; leaving here
    // then also keeps the division below from dividing by zero.
    if (m_MouthHeight <= 0.0f || up < 0.0f || up > m_MouthHeight + c_MouthClearance) {
        return false;
    }
    // The allowed half width widens linearly with height. With 1 at the rim, 3 at the top and a
    // mouth 4 high, a point 2 up may be 2 from the centre line; above the chutes the share is
    // capped at 1, so the clearance band keeps the full 3.
    const float halfWidth =
        engine::Lerp(m_MouthHalfWidthLow, m_MouthHalfWidthTop, std::min(1.0f, up / m_MouthHeight));
    return std::fabs(_Position.x - rim.x) <= halfWidth;
}

void FinalBallBucket::MeasureMouth() {
    // A chute runs along its local y from its lower end (its position) to its upper end.
    const engine::Vec3 rim = GetTransform().GetPosition();
    // Cleared first because the loop only ever raises these values. The maximum over the chutes
    // makes the mouth symmetric, with the farther chute setting both sides.
    m_MouthHeight = m_MouthHalfWidthLow = m_MouthHalfWidthTop = 0.0f;
    for (const engine::Handle<engine::GameObject>& handle : m_GlissiereBottom) {
        if (const engine::GameObject* chute = handle.Get()) {
            const engine::Vec3 low = chute->GetTransform().GetPosition();
            const engine::Vec3 top = chute->GetTransform().TransformPoint({0.0f, 1.0f, 0.0f});
            m_MouthHeight = std::max(m_MouthHeight, top.y - rim.y);
            m_MouthHalfWidthLow = std::max(m_MouthHalfWidthLow, std::fabs(low.x - rim.x));
            m_MouthHalfWidthTop = std::max(m_MouthHalfWidthTop, std::fabs(top.x - rim.x));
        }
    }
}

void FinalBallBucket::UpdateTextNbrBalls(std::int64_t _NbrToShow) {
    engine::TextRenderer* text = m_TextNbrBalls.Get();
    if (!text) {
        return;
    }
    // Against the next goal not yet reached; once the last is reached, or the bucket has
    // burst, the plain total.
    std::string shown = std::to_string(_NbrToShow);
    if (const PlayReport* game = m_PlayReport.Get(); game && !m_IsExplosed) {
        for (const int goal : {game->GetGoalStar1(), game->GetGoalStar2(), game->GetGoalStar3()}) {
            // Strictly less, so reaching a goal moves on to the next: with goals 10, 20 and 30, a
            // value of 10 reads "10/20" and 30 reads "30". This relies on the goals being in
            // ascending order.
            if (_NbrToShow < goal) {
                shown += "/" + std::to_string(goal);
                break;
            }
        }
    }
    text->SetText(std::move(shown));
    if (!text->GetGameObject().IsActiveSelf()) {
        text->GetGameObject().SetActive(true);
    }
}

float FinalBallBucket::ReachBelow() const {
    // The floor is an eighth of the cup's depth thick; half a unit of air under it.
    return m_HauteurBucket * (1.0f + m_HauteurStepMax + 0.125f) + 0.5f;
}

void FinalBallBucket::UpdateHauteurStep() {
    // The casts avoid integer division, and the clamp stops the deepening at 50 balls. With the
    // default step, 25 balls give a fill of 0.5 and a depth of 0.75.
    const float fill = std::clamp(
        static_cast<float>(m_NbBallInside) / static_cast<float>(c_NbBallFullDepth), 0.0f, 1.0f);
    const float depth = m_HauteurStepMax * fill;
    if (engine::GameObject* n1 = m_N1.Get()) {
        // Balls can arrive faster than the move lasts; the running tween is stopped so that two
        // never pull on one transform, and the new one starts from wherever the floor is.
        engine::tween::Kill(n1->GetTransform());
        engine::tween::MoveLocalY(n1->GetTransform(), -depth, c_DepthDuration)
            .SetEase(engine::Ease::Linear);
    }
    for (const engine::Handle<engine::GameObject>& node : {m_NColliders, m_NColliderTrigger}) {
        if (engine::GameObject* object = node.Get()) {
            engine::Transform& transform = object->GetTransform();
            engine::tween::Kill(transform);
            engine::Vec3 scale = transform.GetLocalScale();
            // An empty cup is already one unit deep, hence the 1: a depth of 0.75 scales the
            // colliders to 1.75. Sharing duration and easing with the anchor's move keeps floor
            // and colliders together.
            scale.y = depth + 1.0f;
            engine::tween::Scale(transform, scale, c_DepthDuration).SetEase(engine::Ease::Linear);
        }
    }
}

void FinalBallBucket::UpdateStarDisplay(int m_StarID, float m_CoefRemplissage) {
    if (m_StarID < 1 || m_StarID > 3) {
        return;
    }
    if (StarGauge* star = m_ImageStar[static_cast<std::size_t>(m_StarID - 1)].Get()) {
        star->SetFillAmount(m_CoefRemplissage);
    }
    // The first star alone reveals the group, so progress on stars 2 and 3 does not fade it in.
    if (m_StarID == 1) {
        if (engine::CanvasGroup* group = m_GroupStars.Get()) {
            engine::tween::Fade(*group, 1.0f, c_GroupFadeDuration).SetEase(engine::Ease::Linear);
        }
    }
}

void FinalBallBucket::AffichageStarCompleted(int m_StarID) {
    if (m_StarID < 1 || m_StarID > 3) {
        return;
    }
    if (StarGauge* star = m_ImageStar[static_cast<std::size_t>(m_StarID - 1)].Get()) {
        star->SetFillAmount(1.0f);
        star->SetColor(m_ColorStarCompleted);
        engine::Transform& transform = star->GetTransform();
        // Two yoyo loops go up and come back, so a star at scale 1 reaches 1.5 and is at 1 again
        // after 0.2 seconds.
        engine::tween::Scale(transform, transform.GetLocalScale() * c_StarPulseScale,
                             c_StarPulseDuration)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
        SpawnAt(m_FxStarCompleted, transform.GetPosition());
    }
    if (m_StarID == 3) {
        ExploseBucket();
    }
}

void FinalBallBucket::ExploseBucket() {
    if (engine::GameObject* cup = m_CupObject.Get()) {
        cup->SetActive(false);
        SpawnAt(m_FxBucketExplosion, cup->GetTransform().GetPosition());
    }
    for (const engine::Handle<engine::GameObject>& chute : m_GlissiereBottom) {
        if (engine::GameObject* object = chute.Get()) {
            object->SetActive(false);
        }
    }
    if (m_QualityConfig.ReduceBallCollisionWhenBucketBreaks) {
        if (BallManager* balls = BallManager::Instance()) {
            balls->ReduceCollision(true);
        }
    }
    // Set before the text is rewritten, because UpdateTextNbrBalls leaves out the goal only once
    // this is true. A hidden counter is skipped, as that call would make it visible.
    m_IsExplosed = true;
    if (const engine::TextRenderer* text = m_TextNbrBalls.Get();
        text && text->GetGameObject().IsActiveSelf()) {
        UpdateTextNbrBalls(NbBallInsideBuffer());
    }
}

void FinalBallBucket::OnGoalUpdated() {
    UpdateTextNbrBalls(0);
}

void FinalBallBucket::OnGameWin() {
    SpawnAt(m_FxWin, FloorPosition());
}

engine::Vec3 FinalBallBucket::FloorPosition() const {
    // The anchor sinks as the bucket deepens, and the floor point with it: with the rim at y 0, a
    // height of 2 and the anchor at local -0.75, the floor is at -3.5. Without an anchor it is the
    // floor of an empty bucket.
    const engine::GameObject* n1 = m_N1.Get();
    const engine::Vec3 anchor =
        n1 ? n1->GetTransform().GetPosition() : GetTransform().GetPosition();
    return anchor - engine::Vec3{0.0f, m_HauteurBucket, 0.0f};
}
