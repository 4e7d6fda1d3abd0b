/*
 * Runs one frame's drawing: the main camera's matrix and background are captured first, then world
 * renderers and after them screen submitters append to one shared list, which the backend receives
 * last. The constructor hooks Render into the engine and the destructor unhooks it, so the engine
 * must outlive this object. Submitters may change only between passes.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Prefetch.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

#include <cassert>
#include <span>

namespace engine {

namespace {

RenderSystem* s_Current = nullptr;

} // namespace

RenderSystem::RenderSystem(Engine& engine)
    : m_Engine(engine) {
    assert(!s_Current && "only one render system exists at a time");
    s_Current = this;
    m_Engine.SetDraw([this] { Render(); });
}

RenderSystem::~RenderSystem() {
    // The installed hook captures this object, so it must be replaced before the object goes.
    m_Engine.SetDraw({});
    s_Current = nullptr;
}

RenderSystem& RenderSystem::Get() {
    assert(s_Current && "no render system exists: create an engine::RenderSystem after the engine");
    return *s_Current;
}

bool RenderSystem::Exists() {
    return s_Current != nullptr;
}

RenderSystem::SubmitterId RenderSystem::AddScreenSubmitter(ScreenSubmitter submitter) {
    // Render iterates m_Submitters by reference; growing the vector meanwhile could move its
    // elements.
    assert(!m_Rendering && "add screen submitters outside of drawing (in OnEnabled, say)");
    m_Submitters.push_back({m_NextId, std::move(submitter)});
    // Ids count up from 1 and a removal frees none: after removing 1, the next is 2.
    return m_NextId++;
}

void RenderSystem::RemoveScreenSubmitter(SubmitterId id) {
    assert(!m_Rendering && "remove screen submitters outside of drawing (in OnDisabled, say)");
    std::erase_if(m_Submitters, [id](const Submitter& s) { return s.id == id; });
}

void RenderSystem::Render() {
    m_List.Clear();

    const Camera* camera = Camera::GetMain();
    m_ViewProjection = camera ? camera->GetViewProjectionMatrix() : Mat4{};
    m_Background = camera ? camera->GetBackgroundColor() : Color::Hex(0x000000);
    // The matrix and background are already set here, so their getters stay current even when the
    // list stays empty.
    if (!BuildsList()) {
        return;
    }

    m_Rendering = true;
    if (camera) {
        // Renderers created during the pass wait in the pending list and destroyed ones leave
        // null, so the span holds until GetAllInDrawOrder is called again.
        const std::span<Renderer* const> renderers = Renderer::GetAllInDrawOrder();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            PrefetchAhead(renderers, i);
            Renderer* renderer = renderers[i];
            // Null where a renderer changed its sorting order during this pass: it draws from
            // the next frame on in its new place.
            if (renderer && renderer->IsActiveAndEnabled() && !renderer->IsBeingDestroyed()) {
                renderer->Submit(m_List);
            }
        }
    }
    for (const Submitter& submitter : m_Submitters) {
        submitter.submit(m_List);
    }
    m_Rendering = false;

    if (m_Backend) {
        const Screen& screen = m_Engine.GetScreen();
        m_Backend->Draw(m_List, m_ViewProjection, m_Background, screen.GetWidth(),
                        screen.GetHeight());
    }
}

} // namespace engine
