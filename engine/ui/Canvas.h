#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
class Selectable;

// How a canvas turns reference units into screen pixels.
struct CanvasScaling {
    enum class Mode {
        // The whole reference resolution fits on the screen: the scale is the smaller of
        // width/reference width and height/reference height (the default).
        Fit,
        // Follows the screen width (match 0), its height (match 1), or a geometric blend.
        MatchWidthOrHeight,
    };
    Vec2 referenceResolution{1080.0f, 1920.0f};
    Mode mode = Mode::Fit;
    float match = 0.0f;
};

// The root of a screen-space UI: its widgets are the objects below it, laid out by their
// RectTransforms in reference units, drawn over the world each frame in hierarchy order
// (children after parents, children in order).
//
// Put it on a root object. The canvas covers the whole screen; its rect is the screen size
// divided by the scale factor, with the origin at the bottom left. Several canvases draw in
// ascending sorting order (ties: scene order), so the highest sorting order is on top and is
// hit first by the pointer.
//
// While enabled, a canvas draws through the RenderSystem's screen submitters, after the
// world; create the RenderSystem before the scenes whose canvases it should draw.
//
// What a canvas keeps from one frame to the next, so that a frame where little changed costs
// little (Draw, HitTest and RectTransform's queries bring it up to date first):
//   - its nodes: the active objects below it, flat in drawing order, each with its parent, its
//     RectTransform, Selectables, CanvasGroup and Graphics, found once. They are listed again
//     only when the shape of the hierarchy below changes (Transform::GetStructureRevision:
//     children or behaviours coming and going, active states, behaviours enabled or
//     disabled, objects destroyed or moved in or out).
//   - each node's layout: its rect, where it shows, the groups' state and the press-feedback
//     tint. Worked out again when a value below changed (Transform::GetHierarchyRevision: the
//     UI components' setters, tweens through them), when the screen changes, and while a
//     press feedback eases; subtrees where nothing changed are skipped. Hit tests and
//     RectTransform::GetRect and its kin read it.
//   - each graphic's triangles in screen pixels, built again only when what they are made
//     from changed: the graphic's own values (Transform::GetValueRevision of its object), its
//     rect, where it shows, or the tint and alpha handed down. Draw adds the kept pieces in
//     order, which gives exactly the list that building everything afresh would give.
// Every UI setter reports its change (Behaviour::SetDrawn), so nothing else needs telling.
class Canvas : public Behaviour {
public:
    // Enabled canvases are listed with the scene manager (SceneManager::GetEnabled<Canvas>).
    Canvas();

