/*
 * A wall of segments that sags as balls land on it and bursts at a set count. Init must run first:
 * it sets the goal that ReceiveBall divides by and creates the segments. Each ball entering the
 * trigger retargets a tween of m_Charge, whose updates move the segments along m_CurveWall and
 * then turn and stretch them to stay joined. Reaching the goal stops the tween and sends the
 * segments flying.
 */
#include "game/obstacles/BreakableWall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/obstacles/BreakableWallPart.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace {

constexpr float c_ChargeDuration = 0.5f;
// Share of the wall's width that a curve value of 1 moves a segment at full charge: 0.8 for a wall
// 4 wide.
constexpr float c_AmplitudeRatio = 0.2f;
// The counting box: a band this high above the wall, this deep across the ball plane.
constexpr float c_BoxHeight = 3.0f;
constexpr float c_BoxDepth = 2.0f;

} // namespace

void BreakableWall::Init(int _Goal, float _Largeur, float _Hauteur) {
    m_Goal = _Goal;
    m_Largeur = _Largeur;
    m_Hauteur = _Hauteur;
    if (engine::TextRenderer* text = m_TextGoal.Get()) {
        text->SetText(std::to_string(_Goal));
    }
    // Rounded down, so segments are at least one unit wide: a width of 5.6 gives 5 segments of
    // 1.12. A width below 1 gives none, and the max below keeps a negative count from becoming a
    // huge size.
    m_NbrPart = static_cast<int>(std::floor(_Largeur));
    m_AmplitudeYMax = c_AmplitudeRatio * _Largeur;
    m_WallPartList.assign(static_cast<std::size_t>(std::max(m_NbrPart, 0)), {});

    if (engine::BoxCollider3D* box = m_BoxCollider.Get()) {
        box->SetSize({_Largeur, c_BoxHeight, c_BoxDepth});
        // Raised by half its height, so that the box's lower face lies on the wall's line.
        box->SetCenter({0.0f, c_BoxHeight / 2.0f, 0.0f});
    }

    engine::GameObject* model = m_WallPartObject.Get();
    assert(model && m_WallPartTemplate &&
           "BreakableWall needs m_WallPartObject and the m_WallPartTemplate it was built from");
    model->SetActive(false);
    engine::Transform* parent = model->GetTransform().GetParent();
    const engine::Vec3 origin = GetTransform().GetPosition();
    const int last = m_NbrPart - 1;
    for (int i = 0; i < m_NbrPart; ++i) {
        // Copies made from the recipe come out shown and unturned, unlike the hidden model.
        engine::GameObject& copy = m_WallPartTemplate.Instantiate(parent);
        // Places the segment's left end: a wall 4 wide centred on x = 0 gets segments at -2, -1, 0
        // and 1. UpdateWallPartSizeDirection then stretches each one to its right neighbour.
        copy.GetTransform().SetPosition(
            {origin.x - _Largeur / 2.0f +
                 static_cast<float>(i) * _Largeur / static_cast<float>(m_NbrPart),
             origin.y, origin.z});
        BreakableWallPart* part = copy.GetComponent<BreakableWallPart>();
        assert(part && "the segment template carries a BreakableWallPart");
        if (i == 0) {
            if (engine::GameObject* cap = part->m_BorderLeft.Get()) {
                cap->SetActive(false);
            }
        } else if (i == last) {
            if (engine::GameObject* cap = part->m_BorderRight.Get()) {
                cap->SetActive(false);
            }
        }
        m_WallPartList[static_cast<std::size_t>(i)] = part;
    }
    UpdateWallPartSizeDirection();
}

// Every entry counts, so a ball that comes in twice adds two. With a goal of 10, the third entry
// moves the charge towards 0.3.
void BreakableWall::ReceiveBall() {
    ++m_NbrBallsOnIt;
    UpdateCharge(static_cast<float>(m_NbrBallsOnIt) / static_cast<float>(m_Goal));
    if (m_NbrBallsOnIt >= m_Goal) {
        Explose();
    }
}

