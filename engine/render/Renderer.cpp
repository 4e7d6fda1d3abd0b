#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

namespace {

struct Registry {
    std::vector<Renderer*> renderers;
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
    m_Slot = registry.renderers.size();
    registry.renderers.push_back(this);
}

Renderer::~Renderer() {
    // The last renderer takes this one's slot: the order does not matter, the sort restores it.
    auto& renderers = Renderers().renderers;
    Renderer* last = renderers.back();
    renderers[m_Slot] = last;
    last->m_Slot = m_Slot;
    renderers.pop_back();
}

std::span<Renderer* const> Renderer::GetAll() {
    return Renderers().renderers;
}

PlaneFrame Renderer::GetWorldFrame() const {
    const Transform& transform = GetTransform();
    const Quat rotation = transform.GetRotation();
    const Vec3 scale = transform.GetLossyScale();
    return {transform.GetPosition(), rotation.Rotate({scale.x, 0, 0}),
            rotation.Rotate({0, scale.y, 0})};
}

} // namespace engine