    const CanvasScaling& GetScaling() const { return m_Scaling; }
    // Also forgets everything kept: the next draw lists, lays out and builds it all afresh.
    void SetScaling(const CanvasScaling& scaling);
    // Pixels per reference unit on the current screen.
    float GetScaleFactor() const;
    // The whole screen, in canvas units.
    UIRect GetRect() const;

    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);

    // Screen pixels (origin bottom left) to canvas units and back.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const { return screen * (1.0f / GetScaleFactor()); }
    Vec2 CanvasToScreenPoint(Vec2 canvas) const { return canvas * GetScaleFactor(); }

    // Adds this canvas's widgets to `list` in Screen space, group alphas and press feedback
    // applied. Faded-out graphics (alpha 0) add nothing.
    void Draw(DrawList& list) const;
    // For tests and profiling: how many draws built some triangles anew, how many graphics'
    // triangles were built in all, and how many times the nodes were listed.
    unsigned GetRebuildCount() const { return m_RebuildCount; }
    unsigned GetGraphicRebuildCount() const { return m_GraphicRebuildCount; }
    unsigned GetCollectCount() const { return m_CollectCount; }

    // What the pointer hits on a canvas: the top-most graphic under it that takes raycasts (a
    // raycast target, enabled, active, and under no group that lets raycasts through), and the
    // selectable that hears it: the nearest active and enabled Button or Toggle on the
    // graphic's object or above it.
    struct Hit {
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;
        // The selectable's IsInteractable(), read from the kept nodes; false without one.
        bool interactable = false;
    };
    // The hit of this canvas under a screen point; empty if none. Press feedback is left out
    // of hit-testing, so that a button shrinking under a finger does not slip out from under
    // it.
    Hit HitTest(Vec2 screen) const;
    // HitTest's graphic, or null.
    Graphic* Raycast(Vec2 screen) const { return HitTest(screen).graphic; }

    // The active, enabled canvases of the loaded scenes, back to front.
    static std::vector<Canvas*> GetCanvases();
    // Every canvas's Draw, back to front.
    static void DrawAll(DrawList& list);
    // The top-most hit under a screen point across every canvas (front to back, the first
    // canvas hit wins). Reads the scene manager's list of enabled canvases, without a copy or
    // a scan of the scene.
    static Hit HitTestAll(Vec2 screen);
    // HitTestAll's graphic, or null.
    static Graphic* RaycastAll(Vec2 screen) { return HitTestAll(screen).graphic; }

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RectTransform;

    // One active object of the canvas (the canvas's own object first), in drawing order.
    struct Node {
        const GameObject* object = nullptr;
        // Its first RectTransform, Selectable and CanvasGroup, or null.
        const RectTransform* rectTransform = nullptr;
        const Selectable* selectable = nullptr;
        const CanvasGroup* group = nullptr;
        int parent = -1;             // index into m_Nodes; -1 for the canvas object
        std::uint32_t end = 0;       // one past its last descendant
        std::uint32_t firstKept = 0; // its graphics: m_Kept[firstKept, endKept)
        std::uint32_t endKept = 0;
        std::uint32_t firstSelectable = 0; // all its selectables: m_Selectables[first, end)
        std::uint32_t endSelectable = 0;
        // The layout, and the hierarchy revision it was worked out at.
        unsigned revision = 0;
        UIRect rect;         // its layout rect, in canvas units
        Affine2 hitToCanvas; // layout coordinates to the canvas, without press feedback
        Affine2 toCanvas;    // the same as drawn, with the press feedback's scale
        CanvasGroup::State groups;
        Color tint;         // press feedback of the selectables above it and on it
        bool moved = false; // its layout changed when it was last laid out
    };
    // One graphic's triangles of one texture, in screen pixels, within its Kept's arrays.
    struct Piece {
        TextureId texture = c_WhiteTexture;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    // One graphic and the triangles kept for it, with what they were built from.
    struct Kept {
        Graphic* graphic = nullptr;
        ObjectId id; // matches the graphic again when the nodes are listed anew
        std::uint32_t node = 0;
        bool built = false; // the fields below hold what the pieces show
        bool stale = true;  // to build again at the next draw
        bool shown = false; // drawn at all (enabled, and not faded out)
        unsigned valueRevision = 0;
        UIRect rect;
        Affine2 toScreen;
        Color tint;
        std::vector<Piece> pieces;
        std::vector<DrawVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    // What the kept layout was worked out for.
    struct LaidOutFor {
        unsigned structure = 0;
        unsigned hierarchy = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        float scaleFactor = 0.0f;
        bool easing = false; // a press feedback was still moving
    };

    // Lists, lays out and marks stale whatever changed since the last call.
    void Refresh() const;
    // `rect`'s node, up to date, if this canvas lists `rect`'s object and that object's first
    // RectTransform is `rect`; else null.
    const Node* FindKept(const RectTransform& rect) const;
    // Lists the nodes and their components afresh, keeping the triangles of the graphics that
    // are still there.
    void Collect() const;
    // Adds `object`'s node and those below it; `next` is where the search for their graphics'
    // kept triangles goes on in m_OldKept.
    void AddNode(const GameObject& object, int parent, std::size_t& next) const;
    // Works the layout out again where it may have changed (everywhere when `all`), and marks
    // the graphics whose triangles it changes.
    void LayOut(bool all) const;
    void PlaceNode(Node& node, const Node* parent) const;
    void CheckKept(const Node& node) const;
    void Build(Kept& kept) const;
    // Screen submitters draw in the order they were added: re-adding every canvas's, back to
    // front, makes that order the sorting order.
    static void Resubmit();
    void Unsubmit();

    CanvasScaling m_Scaling;
    int m_SortingOrder = 0;
    std::uint32_t m_Submitter = 0; // with the render system; 0: none

    mutable std::vector<Node> m_Nodes; // empty until listed
    mutable std::vector<Kept> m_Kept;
    mutable std::vector<Kept> m_OldKept; // the last listing's, while listing anew
    mutable std::vector<Selectable*> m_Selectables;
    mutable LaidOutFor m_LaidOutFor;
    mutable bool m_AnyStale = false; // some Kept is stale
    // A graphic's triangles in canvas units, before they are mapped to the screen.
    mutable DrawList m_Scratch;
    mutable unsigned m_RebuildCount = 0;
    mutable unsigned m_GraphicRebuildCount = 0;
    mutable unsigned m_CollectCount = 0;
};

} // namespace engine
