#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

// How much an entry matters, from least to most:
// - Debug: a normal event, traced for developers ("End Game", the cohort at launch);
// - Info: a notice for the person at the terminal that is no fault (no sound device, so the
//   game plays silent; tuning reloaded as asked);
// - Warning: something wrong that the run recovers from;
// - Error: something wrong that loses a feature or data.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine log: one process-wide journal of fixed texts and diagnostics.
//
// Every entry is kept in memory, whatever its level, so that a test can read back what was
// written; only the newest c_Capacity entries are kept. Entries from Info up are also echoed
// to standard error (escaped as TerminalText, so that no entry can steer the terminal); Debug
// entries only when verbose is on. SetEcho(false) silences the echo.
class Log {
public:
    static constexpr std::size_t c_Capacity = 4096;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static const std::deque<LogEntry>& Entries();
    // Number of kept entries of this level whose text contains `fragment`.
    static std::size_t Count(LogLevel level, std::string_view fragment);
    static bool Contains(std::string_view fragment);
    static void Clear();

    // Whether entries are printed to standard error at all. On by default.
    static void SetEcho(bool echo);
    // Whether Debug entries are printed too (the game's --verbose). Off by default.
    static void SetVerbose(bool verbose);
    // Whether an entry of `level` written now would be printed.
    static bool Echoes(LogLevel level);
};

} // namespace engine
