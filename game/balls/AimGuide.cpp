/*
 * The late update measures how far the spout is above the nearest pattern line under it, stretches
 * the guide sprite over that drop and puts the mark at its end. Lengths are found in world units
 * and divided by the object's scale before they reach the sprites.
 */
#include "game/balls/AimGuide.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/LevelLayout.h"

#include <algorithm>

namespace {

// A line whose top is this close under the spout is the one the spout pours through, not
// the next.
constexpr float c_Clearance = 0.5f;

} // namespace

float AimGuide::LengthBelow(float _SpoutY) {
    const LevelLayout* level = LevelLayout::Instance();
    float best = -1.0f;
    if (level) {
        // With the spout at 10 and line tops at 9.8, 6 and 2, the drops are 0.2, 4 and 8: the
        // first is within the clearance, so 4 wins.
        for (const PatternLine& line : level->PatternLines()) {
            const float drop = _SpoutY - line.m_PosYMax;
            if (drop > c_Clearance && (best < 0.0f || drop < best)) {
                best = drop;
            }
        }
    }
    return best > 0.0f ? best : c_FallbackLength;
}

void AimGuide::OnLateUpdate() {
    const engine::Transform& transform = GetTransform();
    // The floor keeps the divisions below finite when the object is scaled to zero.
    const float scale = std::max(transform.GetLossyScale().y, 0.01f);
    const float length = LengthBelow(transform.GetPosition().y) / scale;
    engine::SpriteRenderer* line = m_Line.Get();
    if (line) {
        line->SetSize({c_Thickness / scale, length});
        line->GetTransform().SetLocalPosition({0.0f, -0.5f * length, 0.02f});
    }
    if (engine::SpriteRenderer* mark = m_Mark.Get()) {
        mark->SetSize({c_MarkSize / scale, c_MarkSize / scale});
        if (line) {
            engine::Color color = mark->GetColor();
            color.a = line->GetColor().a;
            mark->SetColor(color);
        }
        mark->GetTransform().SetLocalPosition({0.0f, -length, 0.01f});
    }
}
