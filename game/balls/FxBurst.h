#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Renderer;
class Template;
} // namespace engine

namespace Orrery::Pattern {
class PoolManager;
}

// Plays an effect once: every renderer below its object grows to `m_EndScale` times its
// scale, moves out to `m_EndSpread` times its place and fades out over `m_Duration` seconds. Then a
// copy handed out by Spawn goes back to the scene's pool, switched off, and any other copy is
// destroyed.
class FxBurst : public engine::Behaviour {
public:
    float m_Duration = 0.4f;
    float m_EndScale = 2.0f;
    // 1 keeps the pieces in place; more flies them out from the effect's centre.
    float m_EndSpread = 1.0f;

    // A copy of `fx`, whose root carries an FxBurst, for a catch or a hit: from the scene's
    // PoolManager when there is one (its pool for the template's name is made on first use),
    // else built afresh. It is active, unscaled and unturned, with its pieces' scale and colour
    // as the template made them; the caller places it. A fresh copy starts playing at its
    // first frame, one handed out again at once: the same frame for a copy asked for in a
    // physics step (a trigger callback), where the catches and hits happen.
    static engine::GameObject& Spawn(const engine::Template& fx);

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

private:
    // A renderer of the copy and its place, scale and colour as the template made them.
    struct Piece {
        engine::Handle<engine::Renderer> renderer;
        engine::Vec3 position;
        engine::Vec3 scale;
        engine::Color color;
    };

    void Play();
    void Finish();
    void StopTweens();

    std::vector<Piece> m_Pieces;
    engine::Vec3 m_Scale;
    engine::Quat m_Rotation;
    bool m_Played = false;
    engine::CallId m_Finish = 0;
    // The pool it goes back to and the name it has there; empty when it was not pooled.
    engine::Handle<Orrery::Pattern::PoolManager> m_Pool;
    std::string m_PoolName;
};
