#include "Recorder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double c_Frame = test::TestWorld::c_FrameSeconds;

engine::Routine CountWaits(int& resumed) {
    for (;;) {
        co_await engine::WaitSeconds{0.05f};
        ++resumed;
    }
}

// One behaviour with something on every clock of the frame: its updates, a timed sequence, a
// delayed call, and a tween each on game and on unscaled time (linear, 0 to 10 over 10 s), plus
// the engine's fixed-step and draw hooks.
struct PausedWorld {
    PausedWorld() {
        world.LoadScene("level", [this](engine::Scene& scene) {
            recorder = &test::AddRecorderObject(scene, journal, "r");
        });
        engine::Engine& engine = world.GetEngine();
        engine.SetFixedStep([this](float) { ++fixedSteps; });
        engine.SetDraw([this] { ++draws; });
        recorder->StartRoutine(CountWaits(sequenceResumes));
        recorder->Invoke(0.5f, [this] { ++calls; });
        engine::tween::Float(*recorder, 0.0f, 10.0f, 10.0f, [this](float v) {
            gameTween = v;
        }).SetEase(engine::Ease::Linear);
        engine::tween::Float(*recorder, 0.0f, 10.0f, 10.0f, [this](float v) { realTween = v; })
            .SetEase(engine::Ease::Linear)
            .SetUnscaled();
        world.Step(6);
    }

    // Everything that moves with the frame, to compare before and after.
    struct Snapshot {
        double time;
        double unscaledTime;
        std::int64_t frames;
        int updates;
        int fixedSteps;
        int sequenceResumes;
        int calls;
        float gameTween;
        float realTween;
    };
    Snapshot Take() {
        const engine::Time& time = world.GetTime();
        return {time.GetTimeExact(),
                time.GetUnscaledTimeExact(),
                time.GetFrameCount(),
                recorder->Updates(),
                fixedSteps,
                sequenceResumes,
                calls,
                gameTween,
                realTween};
    }

    test::Journal journal;
    test::TestWorld world;
    test::Recorder* recorder = nullptr;
    int fixedSteps = 0;
    int draws = 0;
    int sequenceResumes = 0;
    int calls = 0;
    float gameTween = -1.0f;
    float realTween = -1.0f;
};

TEST(Pause, APausedFrameOnlyDraws) {
    PausedWorld w;
    engine::Engine& engine = w.world.GetEngine();
    const PausedWorld::Snapshot before = w.Take();
    const int drawsBefore = w.draws;
    const std::size_t linesBefore = w.journal.lines.size();

    engine.SetPaused(true);
    EXPECT_TRUE(engine.IsPaused());
    for (int i = 0; i < 4; ++i) {
        engine.Frame(30.0);
    }
    const PausedWorld::Snapshot paused = w.Take();
    EXPECT_EQ(paused.time, before.time);
    EXPECT_EQ(paused.unscaledTime, before.unscaledTime);
    EXPECT_EQ(paused.frames, before.frames);
    EXPECT_EQ(paused.fixedSteps, before.fixedSteps);
    EXPECT_EQ(paused.sequenceResumes, before.sequenceResumes);
    EXPECT_EQ(paused.gameTween, before.gameTween);
    EXPECT_EQ(paused.realTween, before.realTween);
    EXPECT_EQ(w.journal.lines.size(), linesBefore) << "no update, late update or first frame";
    EXPECT_EQ(w.draws, drawsBefore + 4);

    // A delayed call due during the pause fires after it, on game time.
    engine.SetPaused(false);
    w.world.Step(20);
    EXPECT_EQ(w.calls, 0);
    w.world.Step(10);
    EXPECT_EQ(w.calls, 1);
}

