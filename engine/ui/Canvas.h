#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class GameObject;
class Graphic;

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
// The triangles are kept from one draw to the next and built again only when something
// below the canvas changed (see Transform::GetHierarchyRevision: the UI components' setters,
// tweens through them, active states, behaviours and children coming and going), when the
// screen size changes, or while a press feedback eases.
class Canvas : public Behaviour {
public:
    // Enabled canvases are listed with the scene manager (SceneManager::GetEnabled<Canvas>).
    Canvas();

    const CanvasScaling& GetScaling() const { return m_Scaling; }
    void SetScaling(const CanvasScaling& scaling) {
        m_Scaling = scaling;
        MarkValueChanged();
    }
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
    // How many times Draw has built the triangles anew (for tests and profiling).
    unsigned GetRebuildCount() const { return m_RebuildCount; }
    // The top-most graphic of this canvas under a screen point that takes raycasts (a raycast
    // target, enabled, active, and under no group that lets raycasts through), or null.
    Graphic* Raycast(Vec2 screen) const;

    // The active, enabled canvases of the loaded scenes, back to front.
    static std::vector<Canvas*> GetCanvases();
    // Every canvas's Draw, back to front.
    static void DrawAll(DrawList& list);
    // The top-most raycast target under a screen point across every canvas, or null. Reads the
    // scene manager's list of enabled canvases, without a copy or a scan of the scene.
    static Graphic* RaycastAll(Vec2 screen);

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // One object of the canvas as the walk reaches it.
    struct Node {
        const GameObject* object = nullptr;
        UIRect rect;      // its layout rect, in canvas units
        Affine2 toCanvas; // layout coordinates to where it shows on the canvas
        CanvasGroup::State groups;
        Color tint; // press feedback of the selectables above it (drawing only)
    };
    using Visit = std::function<void(const Node&)>;

    // Visits the canvas object and every active object below it, parents before children.
    // `forDrawing` adds the press feedback of selectables, which hit-testing leaves out so
    // that a button shrinking under a finger does not slip out from under it.
    void Walk(bool forDrawing, const Visit& visit) const;
    void WalkChildren(const Node& parent, bool forDrawing, const Visit& visit) const;
    // Whether the kept triangles no longer show the canvas as it is now.
    bool IsGeometryStale() const;
    void Rebuild() const;
    // Screen submitters draw in the order they were added: re-adding every canvas's, back to
    // front, makes that order the sorting order.
    static void Resubmit();
    void Unsubmit();

    CanvasScaling m_Scaling;
    int m_SortingOrder = 0;
    std::uint32_t m_Submitter = 0; // with the render system; 0: none
    // One graphic's triangles of one texture, in screen pixels, as kept in the arrays below.
    struct Piece {
        TextureId texture = c_WhiteTexture;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    // What the kept triangles were built for.
    struct BuiltFor {
        unsigned revision = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        float scaleFactor = 0.0f;
        bool easing = false; // a press feedback was still moving
    };

    // A graphic's triangles in canvas units, before they are mapped to the screen.
    mutable DrawList m_Scratch;
    mutable std::vector<Piece> m_Pieces;
    mutable std::vector<DrawVertex> m_Vertices;
    mutable std::vector<std::uint32_t> m_Indices;
    mutable BuiltFor m_BuiltFor;
    mutable unsigned m_RebuildCount = 0;
};

} // namespace engine
