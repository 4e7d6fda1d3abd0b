// What a frame of the game costs, each figure the median of several runs in this process:
//   frame ratio=R balls=N gl=off   the game scene's whole frame (physics, behaviours, UI, the
//                                  draw list built) against Box2D's own step of its bodies in the
//                                  same frames, a level's first step with obstacles and N balls
//                                  poured in (the low tier's 300, the high tier's 600); beside it
//                                  the frame against a fresh copy of those bodies in a world of
//                                  their own (see FrameFigures);
//   frame ratio=R balls=N gl=on    the same frame drawn by OpenGL ES offscreen (Mesa's software
//                                  rasteriser here) and presented, with the GL submit's own cost
//                                  beside it;
//   level speed=X physics_speed=P  the first five levels of seed 1 autoplayed headless, as
//                                  `cascade --headless --autoplay --levels 5 --seed 1` plays
//                                  them: simulated seconds per wall second of the whole run,
//                                  and (P) of its time in the physics step, which is what the
//                                  physics alone would allow, with Box2D's own step beside it,
//                                  and before it each level's own figures (`level N:`);
//   frame allocations=A            heap allocations per frame once the pour is in place;
//   play allocations=A             heap allocations per frame of the first level of seed 1
//                                  autoplayed, from its first ball poured to its result;
//   level overhead=R us_per_ball=U the first five levels of seeds 1, 9 and 21 autoplayed
//                                  headless: whole frames against Box2D's step of the game's
//                                  world in them (R), and the rest of the frame per ball in
//                                  play per frame (U, microseconds);
//   startup instructions=I         `cascade --headless --frames 1` under callgrind, with
//                                  `--version` beside it (when valgrind is there);
//   startup wall_ms=W fsyncs=N     the same command launched, the wall time from the launch to
//                                  its first frame done, and the disk syncs it asked for before
//                                  (counted by a preload library, bench/SyncCounter.cpp).
// And the heap allocations of the ball pool handing balls out and taking them back.
#include "RawWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/builder/GameTuning.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/core/LevelSeed.h"
#include "game/core/SceneNames.h"
#include "game/level/AutoQuality.h"
#include "game/level/LevelStep.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/scenes/GameScenes.h"
#include "support/AllocationCounter.h"

#include <GLES2/gl2.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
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

// The first five levels of seed 1, as `cascade --headless --autoplay --levels 5 --seed 1`
// plays them: simulated seconds per wall second of the whole run, and of the time spent in the
// physics step alone (Physics2D::Step) and in Box2D's own step, all from the same run.
struct LevelRun {
    double simulated = 0.0; // seconds
    double wall = 0.0;      // seconds
    engine::Physics2D::StepTimes physics;
    std::string report; // the autoplayer's lines, the same in every run
    int levels = 0;     // finished
    // Each level's own share, from the end of the one before to its result line.
    struct Level {
        double simulated = 0.0;
        double wall = 0.0;
        double simulation = 0.0; // seconds in Box2D's own step
    };
    std::vector<Level> perLevel;
};

constexpr int c_Levels = 5;

LevelRun PlayLevels() {
    engine::Random::Seed(1);
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    LevelRun run;
    const auto start = Clock::now();
    LevelRun::Level before;
    const auto levelEnded = [&] {
        const LevelRun::Level now{.simulated = engine.GetTime().GetUnscaledTimeExact(),
                                  .wall = Milliseconds(Clock::now() - start) / 1000.0,
                                  .simulation = engine.GetPhysics2D().GetStepTimes().simulation};
        run.perLevel.push_back({.simulated = now.simulated - before.simulated,
                                .wall = now.wall - before.wall,
                                .simulation = now.simulation - before.simulation});
        before = now;
    };
    engine.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(AutoPlayer::Definition{
            .levels = c_Levels, .report = [&run, &levelEnded](const std::string& line) {
                run.report += line + "\n";
                if (line.rfind("level=", 0) == 0) {
                    ++run.levels;
                    levelEnded();
                }
            }});
    engine.GetScenes().LoadSceneNow(SceneNames::c_Launcher);

    // The headless loop's frame: the target frame rate's period, in double precision.
    const double frame = 1.0 / engine.GetTime().GetTargetFrameRate();
    while (!engine.IsQuitting() && engine.GetTime().GetFrameCount() < 60 * 60 * 60) {
        engine.Frame(frame);
    }
    run.wall = Milliseconds(Clock::now() - start) / 1000.0;
    run.simulated = engine.GetTime().GetUnscaledTimeExact();
    run.physics = engine.GetPhysics2D().GetStepTimes();
    return run;
}

