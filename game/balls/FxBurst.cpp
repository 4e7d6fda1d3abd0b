/*
 * Runs a short grow, spread and fade on a set of renderers, then recycles their object. OnWake
 * records how the pieces look; the reset in OnEnabled and the tween targets in Play both come from
 * that record, so repeated plays do not drift. Play schedules Finish, which returns the copy to
 * its pool or destroys it, and OnDisabled cancels both the tweens and that call.
 */
#include "game/balls/FxBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/PoolManager.h"

#include <cassert>

engine::GameObject& FxBurst::Spawn(const engine::Template& fx) {
    Orrery::Pattern::PoolManager* pools = Orrery::Pattern::PoolManager::Instance();
    if (!pools) {
        return fx.Instantiate();
    }
    const std::string& name = fx.GetName();
    // The template's name is the pool's key, so templates with the same name share the pool made
    // from the first one.
    if (!pools->PoolExists(name)) {
        pools->CreatePool(name, fx, 0);
    }
    engine::GameObject& copy = *pools->GetInstance(name);
    FxBurst* burst = copy.GetComponent<FxBurst>();
    assert(burst && "FxBurst::Spawn pools effects whose template root carries an FxBurst");
    // Written at every hand-out, when a reused copy has already started playing; Finish reads them
    // only once the delay has run.
    burst->m_Pool = pools;
    burst->m_PoolName = name;
    return copy;
}

void FxBurst::OnWake() {
    engine::Transform& transform = GetTransform();
    m_Scale = transform.GetLocalScale();
    m_Rotation = transform.GetLocalRotation();
    for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
        const engine::Transform& piece = renderer->GetTransform();
        m_Pieces.push_back(
            {renderer, piece.GetLocalPosition(), piece.GetLocalScale(), renderer->GetColor()});
    }
}

// A copy handed out again looks as the template made it, draws over what existed before it,
// as a fresh copy would, and plays at once.
void FxBurst::OnEnabled() {
    if (!m_Played) {
        return; // a fresh copy plays at its first frame
    }
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(m_Scale);
    transform.SetLocalRotation(m_Rotation);
    for (const Piece& piece : m_Pieces) {
        if (engine::Renderer* renderer = piece.renderer.Get()) {
            renderer->GetTransform().SetLocalPosition(piece.position);
            renderer->GetTransform().SetLocalScale(piece.scale);
            renderer->SetColor(piece.color);
            renderer->DrawAsNew();
        }
    }
    Play();
}

void FxBurst::OnFirstFrame() {
    if (!m_Played) {
        Play();
    }
}

// Taken back early (its pool freed, its object switched off): it stops where it is.
void FxBurst::OnDisabled() {
    StopTweens();
    if (m_Finish != 0) {
        CancelInvoke(m_Finish);
        m_Finish = 0;
    }
}

void FxBurst::Play() {
    m_Played = true;
    for (const Piece& piece : m_Pieces) {
        if (engine::Renderer* renderer = piece.renderer.Get()) {
            engine::tween::Scale(renderer->GetTransform(), piece.scale * m_EndScale, m_Duration)
                .SetEase(engine::Ease::OutSine);
            engine::tween::Fade(*renderer, 0.0f, m_Duration).SetEase(engine::Ease::InSine);
            // A renderer on the root itself is not moved, since the caller places the root. With a
            // spread of 3, a piece at x 0.5 ends at 1.5, while z is kept.
            if (m_EndSpread != 1.0f && &renderer->GetTransform() != &GetTransform()) {
                const engine::Vec3 to{piece.position.x * m_EndSpread,
                                      piece.position.y * m_EndSpread, piece.position.z};
                engine::tween::MoveLocal(renderer->GetTransform(), to, m_Duration)
                    .SetEase(engine::Ease::OutSine);
            }
        }
    }
    m_Finish = Invoke(m_Duration, [this] { Finish(); });
}

void FxBurst::Finish() {
    // Cleared first: going back to the pool switches the copy off, and OnDisabled would otherwise
    // cancel the call that is now running.
    m_Finish = 0;
    if (Orrery::Pattern::PoolManager* pools = m_Pool.Get()) {
        pools->FreeInstance(m_PoolName, GetGameObject());
    } else {
        engine::Destroy(GetGameObject());
    }
}

void FxBurst::StopTweens() {
    for (const Piece& piece : m_Pieces) {
        if (engine::Renderer* renderer = piece.renderer.Get()) {
            // The scale and move tweens belong to the transform and the fade to the renderer, so
            // each target is killed separately.
            engine::tween::Kill(renderer->GetTransform());
            engine::tween::Kill(*renderer);
        }
    }
}
