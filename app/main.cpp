// cascade: the game, and its command line.
#include "BuildCommit.h"
#include "app/CommandLine.h"
#include "app/Demos.h"
#include "app/Icon.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/Random.h"
#include "engine/core/RegularFile.h"
#include "engine/core/StoreText.h"
#include "engine/core/TerminalText.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/OpenAlAudio.h"
#include "engine/platform/PlatformStore.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Vibration.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/builder/GameTuning.h"
#include "game/builder/LevelDump.h"
#include "game/builder/TuningWatcher.h"
#include "game/core/Constants.h"
#include "game/core/LevelSeed.h"
#include "game/core/Progression.h"
#include "game/core/SROptions.h"
#include "game/core/SceneNames.h"
#include "game/level/TuningError.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/SavingNotice.h"
#include "services/LocalPublisher.h"
#include "services/PublisherCards.h"
#include "services/Services.h"
#include "services/WebHaptics.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

std::filesystem::path DataDirectory(const CommandLine& line) {
    return line.dataDir.empty() ? engine::DefaultDataDirectory()
                                : std::filesystem::path(line.dataDir);
}

// The publisher services of an offline run: cards drawn with the UI in a window (and in a
// screenshot of the stand-in ads, to show what a tester sees), every callback at once
// otherwise.
void InstallPublisher(const CommandLine& line, bool windowed) {
    services::LocalPublisher::Options options;
    options.dataDirectory = DataDirectory(line);
    options.testCohorts.assign(Constants::AbTest::c_All.begin(), Constants::AbTest::c_All.end());
    options.cohortOverride = line.cohort;
    options.testAds = line.testAds;
    options.consentApplies = line.consentApplies;
    if (windowed || (line.testAds && !line.screenshot.empty())) {
        options.screens = std::make_unique<services::PublisherCards>();
    } else {
        options.screens = std::make_unique<services::ImmediateScreens>(line.rewardedWatched);
    }
    services::Services::SetPublisher(
        std::make_unique<services::LocalPublisher>(std::move(options)));
}

// Prints a problem of the run on standard error, escaped: it may quote a flag, a file name or a
// cohort typed by anyone.
void Say(const std::string& problem) {
    std::fprintf(stderr, "cascade: %s\n", engine::TerminalText(problem).c_str());
}

// Prints the store as it is, read-only: an inspection creates, moves and writes nothing, and
// says on stderr what the game would set aside when it opens the store.
int ShowStore(const CommandLine& line) {
    using State = engine::StoreInspection::State;
    if (DataDirectory(line).empty()) {
        Say(engine::PlatformStoreFolderProblem({}));
        return 1;
    }
    const std::string where = engine::PlatformStoreLocation(DataDirectory(line));
    // A FIFO in a store file's place would hold the look for ever.
    if (const std::string problem = engine::PlatformStoreFilesProblem(DataDirectory(line));
        !problem.empty()) {
        Say("the settings store cannot be read: " + problem);
        return 1;
    }
    const engine::StoreInspection found = engine::InspectPlatformStore(DataDirectory(line));
    switch (found.state) {
    case State::Missing:
        std::printf("no settings store at %s\n", where.c_str());
        return 0;
    case State::Damaged:
        std::fprintf(stderr, "cascade: the settings store %s is damaged: %s\n", where.c_str(),
                     found.reason.c_str());
        return 1;
    case State::Unreadable:
        std::fprintf(stderr, "cascade: the settings store %s cannot be read: %s\n", where.c_str(),
                     found.reason.c_str());
        return 1;
    case State::Ok:
        break;
    }
    for (const std::string& note : found.notes) {
        std::fprintf(stderr, "cascade: the settings store %s: %s\n", where.c_str(), note.c_str());
    }
    // Keys and values are escaped: a newline or '=' in a key cannot make a line of its own.
    for (const auto& [key, value] : found.entries) {
        std::printf("%s=%s\n", engine::EscapedText(key, "=").c_str(),
                    engine::EscapedText(value).c_str());
    }
    return 0;
}

