#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mat4.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Engine;
class Renderer;
class RenderBackend;

// Builds each frame's DrawList and hands it to the backend.
//
// Created after the engine, it installs itself as the engine's draw hook (Engine::SetDraw),
// so every frame, after the late updates, it: clears the list; adds every active renderer in
// World space (ascending sorting order, ties in creation order) as the main camera sees it;
// calls the screen submitters in the order they were added (the UI: drawn on top); and, if a
// backend is set, draws the list with it. Without a camera nothing of the world is drawn and
// the background is black.
//
// Without a backend (headless runs) nobody would read the list, so it is left empty unless
// SetBuildWithoutBackend asked for it (tests that look at what a frame draws).
//
// One render system exists at a time, reachable with Get() (the UI registers its submitter
// there). The list keeps its memory between frames and the renderers' draw order is kept
// (Renderer::GetAllInDrawOrder), brought up to date only for renderers that came, went or
// changed their sorting order: a steady frame neither sorts nor allocates.
class RenderSystem {
public:
    using ScreenSubmitter = std::function<void(DrawList&)>;
    using SubmitterId = std::uint32_t;

    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& Get();
    static bool Exists();

    // The backend frames are drawn with, not owned; null to stop drawing (build only).
    void SetBackend(RenderBackend* backend) { m_Backend = backend; }
    // Whether frames without a backend still build the list for GetDrawList (off by default).
    void SetBuildWithoutBackend(bool build) { m_BuildWithoutBackend = build; }
    // Whether frames build their list (a backend is set, or SetBuildWithoutBackend): renderers
    // whose only use is to be drawn need not keep up their state otherwise.
    bool BuildsList() const { return m_Backend || m_BuildWithoutBackend; }

    // Adds a function that appends Screen-space triangles (pixels, origin at the bottom left)
    // every frame, after the world. Not while a frame is being drawn.
    SubmitterId AddScreenSubmitter(ScreenSubmitter submitter);
    void RemoveScreenSubmitter(SubmitterId id);

    // Builds this frame's list and draws it; the engine's draw hook calls it.
    void Render();

    // The last frame's list: empty after a frame without a backend, unless
    // SetBuildWithoutBackend(true).
    const DrawList& GetDrawList() const { return m_List; }
    // The main camera's view-projection of the last frame (identity without a camera).
    const Mat4& GetViewProjection() const { return m_ViewProjection; }
    Color GetBackground() const { return m_Background; }

private:
    struct Submitter {
        SubmitterId id = 0;
        ScreenSubmitter submit;
    };

    Engine& m_Engine;
    RenderBackend* m_Backend = nullptr;
    bool m_BuildWithoutBackend = false;
    DrawList m_List;
    std::vector<Submitter> m_Submitters;
    SubmitterId m_NextId = 1;
    Mat4 m_ViewProjection;
    Color m_Background = Color::Hex(0x000000);
    bool m_Rendering = false;
};

} // namespace engine
