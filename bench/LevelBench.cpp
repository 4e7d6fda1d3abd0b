// Levels played headless by the autoplay player (simulated seconds per wall second); the
// heaviest frame a level has, against a bare Box2D step of the same balls: a multiplier burst
// fills the pool to the tier's budget and the balls fall through the step's obstacles, the
// draw list built as a real frame would; and the heap allocations of the ball pool handing
// balls out and taking them back.
#include "RawWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/core/GameManager.h"
#include "game/level/GameTuning.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelStep.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneNames.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float c_Frame = 1.0f / 60.0f;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Whole levels in a row, as `cascade --headless --autoplay` plays them.
void PlayLevels(int levels) {
    engine::Random::Seed(1);
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(
            AutoPlayer::Definition{.levels = levels, .report = [](const std::string& line) {
                                       std::printf("  %s\n", line.c_str());
                                   }});
    engine.GetScenes().LoadSceneNow(SceneNames::c_Launcher);

    const auto start = Clock::now();
    while (!engine.IsQuitting() && engine.GetTime().GetFrameCount() < 60 * 60 * 60) {
        engine.Frame(c_Frame);
    }
    const double wall = Milliseconds(Clock::now() - start) / 1000.0;
    const double simulated = engine.GetTime().GetUnscaledTimeExact();
    std::printf("level speed: levels=%d simulated_seconds=%.1f wall_seconds=%.2f speed=%.0fx "
                "real time\n",
                levels, simulated, wall, simulated / wall);
}

// The pool filled at once by a multiplier across the first step: the balls it makes fall
// through the step's walls and gates into the next bucket. Rounds of whole frames and of bare
// steps of the same shapes in turn, so that both see the same machine conditions.
void HeaviestFrame() {
    engine::Random::Seed(2);
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes().LoadSceneNow(SceneNames::c_Game);
    engine.Frame(c_Frame);

    LevelManager& level = *LevelManager::Instance();
    const LevelStep& step = *GameManager::Instance()->m_LevelStepList.front();
    const float top = step.m_PosYMax - level.m_levelData.HeightTopGap - 3.0f;
    engine::GameObject& gate =
        ObstacleTemplates::Multiplicator(GameTuning::Get().m_ObstacleData).Instantiate();
    gate.GetTransform().SetPosition({0.0f, top + 1.0f, 0.0f});
    auto& multiplier = *gate.GetComponent<Multiplicator>();
    multiplier.Init(level.WidthLevel() - 1.0f, 1.0f, &level.m_levelData);
    multiplier.UpdateOperator(9);

    BallManager& balls = *BallManager::Instance();
    const int budget = balls.m_MaxPoolSize;
    for (int i = 0; i < budget / 10; ++i) {
        const float x = -5.0f + 10.0f * static_cast<float>(i % 11) / 10.0f;
        balls.RequestBall(BallRequest({x, top + 4.0f + 0.6f * static_cast<float>(i / 11), 0.0f}));
    }
    while ((balls.NbBallRequested() > 0 || balls.m_Pool->NbLockInstance() < budget * 9 / 10) &&
           engine.GetTime().GetFrameCount() < 60 * 30) {
        engine.Frame(c_Frame);
    }
    const int inPlay = balls.m_Pool->NbLockInstance();
    std::unique_ptr<b2World> raw = bench::BuildRawWorld(engine.GetPhysics2D());

    constexpr int c_Rounds = 12;
    constexpr int c_PerRound = 15;
    std::vector<double> frames;
    std::vector<double> steps;
    for (int round = 0; round < c_Rounds; ++round) {
        for (int i = 0; i < c_PerRound; ++i) {
            const auto start = Clock::now();
            engine.Frame(c_Frame);
            frames.push_back(Milliseconds(Clock::now() - start));
        }
        for (int i = 0; i < c_PerRound; ++i) {
            const auto start = Clock::now();
            bench::StepRaw(*raw, c_Frame);
            steps.push_back(Milliseconds(Clock::now() - start));
        }
    }
    const double frame = Median(frames);
    const double bare = Median(steps);
    std::printf("heaviest frame: balls_in_play=%d frame_ms=%.3f bare_box2d_step_ms=%.3f "
                "(draw list built, no GPU)\n",
                inPlay, frame, bare);
    std::printf("frame ratio=%.2f balls=%d gl=off\n", frame / bare, inPlay);
}

// Every ball of the pool handed out and given back, over and over: once the pool's lists and
// the host's children have grown, showing, hiding and re-parenting a ball allocate nothing.
void PoolHandOutAndGiveBack() {
    engine::Engine engine;
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes().LoadSceneNow(SceneNames::c_Game);
    engine.Frame(c_Frame);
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
    std::printf("pool hand-out and give-back: balls=%d cycles=%d allocations=%zu\n", size, c_Cycles,
                test::AllocationCount() - before);
}

} // namespace

int main() {
    engine::Log::SetEcho(false);
    GameTuning::Load();
    PlayLevels(5);
    HeaviestFrame();
    PoolHandOutAndGiveBack();
    return 0;
}