// The built-in player of --autoplay, for `levels` levels; false (with the reason on stderr)
// when its report cannot be written.
bool AddAutoPlayer(engine::Engine& engine, const CommandLine& line, int levels) {
    engine::GameObject& player = engine.GetScenes().GetPersistentScene().CreateObject("AutoPlayer");
    AutoPlayer::Definition definition{.levels = levels,
                                      .policy = line.autoplayPolicy == "center"
                                                    ? AutoPlayer::Policy::Center
                                                    : AutoPlayer::Policy::Careful};
    if (!line.report.empty()) {
        // A fresh report per run, each level written as it ends: a run cut short keeps the
        // levels it finished. Only a regular file: a FIFO or a device is refused unopened.
        std::string reason;
        auto file = std::make_shared<engine::OutputFile>(
            engine::OutputFile::Open(line.report, engine::OutputFile::Mode::Replace, reason));
        if (!file->IsOpen()) {
            Say("cannot write the report to " + line.report + ": it " + reason);
            return false;
        }
        // A level that cannot be recorded ends the run, status 1: the report would be missing
        // levels with nothing to tell.
        definition.record = [file, path = line.report](const LevelReport& level) {
            std::string why;
            if (file->IsOpen() && !file->Write(level.ToJsonLine() + '\n', why)) {
                file->Close(why);
                engine::Log::Error("the report could not be written to " + path + ": it " + why +
                                   "; the run stops");
                engine::Engine::Get().Quit(1);
            }
        };
    }
    player.AddComponent<AutoPlayer>(std::move(definition));
    return true;
}

// With no display, a plain start still shows the game working: the built-in player plays a
// few levels headless, each printing its line, and the run says how to see it. It plays on a
// store of its own, in memory: a demonstration does not move the player's progress.
constexpr int c_NoDisplayLevels = 3;

void PlayWithoutDisplay(engine::Engine& engine, const CommandLine& line) {
    std::printf("No display available: the built-in player plays %d levels headless.\n"
                "For a window, start Cascade in a desktop session (or under xvfb-run); for a\n"
                "picture, cascade --screenshot FILE.png [--at SECONDS].\n",
                c_NoDisplayLevels);
    engine.SetStore(std::make_unique<engine::MemoryStore>());
    AddAutoPlayer(engine, line, c_NoDisplayLevels);
}

// The scenes go first, saving what they hold; then the store gets a last chance to commit. A
// run that could not save everything says so and fails, whatever else it did.
int FinishSaving(engine::Engine& engine, const CommandLine& line, int status) {
    engine.GetScenes().UnloadAll();
    engine::SettingsStore& store = engine.GetStore();
    if (store.Flush()) {
        return status;
    }
    std::fprintf(stderr, "cascade: progress could not be saved in %s: %s\n",
                 engine::PlatformStoreLocation(DataDirectory(line)).c_str(),
                 store.UnsavedReason().c_str());
    return status == 0 ? 1 : status;
}

} // namespace

