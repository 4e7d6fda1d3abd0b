/*
 * Lays out a tree of UI objects, keeps the triangles of their graphics between frames, and finds
 * what lies under a screen point. Draw and HitTest both start with Refresh, which lists the
 * objects when the structure changed (Collect, AddNode) and then works out placements and marks
 * outdated graphics (LayOut, PlaceNode, CheckKept). Marking and building are separate steps: hit
 * tests may refresh several times, but triangles are built only in Draw. The node, graphic and
 * selectable arrays refer to one another by index, so they are valid only as a set from the same
 * listing. This state is mutable and changes inside const methods.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>
#include <utility>

namespace engine {

Canvas::Canvas() {
    ListAsEnabled<Canvas>();
}

float Canvas::GetScaleFactor() const {
    const Screen& screen = Engine::Get().GetScreen();
    const Vec2 reference = m_Scaling.referenceResolution;
    // Both components are divisors below, so a zero would give an infinite scale.
    assert(reference.x > 0.0f && reference.y > 0.0f &&
           "a canvas's reference resolution must be positive in both axes");
    const float byWidth = static_cast<float>(screen.GetWidth()) / reference.x;
    const float byHeight = static_cast<float>(screen.GetHeight()) / reference.y;
    if (m_Scaling.mode == CanvasScaling::Mode::Fit) {
        return std::min(byWidth, byHeight);
    }
    // Blending the logarithms keeps a match of 0.5 neutral between a screen twice as wide and
    // one twice as tall.
    const float match = Clamp01(m_Scaling.match);
    // With byWidth 2 and byHeight 0.5 the logarithms are 1 and -1; a match of 0.5 gives 0 and so a
    // scale of 1, where a plain average would give 1.25.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), match));
}

UIRect Canvas::GetRect() const {
    const Screen& screen = Engine::Get().GetScreen();
    const float scale = GetScaleFactor();
    // The rect can exceed the reference on one axis. On a 1080x1080 screen with the default
    // 1080x1920 reference, Fit takes min(1, 0.5625), so the rect is 1920 units wide and 1920 high.
    return {0.0f, 0.0f, static_cast<float>(screen.GetWidth()) / scale,
            static_cast<float>(screen.GetHeight()) / scale};
}

void Canvas::SetSortingOrder(int order) {
    m_SortingOrder = order;
    // A disabled canvas has no submitter to reorder; its new order takes effect through
    // OnEnabled's Resubmit.
    if (IsActiveAndEnabled()) {
        Resubmit();
    }
}

void Canvas::OnWake() {
    assert(!GetTransform().GetParent() && "a Canvas goes on a root object: unparent it");
}

void Canvas::OnEnabled() {
    Resubmit();
}

void Canvas::OnDisabled() {
    Unsubmit();
}

void Canvas::Resubmit() {
    if (!RenderSystem::Exists()) {
        return;
    }
    RenderSystem& system = RenderSystem::Get();
    // Only canvases returned by GetCanvases get a submitter, including the one whose call led
    // here. Re-adding just one canvas would put it last, on top of canvases with a higher sorting
    // order.
    for (Canvas* canvas : GetCanvases()) {
        canvas->Unsubmit();
        // The callback holds a bare pointer to the canvas, so the submitter has to be removed
        // before the canvas is destroyed; OnDisabled does that.
        canvas->m_Submitter =
            system.AddScreenSubmitter([canvas](DrawList& list) { canvas->Draw(list); });
    }
}

void Canvas::Unsubmit() {
    if (m_Submitter != 0 && RenderSystem::Exists()) {
        RenderSystem::Get().RemoveScreenSubmitter(m_Submitter);
    }
    // Clearing the id even when the render system is gone makes a repeated call do nothing.
    m_Submitter = 0;
}

void Canvas::SetScaling(const CanvasScaling& scaling) {
    m_Scaling = scaling;
    // An empty node list is what makes Refresh collect again and lay out everything. With m_Kept
    // empty too, Collect finds no triangles to carry over.
    m_Nodes.clear();
    m_Kept.clear();
}

void Canvas::Refresh() const {
    const Transform& transform = GetTransform();
    const Screen& screen = Engine::Get().GetScreen();
    bool all = false;
    // A finished listing holds at least the canvas's own node, so empty can only mean not listed.
    if (m_Nodes.empty() || m_LaidOutFor.structure != transform.GetStructureRevision()) {
        Collect();
        all = true;
    }
    // The scale factor follows the screen size (SetScaling forgets everything).
    all = all || m_LaidOutFor.easing || m_LaidOutFor.screenWidth != screen.GetWidth() ||
          m_LaidOutFor.screenHeight != screen.GetHeight();
    if (!all && m_LaidOutFor.hierarchy == transform.GetHierarchyRevision()) {
        return;
    }
    // This must be stored before LayOut: CheckKept reads the scale factor from it, and PlaceNode
    // sets the easing flag again if a feedback is still moving. Resetting the flag is sound
    // because an easing canvas is laid out in full, so each selectable that could set it is
    // visited.
    m_LaidOutFor = {transform.GetStructureRevision(),
                    transform.GetHierarchyRevision(),
                    screen.GetWidth(),
                    screen.GetHeight(),
                    GetScaleFactor(),
                    false};
    LayOut(all);
}

const Canvas::Node* Canvas::FindKept(const RectTransform& rect) const {
    Refresh();
    const std::uint32_t at = rect.m_ListedAt;
    // The index stored in the RectTransform may come from an older listing or another canvas,
    // hence both the range check and the pointer comparison. The returned pointer lasts only until
    // m_Nodes is next cleared or refilled.
    return at < m_Nodes.size() && m_Nodes[at].rectTransform == &rect ? &m_Nodes[at] : nullptr;
}

void Canvas::Collect() const {
    ++m_CollectCount;
    // The last listing's triangles wait in m_OldKept for their graphics to be met again.
    m_OldKept.swap(m_Kept); // m_OldKept was left empty
    m_Nodes.clear();
    m_Selectables.clear();
    std::size_t nextOld = 0;
    AddNode(GetGameObject(), -1, nextOld);
    // What is left here belongs to graphics that were not met again; their triangles are dropped.
    m_OldKept.clear();
}

// Lists depth first, a parent before its children, so a subtree is one contiguous range. A root
// with children A (which has a child A1) and B gets indices 0, 1, 2, 3 in the order root, A, A1,
// B, with ends 4, 3, 3, 4.
void Canvas::AddNode(const GameObject& object, int parent, std::size_t& next) const {
    const auto index = static_cast<std::uint32_t>(m_Nodes.size());
    Node node;
    node.object = &object;
    node.parent = parent;
    node.firstKept = static_cast<std::uint32_t>(m_Kept.size());
    node.firstSelectable = static_cast<std::uint32_t>(m_Selectables.size());
    for (const auto& behaviour : object.GetBehaviours()) {
        Behaviour* member = behaviour.get();
        if (auto* graphic = dynamic_cast<Graphic*>(member)) {
            const ObjectId id = graphic->Id();
            // Old entries may point at destroyed graphics, so the pointer is only tested for null
            // and the id decides. Null marks an entry already taken.
            const auto same = [id](const Kept& kept) { return kept.graphic && kept.id == id; };
            // Graphics usually come back in the order they were listed: try the next one first.
            if (next >= m_OldKept.size() || !same(m_OldKept[next])) {
                // A failed search leaves `next` at the end, so the following graphic searches from
                // the start. With g1, g2, g3 kept and g1, gX, g2, g3 listed now, gX finds nothing,
                // g2 is found by searching, and g3 is again the direct next.
                next = static_cast<std::size_t>(
                    std::find_if(m_OldKept.begin(), m_OldKept.end(), same) - m_OldKept.begin());
            }
            Kept& kept = m_Kept.emplace_back();
            if (next < m_OldKept.size()) {
                // The moved entry brings the inputs of its last build along, so CheckKept can
                // still find it unchanged. A graphic without an old entry keeps the defaults and
                // is built at the next draw if shown.
                kept = std::move(m_OldKept[next]);
                m_OldKept[next].graphic = nullptr;
                ++next;
            }
            kept.graphic = graphic;
            kept.id = id;
            kept.node = index;
        }
        if (const auto* rect = dynamic_cast<const RectTransform*>(member);
            rect && !node.rectTransform) {
            node.rectTransform = rect;
            rect->m_ListedBy = this;
            rect->m_ListedAt = index;
        }
        if (auto* selectable = dynamic_cast<Selectable*>(member)) {
            m_Selectables.push_back(selectable);
            if (!node.selectable) {
                node.selectable = selectable;
            }
        }
        if (const auto* group = dynamic_cast<const CanvasGroup*>(member); group && !node.group) {
            node.group = group;
        }
    }
    node.endKept = static_cast<std::uint32_t>(m_Kept.size());
    node.endSelectable = static_cast<std::uint32_t>(m_Selectables.size());
    m_Nodes.push_back(node);
    for (const Transform* child : object.GetTransform().GetChildren()) {
        const GameObject& below = child->GetGameObject();
        // An inactive object is left out together with everything below it.
        if (below.IsActiveInHierarchy() && !below.IsBeingDestroyed()) {
            AddNode(below, static_cast<int>(index), next);
        }
    }
    // Reached by index, since adding the children may have reallocated m_Nodes.
    m_Nodes[index].end = static_cast<std::uint32_t>(m_Nodes.size());
}

void Canvas::LayOut(bool all) const {
    for (std::size_t i = 0; i < m_Nodes.size();) {
        Node& node = m_Nodes[i];
        const Node* parent = node.parent < 0 ? nullptr : &m_Nodes[node.parent];
        const unsigned revision = node.object->GetTransform().GetHierarchyRevision();
        // Nothing changed in this subtree, nor above it: all of it stays as it is.
        if (!all && revision == node.revision && !(parent && parent->moved)) {
            i = node.end;
            continue;
        }
        node.revision = revision;
        PlaceNode(node, parent);
        CheckKept(node);
        ++i;
    }
}

void Canvas::PlaceNode(Node& node, const Node* parent) const {
    UIRect rect;
    Affine2 hitToCanvas;
    Affine2 toCanvas;
    CanvasGroup::State groups;
    Color tint;
    if (!parent) {
        // The canvas's own object takes the full screen rect, whatever RectTransform or Selectable
        // it carries; only its group counts.
        rect = GetRect();
        if (node.group && node.group->IsActiveAndEnabled()) {
            groups = node.group->Apply({});
        }
    } else {
        // An object without a RectTransform takes over its parent's rect and maps. Feedback then
        // reaches it only as a tint, because the feedback scale is applied through LocalTransform.
        rect = parent->rect;
        hitToCanvas = parent->hitToCanvas;
        toCanvas = parent->toCanvas;
        groups = parent->groups;
        tint = parent->tint;
        float feedbackScale = 1.0f;
        if (node.selectable) {
            feedbackScale = node.selectable->GetFeedbackScale();
            tint = Modulate(tint, node.selectable->GetFeedbackTint());
            // Drawn mid-ease: the next frame looks different again.
            m_LaidOutFor.easing = m_LaidOutFor.easing || node.selectable->IsFeedbackEasing();
        }
        if (node.rectTransform) {
            rect = node.rectTransform->Layout(parent->rect);
            const Affine2 local = node.rectTransform->LocalTransform(rect, 1.0f);
            hitToCanvas = parent->hitToCanvas * local;
            toCanvas =
                parent->toCanvas * (feedbackScale == 1.0f
                                        ? local
                                        : node.rectTransform->LocalTransform(rect, feedbackScale));
        }
        if (node.group && node.group->IsActiveAndEnabled()) {
            groups = node.group->Apply(parent->groups);
        }
    }
    // Compared before the old values are overwritten. If the results come out equal, unchanged
    // children can still be skipped.
    node.moved = rect != node.rect || hitToCanvas != node.hitToCanvas ||
                 toCanvas != node.toCanvas || groups != node.groups || tint != node.tint;
    node.rect = rect;
    node.hitToCanvas = hitToCanvas;
    node.toCanvas = toCanvas;
    node.groups = groups;
    node.tint = tint;
}

void Canvas::CheckKept(const Node& node) const {
    Color tint = node.tint;
    tint.a *= node.groups.alpha;
    const Affine2 toScreen = Affine2::Scale(m_LaidOutFor.scaleFactor) * node.toCanvas;
    const unsigned valueRevision = node.object->GetTransform().GetValueRevision();
    for (std::uint32_t k = node.firstKept; k < node.endKept; ++k) {
        Kept& kept = m_Kept[k];
        const Graphic& graphic = *kept.graphic;
        const bool shown = graphic.IsActiveAndEnabled() && !(tint.a * graphic.GetColor().a <= 0.0f);
        // A graphic that stays hidden is not compared further, so moving it costs no rebuild;
        // becoming shown marks it stale by itself.
        if (kept.built && shown == kept.shown &&
            (!shown || (valueRevision == kept.valueRevision && node.rect == kept.rect &&
                        toScreen == kept.toScreen && tint == kept.tint))) {
            continue;
        }
        // The inputs are recorded here rather than in Build. A second Refresh before the draw then
        // finds them equal and leaves the stale mark standing.
        kept.stale = true;
        kept.shown = shown;
        kept.valueRevision = valueRevision;
        kept.rect = node.rect;
        kept.toScreen = toScreen;
        kept.tint = tint;
        m_AnyStale = true;
    }
}

void Canvas::Build(Kept& kept) const {
    // Set for hidden graphics as well; otherwise CheckKept would mark them stale at each visit.
    kept.built = true;
    kept.stale = false;
    kept.pieces.clear();
    kept.vertices.clear();
    kept.indices.clear();
    if (!kept.shown) {
        return;
    }
    ++m_GraphicRebuildCount;
    m_Scratch.Clear();
    kept.graphic->Draw(m_Scratch, kept.rect, kept.tint);
    for (const DrawBatch& batch : m_Scratch.GetBatches()) {
        // Offsets are taken before the batch is appended. After a first batch of 4 vertices and 6
        // indices, the second piece starts at vertex 4 and index 6.
        kept.pieces.push_back({batch.texture, static_cast<std::uint32_t>(kept.vertices.size()),
                               static_cast<std::uint32_t>(batch.vertices.size()),
                               static_cast<std::uint32_t>(kept.indices.size()),
                               static_cast<std::uint32_t>(batch.indices.size())});
        for (DrawVertex vertex : batch.vertices) {
            const Vec2 at = kept.toScreen.Apply({vertex.position.x, vertex.position.y});
            vertex.position = {at.x, at.y, 0.0f};
            kept.vertices.push_back(vertex);
        }
        // Indices are copied without adding firstVertex, because Draw passes each piece with its
        // own span of vertices.
        kept.indices.insert(kept.indices.end(), batch.indices.begin(), batch.indices.end());
    }
}

void Canvas::Draw(DrawList& list) const {
    Refresh();
    if (m_AnyStale) {
        m_AnyStale = false;
        ++m_RebuildCount;
        for (Kept& kept : m_Kept) {
            if (kept.stale) {
                Build(kept);
            }
        }
    }
    // Piece by piece, as they were made: the list batches them exactly as a fresh build would.
    for (const Kept& kept : m_Kept) {
        const std::span<const DrawVertex> vertices(kept.vertices);
        const std::span<const std::uint32_t> indices(kept.indices);
        for (const Piece& piece : kept.pieces) {
            list.AddTriangles(DrawSpace::Screen, piece.texture,
                              vertices.subspan(piece.firstVertex, piece.vertexCount),
                              indices.subspan(piece.firstIndex, piece.indexCount));
        }
    }
}

Canvas::Hit Canvas::HitTest(Vec2 screen) const {
    Refresh();
    const Vec2 point = ScreenToCanvasPoint(screen);
    Hit hit;
    std::size_t hitNode = 0;
    // Later nodes draw over earlier ones: the last hit is the top-most.
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        const Node& node = m_Nodes[i];
        if (!node.groups.blocksRaycasts) {
            continue;
        }
        for (std::uint32_t k = node.firstKept; k < node.endKept; ++k) {
            Graphic* graphic = m_Kept[k].graphic;
            // Fading is not considered: a raycast target with alpha 0 can still be hit.
            if (!graphic->IsActiveAndEnabled() || !graphic->IsRaycastTarget()) {
                continue;
            }
            const std::optional<Affine2> fromCanvas = node.hitToCanvas.Inverse();
            // A rotated or scaled element is tested by mapping the point back into its layout
            // coordinates. A map without an inverse, such as a zero scale, cannot be hit.
            if (!fromCanvas || !node.rect.Contains(fromCanvas->Apply(point))) {
                break; // the object's graphics share its rect
            }
            hit.graphic = graphic;
            hitNode = i;
        }
    }
    if (!hit.graphic) {
        return hit;
    }
    for (int n = static_cast<int>(hitNode); n >= 0; n = m_Nodes[n].parent) {
        const Node& node = m_Nodes[n];
        for (std::uint32_t s = node.firstSelectable; s < node.endSelectable; ++s) {
            Selectable* selectable = m_Selectables[s];
            // The first enabled selectable going upwards ends the search even when it is not
            // interactable, so a blocked button does not pass the press on to one above it. The
            // group state used is that of the selectable's node, not the graphic's.
            if (selectable->IsActiveAndEnabled()) {
                hit.selectable = selectable;
                hit.interactable = selectable->GetInteractable() && node.groups.interactable;
                return hit;
            }
        }
    }
    return hit;
}

std::vector<Canvas*> Canvas::GetCanvases() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Engine::Get().GetScenes().GetEnabled<Canvas>()) {
        canvases.push_back(canvas);
    }
    // The stable sort keeps canvases of equal order as the scene manager lists them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->m_SortingOrder < b->m_SortingOrder;
    });
    return canvases;
}

void Canvas::DrawAll(DrawList& list) {
    for (const Canvas* canvas : GetCanvases()) {
        canvas->Draw(list);
    }
}

Canvas::Hit Canvas::HitTestAll(Vec2 screen) {
    // Front to back without a copy, every frame: canvases draw in the order of (sorting order,
    // place in scene order), and each round tries the greatest of those below the last one
    // tried. There are a handful of canvases.
    const EnabledList<Canvas> canvases = Engine::Get().GetScenes().GetEnabled<Canvas>();
    using Rank = std::pair<int, std::size_t>;
    Rank last{0, 0};
    for (std::size_t round = 0; round < canvases.size(); ++round) {
        bool found = false;
        Rank next{0, 0};
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            const Rank rank{canvases[i]->m_SortingOrder, i};
            // Ranks are distinct because of the index, so each round finds exactly one canvas.
            // Sorting orders 5, 0, 5 give ranks (5,0), (0,1), (5,2), tried as (5,2), (5,0), (0,1).
            // `last` has no meaning in round 0, hence the separate test.
            if ((round == 0 || rank < last) && (!found || rank > next)) {
                next = rank;
                found = true;
            }
        }
        last = next;
        if (const Hit hit = canvases[next.second]->HitTest(screen); hit.graphic) {
            return hit;
        }
    }
    return {};
}

} // namespace engine