void LevelSpeed() {
    constexpr int c_Runs = 5;
    std::vector<double> speeds;
    std::vector<double> physicsSpeeds;
    std::vector<double> box2dSpeeds;
    std::vector<double> physicsShares;
    LevelRun first;
    bool same = true;
    for (int i = 0; i < c_Runs; ++i) {
        const LevelRun run = PlayLevels();
        speeds.push_back(run.simulated / run.wall);
        physicsSpeeds.push_back(run.simulated / run.physics.step);
        box2dSpeeds.push_back(run.simulated / run.physics.simulation);
        physicsShares.push_back(run.physics.step / run.wall);
        if (i == 0) {
            first = run;
        } else {
            same = same && run.report == first.report && run.simulated == first.simulated;
        }
    }
    // Each level of the first run, to tell the heavy ones from the light.
    for (std::size_t i = 0; i < first.perLevel.size(); ++i) {
        const LevelRun::Level& level = first.perLevel[i];
        std::printf("level %zu: speed=%.0f box2d_speed=%.0f simulated_s=%.1f\n", i + 1,
                    level.simulated / level.wall, level.simulated / level.simulation,
                    level.simulated);
    }
    std::printf("level speed=%.0f physics_speed=%.0f box2d_speed=%.0f (simulated seconds per "
                "wall second: the whole run, its time in Physics2D::Step, in Box2D's own step; "
                "levels=%d seed=1 simulated_s=%.1f physics_share=%.2f, median of %d runs%s)\n",
                Median(speeds), Median(physicsSpeeds), Median(box2dSpeeds), first.levels,
                first.simulated, Median(physicsShares), c_Runs,
                same ? "" : "; WARNING: the runs did not play alike");
}

// The engine's cost in real play: the first five levels of each pinned seed autoplayed as
// `cascade --headless --autoplay --levels 5 --seed S` plays them, every frame timed whole and
// against Box2D's own step inside it, with the balls in play counted each frame.
struct Overhead {
    double frames = 0.0;     // seconds of whole frames
    double simulation = 0.0; // seconds of those in Box2D's own step
    double ballFrames = 0.0; // balls in play, summed over the frames
    std::string report;      // the autoplayer's lines, the same in every run
};

Overhead PlayForOverhead(int seed) {
    engine::Random::Seed(seed);
    LevelSeed::FirstLevelFromGenerator();
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    Overhead run;
    engine.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(
            AutoPlayer::Definition{.levels = c_Levels, .report = [&run](const std::string& line) {
                                       run.report += line + "\n";
                                   }});
    engine.GetScenes().LoadSceneNow(SceneNames::c_Launcher);
    const double frame = 1.0 / engine.GetTime().GetTargetFrameRate();
    Clock::duration frames{};
    while (!engine.IsQuitting() && engine.GetTime().GetFrameCount() < 60 * 60 * 60) {
        const auto start = Clock::now();
        engine.Frame(frame);
        frames += Clock::now() - start;
        const BallManager* balls = BallManager::Instance();
        if (balls && balls->m_Pool) {
            run.ballFrames += balls->m_Pool->NbLockInstance();
        }
    }
    run.frames = std::chrono::duration<double>(frames).count();
    run.simulation = engine.GetPhysics2D().GetStepTimes().simulation;
    return run;
}

// R = whole frames / Box2D's step over the three seeds' levels together; U = the rest of the
// frame (the engine and the game) per ball in play per frame, in microseconds.
void LevelOverhead() {
    constexpr int c_Seeds[] = {1, 9, 21};
    constexpr int c_Runs = 3;
    std::vector<double> ratios;
    std::vector<double> perBall;
    std::vector<std::string> firstReports;
    bool same = true;
    for (int i = 0; i < c_Runs; ++i) {
        Overhead all;
        for (std::size_t s = 0; s < std::size(c_Seeds); ++s) {
            const Overhead run = PlayForOverhead(c_Seeds[s]);
            all.frames += run.frames;
            all.simulation += run.simulation;
            all.ballFrames += run.ballFrames;
            if (i == 0) {
                firstReports.push_back(run.report);
                std::printf("level overhead seed=%d: ratio=%.3f frames_s=%.3f box2d_s=%.3f "
                            "ball_frames=%.0f\n",
                            c_Seeds[s], run.frames / run.simulation, run.frames, run.simulation,
                            run.ballFrames);
            } else {
                same = same && run.report == firstReports[s];
            }
        }
        ratios.push_back(all.frames / all.simulation);
        perBall.push_back(1e6 * (all.frames - all.simulation) / all.ballFrames);
    }
    std::printf("level overhead=%.3f us_per_ball=%.3f (whole frames against Box2D's step, the "
                "first %d levels of seeds 1, 9 and 21 autoplayed headless; the rest of the frame "
                "per ball in play per frame; median of %d runs%s)\n",
                Median(ratios), Median(perBall), c_Levels, c_Runs,
                same ? "" : "; WARNING: the runs did not play alike");
}

