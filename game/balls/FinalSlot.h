#pragma once

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
class Collider3D;
class GameObject;
class Renderer;
class TextRenderer;
} // namespace engine

class Ball;
class CoinFlight;
class PlayReport;
class SoundManager;

// A scoring slot with a coin value: it counts the balls that enter its 3D box trigger (each
// once), reports them to the game controller and flies a coin icon from itself to the HUD's
// coin counter for each (it adds no coins itself). It is not a Bucket. The level builder can lay
// out a row of them; the standard level ends in the final bucket instead.
class FinalSlot : public engine::Behaviour {
public:
    // The newest balls that stay visible; older ones are hidden.
    static constexpr int c_NbBallVisible = 20;

    // Balls received, oldest first; also the guard against counting a ball twice.
    std::vector<engine::Handle<Ball>> m_BallInsideList;
    engine::Handle<PlayReport> m_PlayReport;
    engine::Handle<SoundManager> m_SoundManager;
    engine::Handle<CoinFlight> m_CoinFlight;
    // The body of the slot, scaled to its size.
    engine::Handle<engine::GameObject> m_N1;
    engine::Handle<engine::TextRenderer> m_TextAddScore;
    int m_AddScore = 0;
    engine::Template m_FxBallCollected;
    engine::Vec3 m_Size;
    // The background, whose own material colour encodes the value.
    engine::Handle<engine::Renderer> m_FondRenderer;
    // The background's colour by coin value (value / 100 along the gradient).
    engine::Gradient m_FondColor;
    engine::Sprite m_SpriteCoin;

    int NbBallInside() const { return m_NbBallInside; }

    // Size (world units) and coin value of the slot; also fits the slot's 3D box trigger.
    void Init(engine::Vec3 _Size, int _AddScore);
    void ReceiveBall(Ball& _Ball);

protected:
    void OnWake() override;
    void OnTriggerEntered3D(engine::Collider3D& other) override;

private:
    // Sends one coin icon from the slot to the HUD's coin text (nothing without a HUD).
    void FlyCoin();

    int m_NbBallInside = 0;
};
