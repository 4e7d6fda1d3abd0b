// The CPU side of drawing a busy level: balls as circles with trails, a few labels, and a UI
// layer, built into the frame's DrawList (no GPU). The goal is 600 balls well inside a 60 fps
// frame, with no allocation once the buffers have grown (the render tests check that part).
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Faller : public engine::Behaviour {
public:
    explicit Faller(float drift)
        : m_Drift(drift) {}

protected:
    void OnUpdate() override {
        engine::Transform& t = GetTransform();
        engine::Vec3 p = t.GetPosition() + engine::Vec3{m_Drift, -0.08f, 0};
        if (p.y < -8.0f) {
            p.y += 16.0f;
        }
        t.SetPosition(p);
    }

private:
    float m_Drift;
};

void BuildLevel(engine::Engine& engine, int balls) {
    engine.GetScenes().Register("bench", [balls](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("camera");
        eye.GetTransform().SetPosition({0, 0, -15});
        eye.AddComponent<engine::Camera>();
        for (int i = 0; i < balls; ++i) {
            engine::GameObject& ball = scene.CreateObject("ball");
            ball.GetTransform().SetPosition({static_cast<float>(i % 30) * 0.3f - 4.5f,
                                             static_cast<float>(i / 30) * 0.8f - 8.0f, 0});
            ball.AddComponent<Faller>(static_cast<float>(i % 7 - 3) * 0.004f);
            ball.AddComponent<engine::ShapeRenderer>().SetCircle(0.12f);
            ball.AddComponent<engine::TrailRenderer>().SetLifetime(0.3f);
        }
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& label = scene.CreateObject("gate");
            label.GetTransform().SetPosition({0, static_cast<float>(i) * 2.0f - 8.0f, 0});
            label.AddComponent<engine::TextRenderer>().SetText("×" + std::to_string(i + 2));
        }
    });
    engine.GetScenes().LoadSceneNow("bench");
}

void AddUi(engine::RenderSystem& render) {
    render.AddScreenSubmitter([](engine::DrawList& list) {
        list.AddRect(engine::DrawSpace::Screen, {0, 900}, {540, 960}, 0,
                     engine::Color::Hex(0x202020));
        engine::Font::Regular().AppendText(list, engine::DrawSpace::Screen,
                                           "Level 12   <sprite=\"coin\"> 1,250", {.height = 28},
                                           {16, 948}, engine::Color::Hex(0xFFFFFF));
    });
}

// A whole frame: behaviours, trails recording, and the DrawList built.
void RenderFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::RenderSystem render(engine);
    render.SetBuildWithoutBackend(true); // no GPU here, but the list is what is measured
    BuildLevel(engine, static_cast<int>(state.range(0)));
    AddUi(render);
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
    }
    state.counters["triangles"] = static_cast<double>(render.GetDrawList().GetTriangleCount());
    state.counters["batches"] = static_cast<double>(render.GetDrawList().GetBatches().size());
}

// The DrawList alone, for the same scene standing still.
void BuildDrawList(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::RenderSystem render(engine);
    render.SetBuildWithoutBackend(true); // no GPU here, but the list is what is measured
    BuildLevel(engine, static_cast<int>(state.range(0)));
    AddUi(render);
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        render.Render();
        benchmark::DoNotOptimize(render.GetDrawList().GetBatches().data());
    }
}

} // namespace

BENCHMARK(RenderFrame)->Arg(150)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildDrawList)->Arg(600)->Unit(benchmark::kMicrosecond);
