#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class BoxCollider3D;
class GameObject;
class TextRenderer;
} // namespace engine

class BreakableWallPart;

// A floor across part of a step that holds the balls landing on it and shows its goal. Each
// ball that enters the counting box above it adds charge; the wall sags under the charge along
// m_CurveWall, the goal number riding at the lowest point, and when as many balls as the goal
// have landed it bursts: its segments fly apart and fade, and the balls fall on.
//
// The builder instantiates the template at the wall's centre and calls Init once. It counts
// with a 3D box trigger, so every entry counts, also a ball that bounces out and back in.
class BreakableWall : public engine::Behaviour {
public:
    // The segment template, a child of the wall: hidden by Init and cloned.
    engine::Handle<engine::GameObject> m_WallPartObject;
    // The recipe m_WallPartObject was built from: Init makes the segments with it, under the
    // template's parent (objects are copied through their recipes).
    engine::Template m_WallPartTemplate;
    float m_Largeur = 0.0f;
    // Segment thickness (each segment's y scale).
    float m_Hauteur = 0.0f;
    // floor(m_Largeur) segments, left to right.
    int m_NbrPart = 0;
    std::vector<engine::Handle<BreakableWallPart>> m_WallPartList;
    // 0 at first; animated towards balls / goal.
    float m_Charge = 0.0f;
    // Sag scale: 0.2 x m_Largeur.
    float m_AmplitudeYMax = 0.0f;
    // Sag profile over the wall: 0 left end, 1 right end.
    engine::AnimationCurve m_CurveWall;
    bool m_IsExplosed = false;
    // Lowest segment offset reached so far; never rises.
    float m_HauteurMin = 0.0f;
    int m_NbrBallsOnIt = 0;
    int m_Goal = 0;
    engine::Handle<engine::TextRenderer> m_TextGoal;
    // The counting box, 3 high above the wall; sized by Init.
    engine::Handle<engine::BoxCollider3D> m_BoxCollider;

    // Goal, width and segment thickness; builds the segments at the wall's position.
    void Init(int _Goal, float _Largeur, float _Hauteur);
    // One ball entered: charge towards entries / goal; bursts at the goal.
    void ReceiveBall();
    // Joins the segments into a chain from the wall's left end to its right end.
    void UpdateWallPartSizeDirection();
    // Animates m_Charge to `_ChargeGoal` over 0.5 s, sine-out, deforming the wall at each step;
    // nothing once burst.
    void UpdateCharge(float _ChargeGoal);
    void UpdateWallDeformation();
    // The goal text at the lowest point reached.
    void UpdateTextGoal();
    void Explose();

protected:
    void OnTriggerEntered3D(engine::Collider3D& other) override;

private:
    engine::Tween m_ChargeTween;
};