// Whatever the platform's clock measured across the pause, the first frame after it counts as
// one target frame at most; the frames after it count as usual.
TEST(Pause, ResumingMakesUpNothing) {
    const struct {
        double first;    // real seconds the first frame after the pause reports
        double expected; // the seconds it counts
        int fixedSteps;  // of 1/60 s
    } cases[] = {{c_Frame, c_Frame, 1}, {30.0, c_Frame, 1}, {0.25, c_Frame, 1}, {0.005, 0.005, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        PausedWorld w;
        engine::Engine& engine = w.world.GetEngine();
        engine.SetPaused(true);
        for (int i = 0; i < 3; ++i) {
            engine.Frame(30.0);
        }
        const PausedWorld::Snapshot before = w.Take();
        engine.SetPaused(false);
        engine.Frame(c.first);
        const PausedWorld::Snapshot after = w.Take();
        EXPECT_NEAR(after.time - before.time, c.expected, 1e-9);
        EXPECT_NEAR(after.unscaledTime - before.unscaledTime, c.expected, 1e-9);
        EXPECT_EQ(after.frames, before.frames + 1);
        EXPECT_EQ(after.updates, before.updates + 1);
        EXPECT_EQ(after.fixedSteps - before.fixedSteps, c.fixedSteps);
        // The tweens run at one unit a second.
        EXPECT_NEAR(after.gameTween - before.gameTween, c.expected, 1e-4);
        EXPECT_NEAR(after.realTween - before.realTween, c.expected, 1e-4);

        engine.Frame(0.04);
        EXPECT_NEAR(w.world.GetTime().GetTimeExact() - after.time, 0.04, 1e-9);
    }
}

TEST(Pause, ChangesAreHeardOnceAndTheSoundFollows) {
    test::TestWorld world;
    engine::Engine& engine = world.GetEngine();
    std::vector<bool> heard;
    std::vector<bool> audioWhenHeard;
    engine.pauseChanged.Add([&](bool paused) {
        heard.push_back(paused);
        audioWhenHeard.push_back(
            dynamic_cast<engine::RecordingAudio&>(engine.GetAudio()).IsPaused());
    });
    engine.SetPaused(false);
    engine.SetPaused(true);
    engine.SetPaused(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(audioWhenHeard, std::vector<bool>{true});

    // A sound output installed during the pause starts paused; a shot on it plays nothing.
    engine.SetAudio(std::make_unique<engine::RecordingAudio>());
    auto& audio = dynamic_cast<engine::RecordingAudio&>(engine.GetAudio());
    EXPECT_TRUE(audio.IsPaused());
    const engine::AudioClip clip("blip", 22050, std::vector<float>(100, 0.5f));
    audio.PlayOneShot(clip, 1.0f);
    EXPECT_TRUE(audio.GetShots().empty());

    engine.SetPaused(false);
    engine.SetPaused(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(audio.IsPaused());
    audio.PlayOneShot(clip, 1.0f);
    EXPECT_EQ(audio.GetPlayedNames(), std::vector<std::string>{"blip"});
}

// A window closed while the game is paused ends the run on a paused frame.
TEST(Pause, AQuitWhilePausedIsStillAnnounced) {
    test::Journal journal;
    test::TestWorld world;
    world.LoadScene("level",
                    [&](engine::Scene& scene) { test::AddRecorderObject(scene, journal, "r"); });
    world.Step();
    world.GetEngine().SetPaused(true);
    world.GetEngine().Quit();
    world.Step();
    world.Step();
    EXPECT_EQ(journal.Count("r:Quitting"), 1);
}

// What the pointer and a key read in the frames after the resume.
std::string PointerState(const engine::Input& input) {
    return std::string(input.GetPointer() ? "H" : "-") + (input.GetPointerDown() ? "D" : "-") +
           (input.GetPointerUp() ? "U" : "-") + (input.GetPointerCancelled() ? "C" : "-");
}
std::string KeyState(const engine::Input& input) {
    return std::string(input.GetKey(engine::Key::Space) ? "H" : "-") +
           (input.GetKeyDown(engine::Key::Space) ? "D" : "-") +
           (input.GetKeyUp(engine::Key::Space) ? "U" : "-");
}

// Input fed while paused never reaches the game, and what was held when the pause began is let
// go at the resume: a release the game never saw cannot leave the pointer down.
TEST(Pause, InputWhilePausedIsDroppedAndWhatWasHeldIsLetGo) {
    const struct {
        const char* name;
        bool heldBefore;     // pointer and key held when the pause begins
        const char* fed;     // fed during the pause: "d" down, "u" up, "m" a move
        const char* pointer; // the two frames after the resume
        const char* pointerNext;
        const char* key;
        const char* keyNext;
    } cases[] = {
        {"held, released while paused", true, "u", "--UC", "----", "--U", "---"},
        {"held through the pause", true, "", "--UC", "----", "--U", "---"},
        {"held, released and pressed again while paused", true, "ud", "--UC", "----", "--U", "---"},
        {"pressed while paused", false, "d", "----", "----", "---", "---"},
        {"tapped while paused", false, "du", "----", "----", "---", "---"},
        {"moved while paused", false, "m", "----", "----", "---", "---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        engine::Engine& engine = world.GetEngine();
        engine::Input& input = engine.GetInput();
        const engine::Vec2 at{10, 20};
        input.FeedPointerMove(at);
        if (c.heldBefore) {
            input.FeedPointerDown(at);
            input.FeedKeyDown(engine::Key::Space);
        }
        world.Step();
        engine.SetPaused(true);
        for (const char* event = c.fed; *event; ++event) {
            const engine::Vec2 elsewhere{300, 400};
            if (*event == 'd') {
                input.FeedPointerDown(elsewhere);
                input.FeedKeyDown(engine::Key::Space);
            } else if (*event == 'u') {
                input.FeedPointerUp(elsewhere);
                input.FeedKeyUp(engine::Key::Space);
            } else {
                input.FeedPointerMove(elsewhere);
            }
            world.Step();
        }
        engine.SetPaused(false);
        world.Step();
        EXPECT_EQ(PointerState(input), c.pointer);
        EXPECT_EQ(KeyState(input), c.key);
        EXPECT_EQ(input.GetPointerPosition(), at) << "the pointer stays where the game saw it";
        world.Step();
        EXPECT_EQ(PointerState(input), c.pointerNext);
        EXPECT_EQ(KeyState(input), c.keyNext);
    }
}

} // namespace
