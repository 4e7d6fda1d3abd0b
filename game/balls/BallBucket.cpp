/*
 * Carries one bucket from catch to pour. A catch enters through ReceiveBall, which raises the
 * count by one and the total by the ball's value, hands the ball back to the manager, then plays
 * the effects. A pour leaves through RemoveBall, which lowers both numbers by one and sends a ball
 * along the exit markers. The counter text shows the total, not the count, and the two differ as
 * soon as a ball is worth more than one. Scene parts are held as handles and tested before use, so
 * a bucket lacking one skips that step.
 */
#include "game/balls/BallBucket.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/balls/AimGuide.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BucketCup.h"
#include "game/balls/FxBurst.h"
#include "game/balls/PlayReport.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"

#include <string>

namespace {

constexpr float c_MoveDownDuration = 1.0f;
constexpr float c_MoveDownDelay = 0.5f;
constexpr float c_HideLigneViseurDuration = 1.0f;
constexpr float c_MeshGrowthPerBall = 0.01f;

} // namespace

void BallBucket::OnWake() {
    m_PlayReport = PlayReport::Instance();
    m_SoundManager = SoundManager::Instance();
}

// The walls are children of m_N3 and inherit its scale, so a fixed world thickness has to be
// divided by the cup's size first. With a width of 6, a side wall gets 0.3 / 6 = 0.05 locally,
// which m_N3 scales back to 0.3.
void BallBucket::Init(float m_Largeur, float m_HauteurBucket) {
    if (engine::GameObject* n3 = m_N3.Get()) {
        n3->GetTransform().SetLocalScale({m_Largeur, m_HauteurBucket, m_Largeur});
    }
    // A width or height of zero or less would make the division meaningless; the wall then keeps
    // its full unit scale.
    const float across = m_Largeur > 0.0f ? c_WallThickness / m_Largeur : 1.0f;
    const float down = m_HauteurBucket > 0.0f ? c_WallThickness / m_HauteurBucket : 1.0f;
    // The side walls are centred on the cup's edges, so each sticks out by half its thickness. The
    // bottom is widened by one whole thickness to close both corners: at width 6 it spans 1.05 * 6
    // = 6.3.
    const engine::Vec3 wallScales[3] = {
        {across, 1.0f, 1.0f}, {across, 1.0f, 1.0f}, {1.0f + across, down, 1.0f}};
    for (std::size_t i = 0; i < m_Walls.size(); ++i) {
        if (engine::GameObject* wall = m_Walls[i].Get()) {
            wall->GetTransform().SetLocalScale(wallScales[i]);
        }
    }
    if (BucketCup* cup = m_Cup.Get()) {
        cup->SetSize(m_Largeur, m_HauteurBucket);
    }
    m_BallInsideList.clear();
}

// With both flags off the ball is left untouched. The count is raised before CollectBall so that
// the reported number includes this ball.
void BallBucket::ReceiveBall(Ball& _Ball) {
    if (!m_IsReceiving && !m_IsReceivingExtraBalls) {
        return;
    }
    m_BallInsideList.emplace_back(&_Ball);
    // A ball worth 3 adds 3 here and only 1 to the count below.
    NbBallInsideBuffer(NbBallInsideBuffer() + _Ball.BallValue());
    ++m_NbBallInside;
    _Ball.MakeMeInsideBucket(*this);
    // Extra balls take precedence: with both flags on, the catch is still not reported.
    if (!m_IsReceivingExtraBalls) {
        if (PlayReport* game = m_PlayReport.Get()) {
            game->CollectBall(_Ball, m_NbBallInside);
        }
    }
    if (BallManager* balls = BallManager::Instance()) {
        // Must follow the report and the bucket's own bookkeeping, because this marks the ball as
        // free for reuse. Nothing below touches the ball again.
        balls->RemoveBall(_Ball);
    }
    if (m_FxBallCollected) {
        engine::GameObject& fx = FxBurst::Spawn(m_FxBallCollected);
        engine::Vec3 at = GetTransform().GetPosition();
        if (engine::GameObject* n3 = m_N3.Get()) {
            const engine::Vec3 size = n3->GetTransform().GetLocalScale();
            // Width serves for y as well as x, so the burst stays round however tall the cup is.
            fx.GetTransform().SetLocalScale({size.x, size.x, size.z});
        }
        // Just inside the mouth, where the ball drops in.
        at.y -= c_FxDepth;
        fx.GetTransform().SetPosition(at);
    }
    HapticManager::ImpactMedium();
    UpdateTextNbrBalls(NbBallInsideBuffer());
    PopCounter();
    if (engine::GameObject* n1 = m_N1.Get()) {
        // Finishing a running dip first puts the body back at its rest height. Otherwise a quick
        // second catch would take a half-way height as the place to return to, and the body would
        // sink little by little.
        engine::tween::Kill(n1->GetTransform(), true);
        engine::tween::MoveLocalY(n1->GetTransform(), -c_DipDepth, c_DipDuration)
            .From()
            .SetEase(engine::Ease::Linear);
    }
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->playBallCollected();
    }
}

// Takes one off both numbers whatever the ball is worth, and clamps neither, so the caller decides
// when to stop. Three catches worth 2 each give a count of 3 and a total of 6; pouring all six
// leaves the total at 0 and the count at -3.
void BallBucket::RemoveBall(Ball& _Ball) {
    --m_NbBallInside;
    NbBallInsideBuffer(NbBallInsideBuffer() - 1);
    UpdateTextNbrBalls(NbBallInsideBuffer());
    _Ball.GetTransform().SetParent(&GetTransform(), true);
    engine::GameObject* start = m_PositionBallOut1.Get();
    engine::GameObject* end = m_PositionBallOut2.Get();
    if (start && end) {
        _Ball.ReleaseMe(start->GetTransform(), end->GetTransform());
    }
}