// Spans each segment from its own position to the next one's, and the last to the wall's right
// end, which stays at the wall's height. A joint 1 to the right and 1 down gives an angle of -45
// degrees and a length of about 1.41.
void BreakableWall::UpdateWallPartSizeDirection() {
    const engine::Vec3 origin = GetTransform().GetPosition();
    const engine::Vec3 end{origin.x + m_Largeur / 2.0f, origin.y, origin.z};
    for (std::size_t i = 0; i < m_WallPartList.size(); ++i) {
        BreakableWallPart* part = m_WallPartList[i].Get();
        if (!part) {
            continue;
        }
        BreakableWallPart* next =
            i + 1 < m_WallPartList.size() ? m_WallPartList[i + 1].Get() : nullptr;
        const engine::Vec3 joint = next ? next->GetTransform().GetPosition() : end;
        engine::Transform& transform = part->GetTransform();
        const engine::Vec3 d = joint - transform.GetPosition();
        transform.SetEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * engine::c_RadToDeg});
        transform.SetLocalScale({d.Length(), m_Hauteur, 1.0f});
    }
}

void BreakableWall::UpdateCharge(float _ChargeGoal) {
    if (m_IsExplosed) {
        return;
    }
    // The new tween starts from the charge reached so far, so balls in quick succession deepen the
    // sag without a jump.
    m_ChargeTween.Kill();
    m_ChargeTween = engine::tween::Float(*this, m_Charge, _ChargeGoal, c_ChargeDuration,
                                         [this](float charge) { m_Charge = charge; })
                        .SetEase(engine::Ease::OutSine)
                        .OnUpdate([this] { UpdateWallDeformation(); });
}

void BreakableWall::UpdateWallDeformation() {
    for (const engine::Handle<BreakableWallPart>& handle : m_WallPartList) {
        BreakableWallPart* part = handle.Get();
        if (!part) {
            continue;
        }
        engine::Transform& transform = part->GetTransform();
        const engine::Vec3 local = transform.GetLocalPosition();
        // Place across the wall from 0 to 1: for a width of 4, a local x of -1 gives 0.25. This
        // counts on local x being 0 at the wall's centre.
        const float t = (local.x + m_Largeur / 2.0f) / m_Largeur;
        const float y = m_CurveWall.Evaluate(t) * m_AmplitudeYMax * m_Charge;
        transform.SetLocalPosition({local.x, y, local.z});
        // Only ever falls, so the text follows the lowest segment down and does not rise again.
        m_HauteurMin = std::min(m_HauteurMin, y);
    }
    // Runs after the loop because each segment is aimed at its neighbour's new position.
    UpdateWallPartSizeDirection();
    UpdateTextGoal();
}

void BreakableWall::UpdateTextGoal() {
    if (engine::TextRenderer* text = m_TextGoal.Get()) {
        engine::Transform& transform = text->GetTransform();
        const engine::Vec3 local = transform.GetLocalPosition();
        transform.SetLocalPosition({local.x, m_HauteurMin, local.z});
    }
}

void BreakableWall::Explose() {
    if (m_IsExplosed) {
        return;
    }
    m_IsExplosed = true;
    // A tween still running would go on setting segment positions while the pieces fly.
    m_ChargeTween.Kill();
    // Each piece flies by the curve at its place across the wall, as the sag reads it. (Read at
    // the piece's world x, only a wall at the level's centre would fling its pieces: one off
    // centre would read the curve past its ends, and its pieces would shrink where they are.)
    for (const engine::Handle<BreakableWallPart>& handle : m_WallPartList) {
        if (BreakableWallPart* part = handle.Get()) {
            const float x = part->GetTransform().GetLocalPosition().x;
            part->Explose(-m_CurveWall.Evaluate((x + m_Largeur / 2.0f) / m_Largeur));
        }
    }
    if (engine::TextRenderer* text = m_TextGoal.Get()) {
        text->GetGameObject().SetActive(false);
    }
}

void BreakableWall::OnTriggerEntered3D(engine::Collider3D& other) {
    if (other.GetGameObject().CompareTag("Ball")) {
        ReceiveBall();
    }
}