// The first level of seed 1 autoplayed, as `cascade --headless --autoplay --seed 1` plays it:
// heap allocations per frame from the frame after the first ball leaves the pool to the one
// that reports the level's result. Frames that load a scene are left out.
void PlayAllocations() {
    engine::Random::Seed(1);
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    bool ended = false;
    engine.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(
            AutoPlayer::Definition{.levels = 1, .report = [&ended](const std::string& line) {
                                       ended = ended || line.rfind("level=", 0) == 0;
                                   }});
    bool loaded = false;
    engine.GetScenes().sceneLoaded.Add([&loaded](engine::Scene&) { loaded = true; });
    engine.GetScenes().LoadSceneNow(SceneNames::c_Launcher);

    const double frame = 1.0 / engine.GetTime().GetTargetFrameRate();
    std::vector<std::size_t> perFrame;
    bool pouring = false;
    while (!ended && !engine.IsQuitting() && engine.GetTime().GetFrameCount() < 60 * 60 * 10) {
        loaded = false;
        const std::size_t before = test::AllocationCount();
        engine.Frame(frame);
        const std::size_t made = test::AllocationCount() - before;
        if (pouring && !loaded) {
            perFrame.push_back(made);
        }
        const BallManager* balls = BallManager::Instance();
        pouring = pouring || (balls && balls->m_Pool && balls->m_Pool->NbLockInstance() > 0);
    }
    if (!ended || perFrame.empty()) {
        std::printf("play allocations skipped: level 1 of seed 1 did not finish\n");
        return;
    }
    std::size_t total = 0;
    for (const std::size_t made : perFrame) {
        total += made;
    }
    std::printf("play allocations=%.1f (per frame, mean over %zu frames of level 1 seed 1 "
                "autoplayed; worst frame %zu)\n",
                static_cast<double>(total) / static_cast<double>(perFrame.size()), perFrame.size(),
                *std::max_element(perFrame.begin(), perFrame.end()));
}

// The GL renderer, timed: what handing a frame's list to the driver costs the CPU.
class TimedBackend : public engine::RenderBackend {
public:
    void Draw(const engine::DrawList& list, const engine::Mat4& viewProjection,
              engine::Color background, int width, int height) override {
        const auto start = Clock::now();
        m_Gl.Draw(list, viewProjection, background, width, height);
        m_Spent += Clock::now() - start;
    }
    bool IsReady() const { return m_Gl.IsReady(); }
    Clock::duration m_Spent{};

private:
    engine::GlRenderer m_Gl;
};

// Takes each frame's list and draws nothing: the frame without GL still builds its list, as a
// frame with a GPU would (with no backend at all the render system skips building it).
class ListOnlyBackend : public engine::RenderBackend {
public:
    void Draw(const engine::DrawList& list, const engine::Mat4&, engine::Color, int, int) override {
        m_Triangles = list.GetTriangleCount();
    }

private:
    std::size_t m_Triangles = 0;
};

// The tier whose budget the pool gets: the quality tier is class-wide, so it goes back to the
// lowest when the scene is done.
class Tier {
public:
    explicit Tier(int ups)
        : m_Ups(ups) {
        for (int i = 0; i < m_Ups; ++i) {
            AutoQuality::IncreaseQuality();
        }
    }
    ~Tier() {
        for (int i = 0; i < m_Ups; ++i) {
            AutoQuality::DecreaseQuality();
        }
    }
    Tier(const Tier&) = delete;
    Tier& operator=(const Tier&) = delete;

private:
    int m_Ups;
};