void BallBucket::MoveMeTo(float m_PosX) {
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->MovePosition({m_PosX, GetTransform().GetPosition().y});
    }
}

// The aiming line hangs under m_N2, so it needs the opposite angle with the same duration and
// easing. The two then cancel during the whole movement, not just at its end: with the cup at 70
// degrees the line is at -70.
void BallBucket::InclineMe(float m_RotZ, float m_Timing) {
    if (engine::GameObject* n2 = m_N2.Get()) {
        engine::tween::RotateLocal(n2->GetTransform(), {0.0f, 0.0f, m_RotZ}, m_Timing)
            .SetEase(engine::Ease::OutSine);
    }
    if (engine::GameObject* line = m_LigneViseur.Get()) {
        engine::tween::RotateLocal(line->GetTransform(), {0.0f, 0.0f, -m_RotZ}, m_Timing)
            .SetEase(engine::Ease::OutSine);
    }
}

void BallBucket::ShowLigneViseur() {
    if (engine::GameObject* line = m_LigneViseur.Get()) {
        if (!line->IsActiveSelf()) {
            line->SetActive(true);
        }
    }
    // Faded out by an earlier lift, the line shows at full strength again for a new press (the
    // extra balls' pour).
    if (engine::SpriteRenderer* sprite = m_SpriteLigneViseur.Get()) {
        // A fade still running would go on pulling the alpha to zero after it is set below.
        engine::tween::Kill(*sprite);
        engine::Color color = sprite->GetColor();
        color.a = AimGuide::c_Opacity;
        sprite->SetColor(color);
    }
}

// Only the alpha goes to zero; the object stays active, which is why ShowLigneViseur has to
// restore the opacity as well as activate the line.
void BallBucket::HideLigneViseur() {
    if (engine::SpriteRenderer* sprite = m_SpriteLigneViseur.Get()) {
        engine::tween::Fade(*sprite, 0.0f, c_HideLigneViseurDuration).SetEase(engine::Ease::Linear);
    }
}

void BallBucket::DisableAllColliders() {
    for (const engine::Handle<engine::Collider2D>& handle : m_ColliderList) {
        if (engine::Collider2D* collider = handle.Get()) {
            collider->SetEnabled(false);
        }
    }
}

void BallBucket::ActiveAllColliders() {
    for (const engine::Handle<engine::Collider2D>& handle : m_ColliderList) {
        if (engine::Collider2D* collider = handle.Get()) {
            collider->SetEnabled(true);
        }
    }
}

// The target is fixed at the moment of the call, x and z included: from y = 20 the bucket ends at
// 8. A second call during the slide would aim 12 below wherever the bucket is by then.
void BallBucket::MoveMeDown() {
    engine::Transform& transform = GetTransform();
    engine::Vec3 target = transform.GetPosition();
    target.y -= c_MoveDownDistance;
    engine::tween::Move(transform, target, c_MoveDownDuration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(c_MoveDownDelay);
}

void BallBucket::UpdateTextNbrBalls(std::int64_t _NbrToShow) {
    engine::TextRenderer* text = m_TextNbrBalls.Get();
    if (!text) {
        return;
    }
    text->SetText(std::to_string(_NbrToShow));
    // The template leaves the counter inactive, so the first number written is what makes it
    // appear.
    if (!text->GetGameObject().IsActiveSelf()) {
        text->GetGameObject().SetActive(true);
    }
}

void BallBucket::PopCounter() {
    engine::TextRenderer* text = m_TextNbrBalls.Get();
    if (!text) {
        return;
    }
    // A stream of catches restarts the pop from its end each time: the counter throbs, and
    // never stays swollen.
    engine::Transform& transform = text->GetTransform();
    engine::tween::Kill(transform, true);
    transform.SetLocalScale(c_CounterPopScale);
    engine::tween::Scale(transform, 1.0f, c_CounterPopDuration).SetEase(engine::Ease::OutSine);
}

bool BallBucket::IsHolding(const Ball& ball) const {
    // The list is a record: most of its balls went back to the pool and may be in play
    // elsewhere by now. Only a ball still inside and parented here is this bucket's to pin.
    const engine::Transform* parent = ball.GetTransform().GetParent();
    return ball.PoolObjectState() == Ball::State::Enabled && ball.m_IsInside &&
           parent == &GetTransform();
}

// A recycled ball caught twice stands in the list twice, and is then frozen twice if it is held
// here.
void BallBucket::FreezeAllBallsInside() {
    for (const engine::Handle<Ball>& handle : m_BallInsideList) {
        if (Ball* ball = handle.Get(); ball && IsHolding(*ball)) {
            ball->FreezeMeInsideBucket(*this);
        }
    }
}

void BallBucket::UnfreezeAllBallsInside() {
    for (const engine::Handle<Ball>& handle : m_BallInsideList) {
        if (Ball* ball = handle.Get(); ball && IsHolding(*ball)) {
            ball->UnfreezeMeInsideBucket();
        }
    }
}

// Grows with the catch record, which pouring does not shorten, so the bucket never shrinks as it
// empties: 50 catches give 1.5. The scale sits on the root and multiplies everything beneath it.
void BallBucket::UpdateMesh() {
    GetTransform().SetLocalScale(1.0f +
                                 c_MeshGrowthPerBall * static_cast<float>(m_BallInsideList.size()));
}
