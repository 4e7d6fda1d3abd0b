#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine log: one process-wide journal of fixed texts and diagnostics.
//
// Each entry is echoed to standard error (unless echo is off) and kept in memory, so that a
// test can read back what was written. Only the newest c_Capacity entries are kept.
class Log {
public:
    static constexpr std::size_t c_Capacity = 4096;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static const std::deque<LogEntry>& Entries();
    // Number of kept entries of this level whose text contains `fragment`.
    static std::size_t Count(LogLevel level, std::string_view fragment);
    static bool Contains(std::string_view fragment);
    static void Clear();

    // Whether entries are also printed to standard error. On by default.
    static void SetEcho(bool echo);
};

} // namespace engine