// A world that has played for a while steps slower than a fresh copy of the same bodies: Box2D's
// continuous collision walks the whole contact list once for every impact it resolves, and after
// thousands of contacts made and dropped that list is strewn over memory, where a copy lays it
// out in order (the copy's step over strewn memory measured 1.6 times its step over fresh
// memory here, slower than the game world's). So the ratio is taken against the step of the
// game's own world, timed inside the frame; the fresh copy is reported beside it.
struct FrameFigures {
    int balls = 0;
    double frameMs = 0.0;
    double stepMs = 0.0; // Box2D's own step of the game world, in those frames
    double ratio = 0.0;  // frameMs / stepMs
    double bareMs = 0.0; // a fresh copy of the same bodies stepped alone
    double bareRatio = 0.0;
    double submitMs = 0.0;
    double rasterMs = 0.0;
    double allocationsPerFrame = 0.0;
};

// The game scene at a tier's budget: a multiplier across the first step fills the pool, and
// the balls fall through the step's walls and gates into its bucket. Then rounds of whole
// frames and of bare steps of a fresh copy of the same bodies in turn (copied from the engine's
// world at the start of each round), so that both see the same bodies and machine conditions.
std::optional<FrameFigures> GameFrame(int tierUps, bool gl) {
    engine::Random::Seed(2);
    engine::Engine engine;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<TimedBackend> backend;
    if (gl) {
        window = engine::Window::OpenOffscreen({.resizable = false});
        if (!window) {
            return std::nullopt;
        }
        backend = std::make_unique<TimedBackend>();
        if (!backend->IsReady()) {
            return std::nullopt;
        }
    }
    engine.GetScreen().SetSize(540, 960);
    engine::RenderSystem renderSystem(engine);
    ListOnlyBackend listOnly;
    renderSystem.SetBackend(backend ? static_cast<engine::RenderBackend*>(backend.get())
                                    : &listOnly);
    const Tier tier(tierUps);
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes().LoadSceneNow(SceneNames::c_Game);
    engine.Frame(c_Frame);

    LevelManager& level = *LevelManager::Instance();
    const LevelStep& step = *GameManager::Instance()->GetLevelStepList().front();
    const float top = step.m_PosYMax - level.m_levelData.HeightTopGap - 3.0f;
    engine::GameObject& gate =
        ObstacleTemplates::Multiplicator(GameTuning::Get().m_ObstacleData).Instantiate();
    gate.GetTransform().SetPosition({0.0f, top + 1.0f, 0.0f});
    auto& multiplier = *gate.GetComponent<Multiplicator>();
    multiplier.Init(level.WidthLevel() - 1.0f, 1.0f, &level.m_levelData);
    multiplier.UpdateOperator(9);

    // The pour goes on as the player's would: whatever leaves the pool is requested again
    // above the gate, so that the pool stays at its budget.
    BallManager& balls = *BallManager::Instance();
    const int budget = balls.m_MaxPoolSize;
    int poured = 0;
    const auto pour = [&] {
        for (int i = balls.NbBallToRequest(); i > 0; --i, ++poured) {
            const float x = -5.0f + 10.0f * static_cast<float>(poured % 11) / 10.0f;
            const float y = top + 4.0f + 0.6f * static_cast<float>(poured / 11 % 5);
            balls.RequestBall(BallRequest({x, y, 0.0f}));
        }
    };
    // Untimed: the software rasteriser finishes the frame before anything else is measured.
    const auto finish = [&] {
        if (window) {
            const auto start = Clock::now();
            glFinish();
            return Clock::now() - start;
        }
        return Clock::duration{};
    };
    // Poured until the pool is full (or 30 s), then a second for the pile to form.
    const auto frame = [&] {
        pour();
        engine.Frame(c_Frame);
        if (window) {
            window->Present();
            finish();
        }
    };
    while ((balls.NbBallRequested() > 0 || balls.m_Pool->NbLockInstance() < budget) &&
           engine.GetTime().GetFrameCount() < 60 * 30) {
        frame();
    }
    for (int i = 0; i < 60; ++i) {
        frame();
    }

    constexpr int c_Rounds = 9;
    constexpr int c_PerRound = 20;
    std::vector<double> ratios;
    std::vector<double> frames;
    std::vector<double> steps;
    std::vector<double> bares;
    std::vector<double> bareRatios;
    std::vector<double> submits;
    std::vector<double> rasters;
    std::vector<double> allocations;
    std::vector<double> inPlay;
    for (int round = 0; round < c_Rounds; ++round) {
        inPlay.push_back(balls.m_Pool->NbLockInstance());
        std::unique_ptr<b2World> raw = bench::BuildRawWorld(engine.GetPhysics2D());
        Clock::duration frameTime{};
        Clock::duration submitTime{};
        Clock::duration rasterTime{};
        const std::size_t allocationsBefore = test::AllocationCount();
        const engine::Physics2D::StepTimes stepsBefore = engine.GetPhysics2D().GetStepTimes();
        for (int i = 0; i < c_PerRound; ++i) {
            pour();
            const auto start = Clock::now();
            if (backend) {
                backend->m_Spent = {};
            }
            engine.Frame(c_Frame);
            if (window) {
                const auto present = Clock::now();
                window->Present();
                submitTime += backend->m_Spent + (Clock::now() - present);
            }
            frameTime += Clock::now() - start;
            rasterTime += finish();
        }
        allocations.push_back(static_cast<double>(test::AllocationCount() - allocationsBefore) /
                              c_PerRound);
        const double stepMs =
            1000.0 * (engine.GetPhysics2D().GetStepTimes().simulation - stepsBefore.simulation) /
            c_PerRound;
        Clock::duration bareTime{};
        for (int i = 0; i < c_PerRound; ++i) {
            const auto start = Clock::now();
            bench::StepRaw(*raw, c_Frame);
            bareTime += Clock::now() - start;
        }
        const double frameMs = Milliseconds(frameTime) / c_PerRound;
        const double bareMs = Milliseconds(bareTime) / c_PerRound;
        frames.push_back(frameMs);
        steps.push_back(stepMs);
        ratios.push_back(frameMs / stepMs);
        bares.push_back(bareMs);
        bareRatios.push_back(frameMs / bareMs);
        submits.push_back(Milliseconds(submitTime) / c_PerRound);
        rasters.push_back(Milliseconds(rasterTime) / c_PerRound);
    }
    return FrameFigures{.balls = static_cast<int>(Median(inPlay)),
                        .frameMs = Median(frames),
                        .stepMs = Median(steps),
                        .ratio = Median(ratios),
                        .bareMs = Median(bares),
                        .bareRatio = Median(bareRatios),
                        .submitMs = Median(submits),
                        .rasterMs = Median(rasters),
                        .allocationsPerFrame = Median(allocations)};
}

