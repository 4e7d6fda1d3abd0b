#pragma once

#include "engine/core/Template.h"
#include "game/balls/Bucket.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TextRenderer;
} // namespace engine

class Ball;
class BucketCup;
class PlayReport;
class SoundManager;

// The bucket at the top of each step. As the receiving bucket it counts each arriving ball
// once, adds its value to its total, reports the count to the game controller and gives the
// ball straight back to the pool; as the controlled bucket it is moved, tipped and poured, one
// fresh ball per unit of its total (the player control drives that).
//
// The level builder makes it from its template and calls Init once. Scene nodes are the
// template's own objects.
class BallBucket : public Bucket {
public:
    // Depth of the dip when a ball is taken, and how long it takes to spring back.
    static constexpr float c_DipDepth = 0.25f;
    static constexpr float c_DipDuration = 0.2f;
    // How far and how fast the bucket slides to its pouring position when its step begins.
    static constexpr float c_MoveDownDistance = 12.0f;
    // Thickness of the cup's walls in world units, whatever the bucket's size.
    static constexpr float c_WallThickness = 0.3f;
    // How far under the rim a catch's burst shows: just inside the mouth, where the ball drops.
    static constexpr float c_FxDepth = 0.3f;
    // The counter's pop on a catch: it swells by this much and settles back.
    static constexpr float c_CounterPopScale = 1.3f;
    static constexpr float c_CounterPopDuration = 0.2f;

    engine::Handle<engine::Rigidbody2D> m_Rigidbody;
    // Every ball taken, oldest first: a record (they went back to the pool when taken).
    std::vector<engine::Handle<Ball>> m_BallInsideList;
    engine::Handle<PlayReport> m_PlayReport;
    // The visible body, which dips when a ball is taken.
    engine::Handle<engine::GameObject> m_N1;
    // The part that tilts to pour.
    engine::Handle<engine::GameObject> m_N2;
    // Sized by Init to the bucket's width and height.
    engine::Handle<engine::GameObject> m_N3;
    // The cup's left, right and bottom walls under m_N3 (unit boxes on the cup's edges): Init
    // keeps them c_WallThickness thick.
    std::array<engine::Handle<engine::GameObject>, 3> m_Walls;
    // Where a poured ball starts its exit slide, and where the slide ends.
    engine::Handle<engine::GameObject> m_PositionBallOut1;
    engine::Handle<engine::GameObject> m_PositionBallOut2;
    // Switched off together when the bucket pours; the counting trigger is one of them.
    std::vector<engine::Handle<engine::Collider2D>> m_ColliderList;
    // The aiming line, counter-rotated while the bucket tilts so that it points down.
    engine::Handle<engine::GameObject> m_LigneViseur;
    engine::Handle<engine::SpriteRenderer> m_SpriteLigneViseur;
    engine::Handle<engine::TextRenderer> m_TextNbrBalls;
    // The cup's picture and its pile; Init sizes it.
    engine::Handle<BucketCup> m_Cup;
    engine::Template m_FxBallCollected;
    engine::Handle<SoundManager> m_SoundManager;

    // Balls taken minus balls poured out.
    int NbBallInside() const { return m_NbBallInside; }
    void NbBallInside(int value) { m_NbBallInside = value; }
    // Takes balls and reports them to the game controller: the first bucket after the build
    // (level builder), then the receiving bucket of each step (game controller).
    bool IsReceiving() const { return m_IsReceiving; }
    void SetReceiving(bool _IsReceiving) { m_IsReceiving = _IsReceiving; }
    // Takes balls without reporting them (extra balls granted by a rewarded video; player
    // control).
    bool IsReceivingExtraBalls() const { return m_IsReceivingExtraBalls; }
    void SetReceivingExtraBalls(bool _IsReceivingExtraBalls) {
        m_IsReceivingExtraBalls = _IsReceivingExtraBalls;
    }

    // Sizes the bucket (world units): width and height of the cup under m_N3.
    void Init(float m_Largeur, float m_HauteurBucket);
    void ReceiveBall(Ball& _Ball) override;
    // Pours one ball: the total goes down by one and the new ball slides out of the spout.
    void RemoveBall(Ball& _Ball);
    // Sweeps the (kinematic) body to x at the next physics step.
    void MoveMeTo(float m_PosX);
    // Tips the bucket to `m_RotZ` degrees about z over `m_Timing` seconds, sine-out; the
    // counter moves onto the tipped cup's body, out of the stream's way.
    void InclineMe(float m_RotZ, float m_Timing);
    void ShowLigneViseur();
    // Fades the aiming line out over 1 s.
    void HideLigneViseur();
    void DisableAllColliders();
    void ActiveAllColliders();
    // Slides the bucket 12 units down over 1 s, after 0.5 s.
    void MoveMeDown();
    void UpdateTextNbrBalls(std::int64_t _NbrToShow);
    // Pins the balls this bucket still holds to it (kinematic, trail hidden), and lets them go.
    void FreezeAllBallsInside();
    void UnfreezeAllBallsInside();
    // A uniform scale of 1 + 0.01 per ball taken.
    void UpdateMesh();

protected:
    void OnWake() override;

private:
    bool IsHolding(const Ball& ball) const;
    void PopCounter();

    bool m_IsReceiving = false;
    bool m_IsReceivingExtraBalls = false;
    int m_NbBallInside = 0;
};
