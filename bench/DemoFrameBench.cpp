// The CPU time of whole frames of the physics demo at 600 balls, each ball with a behaviour and
// a looping tween: physics, behaviours, tweens and the drawing submitted to OpenGL ES offscreen.
// Two figures: the engine's frame by the wall clock, and the whole process's CPU time per frame,
// which here also pays for Mesa's software rasteriser (a phone's GPU would do that part).
#include "demos/PhysicsDemo.h"
#include "engine/core/Log.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// What a game's ball does each frame on top of its physics: reads where its body has taken it
// (the game's balls watch for leaving the level and for buckets the same way).
class BallWatcher : public engine::Behaviour {
public:
    int GetFallen() const { return m_Fallen; }

protected:
    void OnUpdate() override {
        const engine::Vec3 position = GetTransform().GetPosition();
        m_Fallen += position.y < m_LowestY ? 1 : 0;
        m_LowestY = std::min(m_LowestY, position.y);
    }

private:
    float m_LowestY = 0.0f;
    int m_Fallen = 0;
};

// Every ball gets its behaviour and a looping tween of its sprite's alpha.
void AnimateBalls(engine::Scene& scene) {
    for (const auto& object : scene.GetObjects()) {
        if (object->GetTag() != "Ball") {
            continue;
        }
        object->AddComponent<BallWatcher>();
        engine::tween::Fade(*object->GetComponent<engine::SpriteRenderer>(), 0.6f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
}

constexpr int c_Balls = 600;
constexpr int c_SettleFrames = 120; // the pour is under way: balls fall, pile and collide
constexpr int c_MeasuredFrames = 300;

double ProcessCpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main() {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    const auto window = engine::Window::OpenOffscreen({.resizable = false});
    if (!window) {
        std::fprintf(stderr, "no offscreen OpenGL ES 2 context\n");
        return 1;
    }
    engine.GetScreen().SetSize(window->GetWidth(), window->GetHeight());
    engine::GlRenderer renderer;
    engine::RenderSystem renderSystem(engine);
    renderSystem.SetBackend(&renderer);

    engine.GetScenes().Register("demo", [](engine::Scene& scene) {
        demos::BuildPhysicsDemo(scene, c_Balls);
        AnimateBalls(scene);
    });
    engine.GetScenes().LoadSceneNow("demo");
    for (int i = 0; i < c_SettleFrames; ++i) {
        engine.Frame(1.0 / 60.0);
    }

    // Engine frames alone (the draw list is built and submitted, the driver queues it).
    std::vector<double> frames;
    frames.reserve(c_MeasuredFrames);
    const double cpuStart = ProcessCpuSeconds();
    for (int i = 0; i < c_MeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60.0);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        window->Present();
    }
    const double cpuMs = (ProcessCpuSeconds() - cpuStart) * 1000.0 / c_MeasuredFrames;

    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const double p95 = frames[frames.size() * 95 / 100];
    std::printf(
        "demo frame: median %.3f ms, 95th percentile %.3f ms (engine frame incl. draw submit)\n",
        median, p95);
    std::printf("demo frame cpu_ms=%.3f balls=%d (whole process incl. software rasteriser)\n",
                cpuMs, c_Balls);
    std::printf("triangles per frame=%zu\n", renderSystem.GetDrawList().GetTriangleCount());
    return 0;
}
