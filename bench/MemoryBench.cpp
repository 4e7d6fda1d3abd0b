// What a long headless run holds in memory: the goal is a resident size after 60 autoplayed
// levels within 1 MB of the size after the first. Prints
//   memory rss_growth_mb=G levels=60 seed=3   G = RSS after level 60 less RSS after level 1,
//                                              read in this process as the levels end, with the
//                                              heap in use beside it (what the allocator hands
//                                              out, free of its own caching) and the shots the
//                                              audio recorder keeps;
//   memory binary peak_rss_mb=A/B              `cascade --headless --autoplay --seed 3` with
//                                              --levels 1 and 60: the game binary's peak resident
//                                              size (its own store, its real start-up).
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/builder/GameTuning.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameScenes.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int c_Levels = 60;
constexpr int c_Seed = 3;
constexpr double c_Mb = 1024.0 * 1024.0;

// This process's resident size now, in bytes (VmRSS of /proc/self/status).
double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return 1024.0 * std::stod(line.substr(6));
        }
    }
    return 0.0;
}

// What the allocator has handed out and not had back: small blocks and mapped large ones.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

struct Sample {
    double rss = 0.0;
    double heap = 0.0;
};

// The levels played in this process as `cascade --headless --autoplay` plays them, sampled as
// the first and the last level's result lines come.
void InProcess() {
    engine::Random::Seed(c_Seed);
    engine::Engine engine;
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    int levels = 0;
    Sample first;
    Sample last;
    engine.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(
            AutoPlayer::Definition{.levels = c_Levels, .report = [&](const std::string& line) {
                                       if (line.rfind("level=", 0) != 0) {
                                           return;
                                       }
                                       ++levels;
                                       const Sample now{ResidentBytes(), HeapBytes()};
                                       (levels == 1 ? first : last) = now;
                                   }});
    engine.GetScenes().LoadSceneNow(SceneNames::c_Launcher);
    const double frame = 1.0 / engine.GetTime().GetTargetFrameRate();
    while (!engine.IsQuitting() && engine.GetTime().GetFrameCount() < 60 * 60 * 60 * 2) {
        engine.Frame(frame);
    }
    if (levels < c_Levels) {
        std::printf("memory skipped: %d of %d levels played\n", levels, c_Levels);
        return;
    }
    std::size_t kept = 0;
    std::size_t played = 0;
    if (auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine.GetAudio())) {
        kept = audio->GetShots().size();
        played = audio->GetShotCount();
    }
    std::printf("memory rss_growth_mb=%.2f levels=%d seed=%d (rss_mb %.2f after level 1, %.2f "
                "after level %d; heap in use %.2f -> %.2f MB; audio recorder keeps %zu of %zu "
                "shots)\n",
                (last.rss - first.rss) / c_Mb, c_Levels, c_Seed, first.rss / c_Mb, last.rss / c_Mb,
                c_Levels, first.heap / c_Mb, last.heap / c_Mb, kept, played);
}

// The game binary's peak resident size over `levels` autoplayed levels, in bytes.
std::optional<double> BinaryPeak(const std::filesystem::path& folder, int levels) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> arguments = {
        CASCADE_BINARY,         "--headless", "--autoplay",           "--levels",
        std::to_string(levels), "--seed",     std::to_string(c_Seed), "--data-dir",
        folder.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return 1024.0 * static_cast<double>(usage.ru_maxrss);
}

void Binary() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("cascade-memory-bench-" + std::to_string(static_cast<long>(::getpid())));
    const std::optional<double> one = BinaryPeak(folder, 1);
    const std::optional<double> all = BinaryPeak(folder, c_Levels);
    std::filesystem::remove_all(folder);
    if (!one || !all) {
        std::printf("memory binary skipped: %s did not run\n", CASCADE_BINARY);
        return;
    }
    std::printf("memory binary peak_rss_mb=%.2f/%.2f (cascade --headless --autoplay --seed %d, "
                "--levels 1 / %d)\n",
                *one / c_Mb, *all / c_Mb, c_Seed, c_Levels);
}

} // namespace

int main() {
    engine::Log::SetEcho(false);
    GameTuning::Load();
    InProcess();
    Binary();
    return 0;
}
