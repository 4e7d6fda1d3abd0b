#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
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
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), match));
}

UIRect Canvas::GetRect() const {
    const Screen& screen = Engine::Get().GetScreen();
    const float scale = GetScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(screen.GetWidth()) / scale,
            static_cast<float>(screen.GetHeight()) / scale};
}

void Canvas::SetSortingOrder(int order) {
    m_SortingOrder = order;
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
    for (Canvas* canvas : GetCanvases()) {
        canvas->Unsubmit();
        canvas->m_Submitter =
            system.AddScreenSubmitter([canvas](DrawList& list) { canvas->Draw(list); });
    }
}

void Canvas::Unsubmit() {
    if (m_Submitter != 0 && RenderSystem::Exists()) {
        RenderSystem::Get().RemoveScreenSubmitter(m_Submitter);
    }
    m_Submitter = 0;
}

void Canvas::Walk(bool forDrawing, const Visit& visit) const {
    Node root;
    root.object = &GetGameObject();
    root.rect = GetRect();
    if (const CanvasGroup* group = GetComponent<CanvasGroup>();
        group && group->IsActiveAndEnabled()) {
        root.groups = group->Apply({});
    }
    visit(root);
    WalkChildren(root, forDrawing, visit);
}

void Canvas::WalkChildren(const Node& parent, bool forDrawing, const Visit& visit) const {
    for (const Transform* child : parent.object->GetTransform().GetChildren()) {
        const GameObject& object = child->GetGameObject();
        if (!object.IsActiveInHierarchy() || object.IsBeingDestroyed()) {
            continue;
        }
        Node node = parent;
        node.object = &object;
        float feedbackScale = 1.0f;
        if (forDrawing) {
            if (const Selectable* selectable = object.GetComponent<Selectable>()) {
                feedbackScale = selectable->GetFeedbackScale();
                node.tint = Modulate(node.tint, selectable->GetFeedbackTint());
                // Drawn mid-ease: the next frame looks different again.
                m_BuiltFor.easing = m_BuiltFor.easing || selectable->IsFeedbackEasing();
            }
        }
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            node.rect = rect->Layout(parent.rect);
            node.toCanvas = parent.toCanvas * rect->LocalTransform(node.rect, feedbackScale);
        }
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
            group && group->IsActiveAndEnabled()) {
            node.groups = group->Apply(parent.groups);
        }
        visit(node);
        WalkChildren(node, forDrawing, visit);
    }
}

void Canvas::Draw(DrawList& list) const {
    if (IsGeometryStale()) {
        Rebuild();
    }
    // Piece by piece, as they were made: the list batches them exactly as a fresh build would.
    const std::span<const DrawVertex> vertices(m_Vertices);
    const std::span<const std::uint32_t> indices(m_Indices);
    for (const Piece& piece : m_Pieces) {
        list.AddTriangles(DrawSpace::Screen, piece.texture,
                          vertices.subspan(piece.firstVertex, piece.vertexCount),
                          indices.subspan(piece.firstIndex, piece.indexCount));
    }
}

bool Canvas::IsGeometryStale() const {
    const Screen& screen = Engine::Get().GetScreen();
    return m_RebuildCount == 0 || m_BuiltFor.easing ||
           m_BuiltFor.revision != GetTransform().GetHierarchyRevision() ||
           m_BuiltFor.screenWidth != screen.GetWidth() ||
           m_BuiltFor.screenHeight != screen.GetHeight() ||
           m_BuiltFor.scaleFactor != GetScaleFactor();
}

void Canvas::Rebuild() const {
    const Screen& screen = Engine::Get().GetScreen();
    m_BuiltFor = {GetTransform().GetHierarchyRevision(), screen.GetWidth(), screen.GetHeight(),
                  GetScaleFactor(), false};
    ++m_RebuildCount;
    m_Pieces.clear();
    m_Vertices.clear();
    m_Indices.clear();
    const Affine2 toScreen = Affine2::Scale(m_BuiltFor.scaleFactor);
    Walk(true, [&](const Node& node) {
        Color tint = node.tint;
        tint.a *= node.groups.alpha;
        const Affine2 map = toScreen * node.toCanvas;
        for (const auto& behaviour : node.object->GetBehaviours()) {
            const auto* graphic = dynamic_cast<const Graphic*>(behaviour.get());
            if (!graphic || !graphic->IsActiveAndEnabled() ||
                tint.a * graphic->GetColor().a <= 0.0f) {
                continue;
            }
            m_Scratch.Clear();
            graphic->Draw(m_Scratch, node.rect, tint);
            for (const DrawBatch& batch : m_Scratch.GetBatches()) {
                m_Pieces.push_back({batch.texture, m_Vertices.size(), batch.vertices.size(),
                                    m_Indices.size(), batch.indices.size()});
                for (DrawVertex vertex : batch.vertices) {
                    const Vec2 at = map.Apply({vertex.position.x, vertex.position.y});
                    vertex.position = {at.x, at.y, 0.0f};
                    m_Vertices.push_back(vertex);
                }
                m_Indices.insert(m_Indices.end(), batch.indices.begin(), batch.indices.end());
            }
        }
    });
}

Graphic* Canvas::Raycast(Vec2 screen) const {
    const Vec2 point = ScreenToCanvasPoint(screen);
    Graphic* top = nullptr;
    // Later nodes draw over earlier ones: the last hit is the top-most.
    Walk(false, [&](const Node& node) {
        if (!node.groups.blocksRaycasts) {
            return;
        }
        for (const auto& behaviour : node.object->GetBehaviours()) {
            auto* graphic = dynamic_cast<Graphic*>(behaviour.get());
            if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->IsRaycastTarget()) {
                continue;
            }
            const std::optional<Affine2> fromCanvas = node.toCanvas.Inverse();
            if (!fromCanvas || !node.rect.Contains(fromCanvas->Apply(point))) {
                return; // the object's graphics share its rect
            }
            top = graphic;
        }
    });
    return top;
}

std::vector<Canvas*> Canvas::GetCanvases() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Engine::Get().GetScenes().GetEnabled<Canvas>()) {
        canvases.push_back(canvas);
    }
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

Graphic* Canvas::RaycastAll(Vec2 screen) {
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
            if ((round == 0 || rank < last) && (!found || rank > next)) {
                next = rank;
                found = true;
            }
        }
        last = next;
        if (Graphic* hit = canvases[next.second]->Raycast(screen)) {
            return hit;
        }
    }
    return nullptr;
}

} // namespace engine
