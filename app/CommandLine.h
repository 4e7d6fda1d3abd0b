#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of `cascade`.
struct CommandLine {
    bool headless = false;
    double seconds = -1.0; // stop after this many simulated seconds (< 0: never)
    long long frames = -1; // stop after this many frames (< 0: never)
    std::optional<std::uint64_t> seed;
    std::optional<int> levelSeed;  // the first level's seed (0 to 2^31 - 1)
    std::optional<int> startLevel; // the saved level is set to this before the game starts
    std::string dataDir;           // empty: the default data directory
    bool showStore = false;
    std::string screenshot; // render offscreen, write this PNG and exit (empty: play)
    double at = 1.0;        // the simulated second the screenshot shows
    std::string demo;       // an engine demo scene to run instead of the game (empty: the game)
    bool autoplay = false;  // a built-in player plays
    int levels = 1;         // with autoplay: how many levels to play before quitting
    std::string autoplayPolicy = "careful"; // with autoplay: "careful" aims, "center" never steers
    bool watchTuning = false;               // reload the tuning files when one changes
    bool frameStats = false;                // print the frames' wall times at the end
    bool drawList = false;                  // headless: build each frame's draw list anyway
    std::string writeIcon;                  // write the icon to this PNG file, and exit
    std::string report;                     // with autoplay: one JSON line per level to this file
    std::string dumpLevel; // write each built level to this JSON file (empty: no dump)
    std::string cohort;    // the cohort the publisher services hand out (empty: the saved one)
    bool testAds = false;  // the publisher's stand-in ads (cards, banner), for testers
    bool rewardedWatched = true; // test ads with no window: whether a video counts as watched
    bool verbose = false;        // echo the log's debug lines (normal events) too
    bool consentApplies = false; // whether the publisher services say consent rules apply
    bool help = false;
    bool version = false;

    // Parses the arguments after the program name. On a mistake, `error` says which argument
    // and why, and nothing else should be trusted.
    static CommandLine Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};