void FrameRatios() {
    const struct {
        const char* tier;
        int ups; // from the lowest tier
    } tiers[] = {{"low", 0}, {"high", 3}};
    std::optional<double> allocations;
    for (const auto& tier : tiers) {
        const std::optional<FrameFigures> off = GameFrame(tier.ups, false);
        std::printf("game frame: tier=%s balls=%d frame_ms=%.3f box2d_step_ms=%.3f "
                    "fresh_copy_step_ms=%.3f (draw list built, no GPU)\n",
                    tier.tier, off->balls, off->frameMs, off->stepMs, off->bareMs);
        std::printf("frame ratio=%.2f balls=%d gl=off fresh_copy_ratio=%.2f\n", off->ratio,
                    off->balls, off->bareRatio);
        if (!allocations) {
            allocations = off->allocationsPerFrame;
        }
        const std::optional<FrameFigures> on = GameFrame(tier.ups, true);
        if (!on) {
            std::printf("frame ratio skipped balls=%d gl=on: no offscreen OpenGL ES context\n",
                        off->balls);
            continue;
        }
        std::printf("frame ratio=%.2f balls=%d gl=on submit_ms=%.3f submit_ratio=%.2f "
                    "(frame_ms=%.3f box2d_step_ms=%.3f fresh_copy_step_ms=%.3f; then the "
                    "software rasteriser finishing, untimed above, raster_ms=%.3f)\n",
                    on->ratio, on->balls, on->submitMs, on->submitMs / on->stepMs, on->frameMs,
                    on->stepMs, on->bareMs, on->rasterMs);
    }
    std::printf("frame allocations=%.1f (per frame, the low tier's pour in place, no GPU)\n",
                *allocations);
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

// Runs `command` with its output thrown away; answers whether it succeeded.
bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The instructions callgrind counted for `arguments`, or nothing if it could not run.
std::optional<double> Instructions(const std::filesystem::path& folder,
                                   const std::string& arguments) {
    const std::filesystem::path out = folder / "callgrind.out";
    std::filesystem::remove(out);
    if (!Run("valgrind --tool=callgrind --callgrind-out-file=" + out.string() + " " +
             CASCADE_BINARY + " " + arguments)) {
        return std::nullopt;
    }
    std::ifstream file(out);
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
            return std::stod(line.substr(line.find(':') + 1));
        }
    }
    return std::nullopt;
}