int main(int argc, char** argv) {
    // Before the store opens or SDL starts: SIGINT and SIGTERM stop the run cleanly.
    engine::InstallStopSignals();
    std::string error;
    const CommandLine line = CommandLine::Parse({argv + 1, argv + argc}, error);
    if (!error.empty()) {
        Say(error);
        std::fputs(CommandLine::Usage(), stderr);
        return 2;
    }
    engine::Log::SetVerbose(line.verbose);
    if (line.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("cascade %s (commit %s)\n", CASCADE_VERSION, CASCADE_COMMIT);
        return 0;
    }
    if (line.showStore) {
        return ShowStore(line);
    }
    if (!line.writeIcon.empty()) {
        std::string reason;
        if (!engine::SavePng(DrawIcon(256), line.writeIcon, &reason)) {
            Say("could not write the icon to " + line.writeIcon + ": " + reason);
            return 1;
        }
        return 0;
    }
    if (line.seed) {
        engine::Random::Seed(*line.seed);
    }
    // The first level's seed: --level-seed's, else with --seed one drawn from that seed (so that
    // the same seed builds the same level whatever the store holds), else the stored one.
    if (line.levelSeed) {
        LevelSeed::FirstLevel(*line.levelSeed);
    } else if (line.seed) {
        LevelSeed::FirstLevelFromGenerator();
    }

    const bool screenshot = !line.screenshot.empty();
    // A run that cannot save stops before it starts rather than play progress away.
    if (const std::string problem = engine::PlatformStoreFolderProblem(DataDirectory(line));
        !problem.empty()) {
        Say("cannot keep the settings store: " + problem +
            "; nothing would be saved, so the game does not start (choose a folder with "
            "--data-dir)");
        return 1;
    }
    // Held until the engine and its store are gone: one copy of the game a store.
    std::string refusal;
    const std::unique_ptr<engine::StoreClaim> claim =
        engine::ClaimPlatformStore(DataDirectory(line), refusal);
    if (!claim) {
        Say(refusal);
        return 1;
    }
    engine::Engine engine;
    // Installed (PREFIX/bin/cascade), the game reads its files from PREFIX/share/cascade.
    engine.SetInstallFolder(engine::InstalledFolder());
    engine.SetStore(engine::OpenPlatformStore(DataDirectory(line)));
    engine::RenderSystem renderSystem(engine);

    std::string firstScene = SceneNames::c_Launcher;
    if (!line.demo.empty()) {
        firstScene = Demos::Register(engine.GetScenes(), line.demo);
        if (firstScene.empty()) {
            Say("no demo is called \"" + line.demo + "\"; try physics");
            return 2;
        }
    } else {
        // Bad tuning stops the game here, with the file, the field and the value.
        try {
            GameTuning::Load();
        } catch (const TuningError& tuningError) {
            Say(tuningError.what());
            return 1;
        }
        if (!line.dumpLevel.empty()) {
            // Tried now, so that a missing folder or a folder in its place stops the run before
            // it plays rather than after.
            std::string reason;
            if (!engine::OutputFile::Open(line.dumpLevel, engine::OutputFile::Mode::Replace, reason)
                     .IsOpen()) {
                Say("cannot write the level dump to " + line.dumpLevel + ": it " + reason);
                return 1;
            }
            LevelDump::WriteAfterBuild(std::filesystem::path(line.dumpLevel));
        }
        GameScenes::Register(engine.GetScenes());
        engine.GetScenes()
            .GetPersistentScene()
            .CreateObject("SavingNotice")
            .AddComponent<SavingNotice>();
        if (line.watchTuning) {
            engine.GetScenes()
                .GetPersistentScene()
                .CreateObject("TuningWatcher")
                .AddComponent<TuningWatcher>();
        }
        if (line.autoplay && !AddAutoPlayer(engine, line, line.levels)) {
            return 1;
        }
    }

    // A run that asked for nothing in particular: show the game working.
    const bool plainRun =
        line.demo.empty() && !line.autoplay && line.seconds < 0.0 && line.frames < 0;
    std::function<void()> onNoDisplay;
    if (plainRun) {
        onNoDisplay = [&] { PlayWithoutDisplay(engine, line); };
    }
    auto start = [&](bool windowed) {
        // Sound needs a device: a window's run opens one, headless runs and screenshots do not.
        engine.SetAudio(windowed ? engine::OpenAlAudio::Open() : nullptr);
        InstallPublisher(line, windowed);
        // On the store the run plays on (a run without a display plays on one of its own).
        if (line.startLevel && line.demo.empty()) {
            Progression::Level(*line.startLevel);
        }
        // A phone's browser vibrates; a computer has nothing to pulse.
        if (windowed && engine::HasVibration()) {
            services::Services::SetHaptics(std::make_unique<services::WebHaptics>(engine::Vibrate));
        }
        engine.GetScenes().LoadSceneNow(firstScene);
        SROptions::OnStartup();
        services::LocalPublisher::RegisterDebugOptions();
    };
    const int status = engine::RunMainLoop(engine, {.headless = line.headless,
                                                    .seconds = screenshot ? line.at : line.seconds,
                                                    .frames = screenshot ? -1 : line.frames,
                                                    .screenshot = line.screenshot,
                                                    .frameStats = line.frameStats,
                                                    .drawList = line.drawList,
                                                    .onStart = start,
                                                    .onNoDisplay = onNoDisplay});
    return FinishSaving(engine, line, status);
}
