#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UIRect.h"

#include <cstdint>
#include <string>

namespace engine {

class Canvas;

// Where a UI object sits in its parent's rect, in reference units. Every UI object has one.
//
// The parent rect is the rect of the nearest ancestor with a RectTransform, the canvas for
// objects right below it (objects without one in between take their parent's rect). Anchors
// are fractions (0..1) of the parent rect: equal anchors pin the object to a point, different
// ones stretch it with the parent. The rect's size is the anchors' span plus the size delta;
// the anchored position is the pivot's offset from the point between the anchors that the
// pivot names (the anchors' centre for a centred pivot). The pivot is a fraction of the
// object's own rect. On the canvas object itself the rect is the canvas's. A new one is
// 100 × 100 units, pinned and pivoted at its centre, at the centre of its parent.
//
// The Transform's local scale and z rotation turn the object about its pivot when it is drawn
// and hit, and carry over to its children; the Transform's position is not used by the UI.
class RectTransform : public Behaviour {
public:
    // A new active UI object with a RectTransform, a child of `parent` (a canvas object or a
    // UI object) and in its scene.
    static RectTransform& Create(std::string name, Transform& parent);

    Vec2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 anchor) { SetDrawn(m_AnchorMin, anchor); }
    Vec2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 anchor) { SetDrawn(m_AnchorMax, anchor); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SetDrawn(m_AnchorMin, min);
        SetDrawn(m_AnchorMax, max);
    }
    Vec2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot) { SetDrawn(m_Pivot, pivot); }
    Vec2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { SetDrawn(m_AnchoredPosition, position); }
    Vec2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 size) { SetDrawn(m_SizeDelta, size); }
    // Stretches the object over its whole parent rect (anchors 0..1, no offsets).
    void FillParent();
    // Sets the anchors so that the object covers `pixels` (screen pixels, origin bottom left),
    // e.g. the screen's safe area, with no offsets. The parent must be on a canvas and have a
    // non-empty rect; ancestors' scales are not taken into account.
    void FitToScreenRect(PixelRect pixels);

    // The canvas above this object, or null.
    Canvas* GetCanvas() const;
    // The layout rect in canvas units, before any Transform scale or rotation. With no canvas
    // above, the parent rect is empty.
    UIRect GetRect() const;
    // The layout rect in screen pixels. Only under a canvas.
    PixelRect GetScreenRect() const;

private:
    friend class Canvas;
    friend bool ScreenPointToLocalPoint(const RectTransform&, Vec2, Vec2&);
    friend Vec2 LocalPointToScreenPoint(const RectTransform&, Vec2);

    struct Placement {
        UIRect rect;
        Affine2 toCanvas;
    };
    // This object's rect within `parentRect`, and the scale (the Transform's, times
    // `extraScale`) and rotation about its pivot within that rect.
    UIRect Layout(const UIRect& parentRect) const;
    Affine2 LocalTransform(const UIRect& rect, float extraScale) const;
    Placement Place() const;
    static Placement ParentPlacement(const GameObject& object);

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100.0f, 100.0f};
    // The canvas that last listed this object among its nodes, and where: while it still lists
    // it there, Place and GetCanvas read the canvas's kept layout instead of looking up the
    // components of every ancestor.
    mutable Handle<Canvas> m_ListedBy;
    mutable std::uint32_t m_ListedAt = 0;
};

// A screen point (pixels, origin bottom left) in `rect`'s own frame: reference units from its
// pivot, its and its ancestors' scales and rotations undone. False when the object is scaled
// to nothing. Only under a canvas.
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local);
// The other way: a point of `rect`'s own frame to screen pixels.
Vec2 LocalPointToScreenPoint(const RectTransform& rect, Vec2 local);

} // namespace engine
