// The engine's own cost per frame: behaviours updating, timed sequences waiting and tweens
// running on as many objects as the game has balls, with nothing drawn and no physics.
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// The load put on each object: a transform write every frame, plus a routine that mostly waits.
class Drifter : public engine::Behaviour {
protected:
    void OnUpdate() override {
        engine::Transform& transform = GetTransform();
        // Reads the position back before adding the step, so the sideways movement from the tween
        // is kept while y sinks 0.01 a frame.
        transform.SetLocalPosition(transform.GetLocalPosition() + engine::Vec3{0.0f, -0.01f, 0.0f});
    }
    void OnFirstFrame() override { StartRoutine(Blink()); }

private:
    engine::Routine Blink() {
        // Never returns, so each object keeps one timed wait pending for the whole run.
        for (;;) {
            co_await engine::WaitSeconds{0.25f};
            // The 0.5 threshold sits between the two sizes, so the scale alternates: 0.6 becomes
            // 0.4, and 0.4 becomes 0.6.
            GetTransform().SetLocalScale(GetTransform().GetLocalScale().x > 0.5f ? 0.4f : 0.6f);
        }
    }
};

void EngineFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    engine.GetScenes().Register("bench", [count](engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("balls");
        for (int i = 0; i < count; ++i) {
            engine::GameObject& ball = scene.CreateObject("ball", &root.GetTransform());
            ball.AddComponent<Drifter>();
        }
    });
    engine.GetScenes().LoadSceneNow("bench");
    // Run untimed, before the tweens exist, to keep first-frame work out of the figure.
    engine.Frame(1.0 / 60.0);
    // The balls hang under one root, so they are reached as its children.
    for (engine::GameObject* ball : engine.GetScenes().GetActiveScene().GetRootObjects()) {
        for (engine::Transform* child : ball->GetTransform().GetChildren()) {
            // Endless loops keep every tween running however many iterations the benchmark
            // chooses.
            engine::tween::MoveLocalX(*child, 5.0f, 1.0f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
        }
    }
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
    }
    state.counters["objects"] = static_cast<double>(count);
}

} // namespace

BENCHMARK(EngineFrame)->Arg(150)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);