// Start-up to the first frame: instruction counts are steady from run to run where wall time
// on a shared machine is not, so callgrind's count is the figure when valgrind is there.
void StartupInstructions(const std::filesystem::path& folder) {
    const std::string firstFrame = "--headless --frames 1 --data-dir " + (folder / "data").string();
    constexpr int c_Runs = 3;
    std::vector<double> frames;
    std::vector<double> versions;
    for (int i = 0; i < c_Runs; ++i) {
        const std::optional<double> frame = Instructions(folder, firstFrame);
        const std::optional<double> version = Instructions(folder, "--version");
        if (!frame || !version) {
            break;
        }
        frames.push_back(*frame);
        versions.push_back(*version);
    }
    if (frames.empty()) {
        std::printf("startup instructions skipped: %s did not run under callgrind\n",
                    CASCADE_BINARY);
        return;
    }
    std::printf("startup instructions=%.0f (callgrind, cascade --headless --frames 1; "
                "--version: %.0f)\n",
                Median(frames), Median(versions));
}

// One launch of the game to its first frame: the wall time from the launch to the moment its
// `first-frame` line arrives, and the disk syncs it asked for before (the preload library's
// lines, which come down the same pipe in order).
struct Launch {
    double wallMs = 0.0;
    int syncs = 0;
};

std::optional<Launch> LaunchToFirstFrame(const std::filesystem::path& data) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string dataDir = data.string();
    std::vector<std::string> arguments = {CASCADE_BINARY,  "--headless", "--frames", "1",
                                          "--frame-stats", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = {std::string("LD_PRELOAD=") + SYNC_COUNTER_LIBRARY};
    for (char** variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).rfind("LD_PRELOAD=", 0) != 0) {
            environment.emplace_back(*variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, CASCADE_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::optional<Launch> launch;
    int syncs = 0;
    FILE* output = ::fdopen(pipeEnds[0], "r");
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        const std::string_view text(line);
        if (text.rfind("sync-counter ", 0) == 0) {
            ++syncs;
        } else if (text.rfind("first-frame ", 0) == 0 && !launch) {
            launch = Launch{.wallMs = Milliseconds(Clock::now() - start), .syncs = syncs};
        }
    }
    std::fclose(output);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return launch;
}

// The wall time and the disk syncs from launch to the first frame headless, on a store the game
// made on an earlier launch (the usual start), with the very first launch's syncs beside them.
void StartupWall(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "wall";
    const std::optional<Launch> first = LaunchToFirstFrame(data);
    constexpr int c_Runs = 9;
    std::vector<double> walls;
    std::vector<double> syncs;
    for (int i = 0; first && i < c_Runs; ++i) {
        const std::optional<Launch> launch = LaunchToFirstFrame(data);
        if (!launch) {
            break;
        }
        walls.push_back(launch->wallMs);
        syncs.push_back(launch->syncs);
    }
    if (walls.empty()) {
        std::printf("startup wall skipped: %s did not reach its first frame\n", CASCADE_BINARY);
        return;
    }
    std::printf(
        "startup wall_ms=%.1f fsyncs=%.0f (cascade --headless --frames 1, launch to first "
        "frame: the median wall of %d launches, the most syncs of any; the first launch, making "
        "its store: wall_ms=%.1f fsyncs=%d)\n",
        Median(walls), *std::max_element(syncs.begin(), syncs.end()), c_Runs, first->wallMs,
        first->syncs);
}

void Startup() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("cascade-startup-bench-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(folder);
    if (Run("valgrind --version")) {
        StartupInstructions(folder);
    }
    StartupWall(folder);
    std::filesystem::remove_all(folder);
}

} // namespace

// `level_bench` runs every part; `level_bench frame|level|overhead|pool|play|startup` runs one, for
// profiling.
int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    GameTuning::Load();
    const std::string only = argc > 1 ? argv[1] : "";
    const struct {
        const char* name;
        void (*run)();
    } parts[] = {{"frame", FrameRatios},      {"level", LevelSpeed},
                 {"overhead", LevelOverhead}, {"pool", PoolHandOutAndGiveBack},
                 {"play", PlayAllocations},   {"startup", Startup}};
    bool ran = false;
    for (const auto& part : parts) {
        if (only.empty() || only == part.name) {
            part.run();
            ran = true;
        }
    }
    if (!ran) {
        std::fprintf(stderr, "usage: level_bench [frame|level|overhead|pool|play|startup]\n");
        return 2;
    }
    return 0;
}
