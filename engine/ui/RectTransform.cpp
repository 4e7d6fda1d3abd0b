/*
 * Works out an object's rect in canvas units, and the map from its layout coordinates to the
 * canvas, by climbing the hierarchy: Place asks ParentPlacement for the nearest ancestor's
 * placement, Layout sets the rect within it, and LocalTransform adds scale and rotation. While a
 * canvas still lists the object, Place reads the kept node instead and the climb ends there. The
 * conversions to and from screen pixels build on Place and the canvas's scale factor.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cassert>

namespace engine {

namespace {

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

RectTransform& RectTransform::Create(std::string name, Transform& parent) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    return object.AddComponent<RectTransform>();
}

void RectTransform::FillParent() {
    // The fields are written directly, so one report at the end covers all four, and it is made
    // even when nothing differs.
    m_AnchorMin = {0.0f, 0.0f};
    m_AnchorMax = {1.0f, 1.0f};
    m_AnchoredPosition = {};
    m_SizeDelta = {};
    MarkValueChanged();
}

void RectTransform::FitToScreenRect(PixelRect pixels) {
    const Canvas* canvas = GetCanvas();
    assert(canvas && "FitToScreenRect needs the object under a Canvas: parent it first");
    const UIRect parent = ParentPlacement(GetGameObject()).rect;
    assert(parent.width > 0.0f && parent.height > 0.0f &&
           "FitToScreenRect needs a parent with a non-empty rect: size the parent first");
    const float scale = canvas->GetScaleFactor();
    // Pixels become canvas units, then offsets from the parent's corner, then fractions of its
    // size. At scale 2, pixels 300 to 700 are units 150 to 350; in a parent starting at 100 and
    // 400 wide, that gives anchors 0.125 and 0.625.
    const Vec2 min = Vec2{pixels.x, pixels.y} * (1.0f / scale) - parent.Min();
    const Vec2 max =
        Vec2{pixels.x + pixels.width, pixels.y + pixels.height} * (1.0f / scale) - parent.Min();
    m_AnchorMin = {min.x / parent.width, min.y / parent.height};
    m_AnchorMax = {max.x / parent.width, max.y / parent.height};
    m_AnchoredPosition = {};
    m_SizeDelta = {};
    MarkValueChanged();
}

Canvas* RectTransform::GetCanvas() const {
    // The handle may be out of date once the object has moved, so it counts only while that canvas
    // still lists this very component.
    if (Canvas* canvas = m_ListedBy.Get(); canvas && canvas->FindKept(*this)) {
        return canvas;
    }
    return GetGameObject().GetComponentInParent<Canvas>();
}

UIRect RectTransform::GetRect() const {
    return Place().rect;
}

PixelRect RectTransform::GetScreenRect() const {
    const Canvas* canvas = GetCanvas();
    assert(canvas && "GetScreenRect needs the object under a Canvas: parent it first");
    const float scale = canvas->GetScaleFactor();
    const UIRect rect = GetRect();
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

UIRect RectTransform::Layout(const UIRect& parentRect) const {
    const Vec2 anchorMin = parentRect.PointAt(m_AnchorMin);
    const Vec2 anchorMax = parentRect.PointAt(m_AnchorMax);
    const Vec2 span = anchorMax - anchorMin;
    const Vec2 size = span + m_SizeDelta;
    // In a parent from 0 to 1000 with anchors 0.25 and 0.75, a size delta of -100 makes the width
    // 500 - 100 = 400. With a centred pivot and position 10, the pivot lands at 250 + 250 + 10 =
    // 510 and the rect runs from 310 to 710. The size is not clamped, so a delta below minus the
    // span turns it negative.
    const Vec2 pivot = anchorMin + Times(span, m_Pivot) + m_AnchoredPosition;
    const Vec2 min = pivot - Times(size, m_Pivot);
    return {min.x, min.y, size.x, size.y};
}

Affine2 RectTransform::LocalTransform(const UIRect& rect, float extraScale) const {
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.GetLocalScale();
    // Without rotation the angle is exactly 0, with no conversion to Euler angles, so the test
    // below can return a plain identity.
    const float degrees =
        transform.GetLocalRotation() == Quat::Identity() ? 0.0f : transform.GetLocalEulerAngles().z;
    if (degrees == 0.0f && scale.x == 1.0f && scale.y == 1.0f && extraScale == 1.0f) {
        return {};
    }
    return Affine2::AboutPivot(rect.PointAt(m_Pivot), {scale.x * extraScale, scale.y * extraScale},
                               degrees);
}

RectTransform::Placement RectTransform::Place() const {
    if (const Canvas* canvas = m_ListedBy.Get()) {
        if (const Canvas::Node* node = canvas->FindKept(*this)) {
            // The map without press feedback is the one that matches the climb below, which passes
            // an extra scale of 1.
            return {node->rect, node->hitToCanvas};
        }
    }
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        return {canvas->GetRect(), {}};
    }
    const Placement parent = ParentPlacement(GetGameObject());
    const UIRect rect = Layout(parent.rect);
    // The object's own scale and rotation apply first, in layout coordinates, and the parent's map
    // then carries the result on to the canvas.
    return {rect, parent.toCanvas * LocalTransform(rect, 1.0f)};
}

RectTransform::Placement RectTransform::ParentPlacement(const GameObject& object) {
    for (const Transform* t = object.GetTransform().GetParent(); t; t = t->GetParent()) {
        const GameObject& ancestor = t->GetGameObject();
        // Tested before the RectTransform, because on the canvas object the canvas's rect counts,
        // whatever its RectTransform says.
        if (const Canvas* canvas = ancestor.GetComponent<Canvas>()) {
            return {canvas->GetRect(), {}};
        }
        if (const RectTransform* rect = ancestor.GetComponent<RectTransform>()) {
            return rect->Place();
        }
    }
    return {};
}

bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
    const Canvas* canvas = rect.GetCanvas();
    assert(canvas && "ScreenPointToLocalPoint needs the object under a Canvas: parent it first");
    const RectTransform::Placement placement = rect.Place();
    const std::optional<Affine2> fromCanvas = placement.toCanvas.Inverse();
    // A scale of zero has no inverse; `local` is then left untouched.
    if (!fromCanvas) {
        return false;
    }
    local = fromCanvas->Apply(canvas->ScreenToCanvasPoint(screen)) -
            placement.rect.PointAt(rect.GetPivot());
    return true;
}

Vec2 LocalPointToScreenPoint(const RectTransform& rect, Vec2 local) {
    const Canvas* canvas = rect.GetCanvas();
    assert(canvas && "LocalPointToScreenPoint needs the object under a Canvas: parent it first");
    const RectTransform::Placement placement = rect.Place();
    return canvas->CanvasToScreenPoint(
        placement.toCanvas.Apply(placement.rect.PointAt(rect.GetPivot()) + local));
}

} // namespace engine
