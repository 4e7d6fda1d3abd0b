#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool DrawsBefore(const Renderer* a, const Renderer* b) {
    if (a->GetSortingOrder() != b->GetSortingOrder()) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    }
    return a->GetCreationIndex() < b->GetCreationIndex();
}

// Every renderer, kept in draw order: those that came or changed their sorting order wait in
// `pending` and are merged in, and those that went leave a hole, at the next look at the
// order. A steady frame neither sorts nor allocates; a frame with a few bursts merges once.
struct Registry {
    std::vector<Renderer*> ordered; // draw order; null where a renderer went
    std::vector<Renderer*> pending; // in no order
    std::vector<Renderer*> merged;  // scratch, swapped with `ordered`
    std::size_t holes = 0;
    std::uint64_t created = 0;
};

Registry& Renderers() {
    static Registry registry;
    return registry;
}

} // namespace

Renderer::Renderer() {
    Registry& registry = Renderers();
    m_CreationIndex = ++registry.created;
    m_Slot = registry.pending.size();
    registry.pending.push_back(this);
}

Renderer::~Renderer() {
    Registry& registry = Renderers();
    if (m_Pending) {
        // The last one waiting takes this one's place.
        Renderer* last = registry.pending.back();
        registry.pending[m_Slot] = last;
        last->m_Slot = m_Slot;
        registry.pending.pop_back();
    } else {
        registry.ordered[m_Slot] = nullptr;
        ++registry.holes;
    }
}

void Renderer::SetSortingOrder(int order) {
    if (order == m_SortingOrder) {
        return;
    }
    m_SortingOrder = order;
    Requeue();
}

void Renderer::DrawAsNew() {
    m_CreationIndex = ++Renderers().created;
    Requeue();
}

void Renderer::Requeue() {
    if (!m_Pending) {
        Registry& registry = Renderers();
        registry.ordered[m_Slot] = nullptr;
        ++registry.holes;
        m_Pending = true;
        m_Slot = registry.pending.size();
        registry.pending.push_back(this);
    }
}

std::span<Renderer* const> Renderer::GetAllInDrawOrder() {
    Registry& registry = Renderers();
    if (registry.pending.empty() && registry.holes == 0) {
        return registry.ordered;
    }
    std::sort(registry.pending.begin(), registry.pending.end(), DrawsBefore);
    std::vector<Renderer*>& merged = registry.merged;
    merged.clear();
    auto kept = registry.ordered.begin();
    auto added = registry.pending.begin();
    while (kept != registry.ordered.end() || added != registry.pending.end()) {
        if (kept != registry.ordered.end() && !*kept) {
            ++kept;
        } else if (added == registry.pending.end() ||
                   (kept != registry.ordered.end() && DrawsBefore(*kept, *added))) {
            merged.push_back(*kept++);
        } else {
            merged.push_back(*added++);
        }
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        merged[i]->m_Slot = i;
        merged[i]->m_Pending = false;
    }
    registry.ordered.swap(merged);
    registry.pending.clear();
    registry.holes = 0;
    return registry.ordered;
}

PlaneFrame Renderer::GetWorldFrame() const {
    const Transform& transform = GetTransform();
    const Quat q = transform.GetRotation();
    const Vec3 scale = transform.GetLossyScale();
    if (!(q == m_FrameRotation && scale == m_FrameScale)) {
        // q.Rotate({scale.x, 0, 0}) and q.Rotate({0, scale.y, 0}) with the products by zero
        // left out: the same roundings, so the axes match the rotated ones to the bit.
        const float sx = scale.x;
        const float a = 2.0f * (q.z * sx);
        const float b = 2.0f * -(q.y * sx);
        m_FrameXAxis = {sx + (q.y * b - q.z * a), q.w * a - q.x * b, q.w * b + q.x * a};
        const float sy = scale.y;
        const float c = 2.0f * -(q.z * sy);
        const float d = 2.0f * (q.x * sy);
        m_FrameYAxis = {q.w * c + q.y * d, sy + (q.z * c - q.x * d), q.w * d - q.y * c};
        m_FrameRotation = q;
        m_FrameScale = scale;
    }
    return {transform.GetPosition(), m_FrameXAxis, m_FrameYAxis};
}

} // namespace engine
