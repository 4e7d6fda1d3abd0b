#include "game/balls/BucketCounterPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BucketCup.h"

#include <algorithm>
#include <cmath>

namespace {

// The digits' reach above and below the centre of a line of the bold face, in line heights:
// a counter's ink, not its line box (which leaves room for accents and descenders).
struct Ink {
    float above = 0.0f;
    float below = 0.0f;
};

Ink MeasureInk() {
    engine::TextStyle style;
    style.height = 1.0f;
    style.align = engine::TextAlign::Center;
    style.verticalAlign = engine::TextVerticalAlign::Middle;
    engine::TextLayout layout;
    engine::Font::Bold().Layout("0123456789/", style, layout);
    Ink ink{-1.0f, -1.0f};
    for (const engine::TextQuad& quad : layout.quads) {
        ink.above = std::max(ink.above, quad.max.y);
        ink.below = std::max(ink.below, -quad.min.y);
    }
    return ink.above < 0.0f ? Ink{0.5f, 0.5f} : ink;
}

const Ink& DigitsInk() {
    static const Ink ink = MeasureInk();
    return ink;
}

engine::Vec3 Unit(engine::Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? v * (1.0f / length) : engine::Vec3{0.0f, 1.0f, 0.0f};
}

} // namespace

float BucketCounterPlace::InkAbove() {
    return DigitsInk().above;
}

float BucketCounterPlace::InkBelow() {
    return DigitsInk().below;
}

void BucketCounterPlace::OnLateUpdate() {
    const BucketCup* cup = m_Cup.Get();
    engine::TextRenderer* text = m_Text.Get();
    engine::Transform* parent = GetTransform().GetParent();
    if (!cup || !text || !parent) {
        return;
    }
    const engine::Transform& cupTransform = cup->GetTransform();
    const engine::Vec3 rim = cupTransform.GetPosition();
    const engine::Vec3 up = Unit(cupTransform.TransformDirection({0.0f, 1.0f, 0.0f}));
    // The counter's drawn size in world units, its pop left out.
    const float scale = std::abs(GetTransform().GetLossyScale().y);
    const float line = text->GetStyle().height * scale;
    const float halfWidth = 0.5f * text->GetSize().x * scale;
    // Outline and shadow reach past the digits.
    const float outline = 0.1f * line;

    // Upright: over the heap.
    const float overHeap = BucketCup::c_MoundHeight + c_Clearance + outline + InkBelow() * line;
    const float highest = c_RoomAbove - outline - InkAbove() * line;
    const float overRim = c_UprightLowest;
    const engine::Vec3 over{rim.x, rim.y + std::max(overRim, std::min(overHeap, highest)), rim.z};
    // On its side: under the lower wall, beside the mouth on the body's side so that its edge
    // stays clear of the stream.
    const float tipped = std::clamp(std::abs(up.x), 0.0f, 1.0f);
    const float bodySide = up.x > 0.0f ? -1.0f : 1.0f;
    const float depth = cup->GetDepth();
    const float lowest = 0.5f * cup->GetWidth() + BucketCup::c_RimOverhang;
    const engine::Vec3 under{rim.x + bodySide * std::max(0.5f * depth, halfWidth + c_Clearance),
                             rim.y - lowest - c_Clearance - outline - InkAbove() * line, rim.z};
    engine::Vec3 place = over + (under - over) * tipped;
    place = parent->InverseTransformPoint(place);
    place.z = GetTransform().GetLocalPosition().z;
    GetTransform().SetLocalPosition(place);
}
