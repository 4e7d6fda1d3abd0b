#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Running the built game (and the project's scripts) as a child process from a test.

struct GameRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs a shell command and collects what it prints.
inline GameRun RunCommand(const std::string& command) {
    GameRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the game with `arguments`, and `environment` (NAME=value ...) set for it alone. The game
// inherits the rest of the test process's environment, whose HOME and XDG folders are the test
// process's own (support/TestMain.cpp).
inline GameRun RunGame(const std::string& arguments, const std::string& environment = "") {
    return RunCommand((environment.empty() ? "" : "env " + environment + " ") +
                      std::string(CASCADE_BINARY) + " " + arguments);
}

// The JSON objects of a JSON Lines file (the game's --report), in order.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}
