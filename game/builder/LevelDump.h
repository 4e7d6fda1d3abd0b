#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {
class GameObject;
} // namespace engine

// Writes the built level as JSON, in world coordinates: every step (index, top, bottom), the
// side walls and chutes (both ends), the step buckets (position, width, height), the ball
// shrinkers, the final bucket; every obstacle line (bounds, x limits, whether it oscillates),
// every pattern wall (both ends, thickness, kind: vertical, bifurcation or the side of an
// oscillating gate), every free compartment, and every obstacle (kind, position, width,
// height, and its number, goal, throws, teleporter partner (an index in the list) and whether
// it oscillates, with the x range its centre slides over). The same seed writes the same text:
// pieces are listed in build order and numbers with fixed precision.
class LevelDump {
public:
    // The dump of the level of the scene's LevelManager. Allowed once the level is built.
    static std::string ToJson();
    // An obstacle's kind as the dump names it: "multiplier", "subtractor", "bumper",
    // "teleporter", "breakableWall", "spinningBlades" or "peg".
    static std::string ObstacleKind(const engine::GameObject& obstacle);
    // How many obstacles of each kind the built level holds (those still in the scene).
    static std::map<std::string, int> ObstacleCounts();
    // Writes ToJson() to `path`; answers false (and logs why) when it cannot be written.
    static bool Write(const std::filesystem::path& path);
    // Process-wide: when set, every level build writes its dump to this path as soon as it
    // is built (the command line's --dump-level). Empty: no dump.
    static void WriteAfterBuild(std::optional<std::filesystem::path> path) {
        s_AfterBuild = std::move(path);
    }
    static const std::optional<std::filesystem::path>& AfterBuildPath() { return s_AfterBuild; }

private:
    static inline std::optional<std::filesystem::path> s_AfterBuild;
};
