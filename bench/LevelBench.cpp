// A whole level played headless by the autoplay player (simulated seconds per wall second),
// the heaviest frame a level has: every ball of the pool in play at once, falling through a
// step, with the draw list built as a real frame would; and the heap allocations of the ball
// pool handing balls out and taking them back.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/level/GameTuning.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneNames.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void PlayOneLevel() {
    engine::Random::Seed(1);
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(
            AutoPlayer::Definition{.levels = 1, .report = [](const std::string& line) {
                                       std::printf("%s\n", line.c_str());
                                   }});
    engine.GetScenes().LoadSceneNow(SceneNames::c_Launcher);

    const auto start = Clock::now();
    while (!engine.IsQuitting() && engine.GetTime().GetFrameCount() < 60 * 60 * 10) {
        engine.Frame(1.0 / 60.0);
    }
    const double wall = Seconds(Clock::now() - start);
    const double simulated = engine.GetTime().GetUnscaledTimeExact();
    std::printf("full level: simulated_seconds=%.1f wall_seconds=%.3f speed=%.0fx real time\n",
                simulated, wall, simulated / wall);
}

void HeaviestFrame() {
    engine::Random::Seed(2);
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes().LoadSceneNow(SceneNames::c_Game);
    engine.Frame(1.0 / 60.0);

    BallManager* balls = BallManager::Instance();
    // Fill the budget: balls rain from above the first step's obstacle zone.
    const int budget = balls->NbBallToRequest();
    for (int i = 0; i < budget; ++i) {
        const float x = -6.0f + 12.0f * static_cast<float>(i % 25) / 24.0f;
        const float y = -14.0f - 0.8f * static_cast<float>(i / 25);
        balls->RequestBall(BallRequest({x, y, 0.0f}));
    }
    while (balls->NbBallRequested() > 0 && engine.GetTime().GetFrameCount() < 60 * 30) {
        engine.Frame(1.0 / 60.0);
    }
    const int inPlay = balls->m_Pool->NbLockInstance();

    std::vector<double> frames;
    for (int i = 0; i < 180; ++i) {
        const auto start = Clock::now();
        engine.Frame(1.0 / 60.0);
        frames.push_back(Seconds(Clock::now() - start) * 1000.0);
    }
    std::sort(frames.begin(), frames.end());
    std::printf(
        "heaviest frame: balls_in_play=%d median_ms=%.3f p95_ms=%.3f (draw list built, no GPU)\n",
        inPlay, frames[frames.size() / 2], frames[frames.size() * 95 / 100]);
}

// Every ball of the pool handed out and given back, over and over: once the pool's lists and
// the host's children have grown, showing, hiding and re-parenting a ball allocate nothing.
void PoolHandOutAndGiveBack() {
    engine::Engine engine;
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes().LoadSceneNow(SceneNames::c_Game);
    engine.Frame(1.0 / 60.0);
    auto& pool = *BallManager::Instance()->m_Pool;
    const int size = static_cast<int>(pool.ReadyToEnableObjects().size());
    std::vector<Ball*> out;
    out.reserve(static_cast<std::size_t>(size));
    auto cycle = [&] {
        for (int i = pool.NbLockInstance(); i < size; ++i) {
            out.push_back(&pool.CreatePoolable({0.0f, 100.0f, 0.0f}));
        }
        for (Ball* ball : out) {
            ball->PoolObjectState(Ball::State::ReadyToEnable);
        }
        out.clear();
    };
    cycle(); // the lists and the host's children reach their size
    const std::size_t before = test::AllocationCount();
    constexpr int c_Cycles = 20;
    for (int i = 0; i < c_Cycles; ++i) {
        cycle();
    }
    std::printf("pool hand-out and give-back: balls=%d cycles=%d allocations=%zu\n", size,
                c_Cycles, test::AllocationCount() - before);
}

} // namespace

int main() {
    engine::Log::SetEcho(false);
    GameTuning::Load();
    PlayOneLevel();
    HeaviestFrame();
    PoolHandOutAndGiveBack();
    return 0;
}
