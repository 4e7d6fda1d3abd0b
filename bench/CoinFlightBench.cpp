// The cost of reward icons in flight: frames of a canvas over which coins keep flying from a
// point of the level to a corner of the screen, as a final slot would send them, at a steady
// count in flight. 0 in flight is the bare frame to compare with.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/ui/AnimGrabCoinView.h"
#include "game/ui/CoinFlightLayer.h"

#include <benchmark/benchmark.h>

namespace {

class Sender : public engine::Behaviour {};

void CoinsInFlight(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.GetScreen().SetSize(540, 960);
    engine.GetScenes().Register("bench", [](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        eye.AddComponent<engine::Camera>();
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        CoinFlightLayer::Build(canvas.GetTransform());
        scene.CreateObject("Sender").AddComponent<Sender>();
    });
    engine.GetScenes().LoadSceneNow("bench");
    engine.Frame(1.0 / 60.0);
    Sender& sender = *engine.GetScenes().FindObjectsOfType<Sender>().front();
    AnimGrabCoinView& flights = *AnimGrabCoinView::Instance();
    const engine::Sprite coin = engine::SpriteLibrary::Get("coin");
    // A flight lasts 1 s, 60 frames: so many sent a frame keep 60 times as many in flight.
    const auto perFrame = static_cast<int>(state.range(0)) / 60;
    int sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i, ++sent) {
            const float x = static_cast<float>(sent % 9) - 4.0f;
            sender.StartRoutine(flights.Fire(coin, {50.0f, 50.0f}, {x, -3.0f, 0.0f},
                                             {470.0f, 900.0f, 0.0f}, {-100.0f, 50.0f, 0.0f}, 1.0f));
        }
        engine.Frame(1.0 / 60.0);
    }
    state.counters["in_flight"] = static_cast<double>(perFrame * 60);
}

} // namespace

BENCHMARK(CoinsInFlight)->Arg(0)->Arg(60)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
