/*
 * Keeps the latest log entries in one shared journal, which the queries search, and echoes them to
 * stderr. Echo settings affect printing only: a debug entry that is not printed is still stored
 * and found by Count and Contains.
 */
#include "engine/core/Log.h"

#include "engine/core/TerminalText.h"

#include <cstdio>

namespace engine {

namespace {

struct Journal {
    std::deque<LogEntry> entries;
    bool echo = true;
    bool verbose = false;
};

// Built on first use, so logging works even from the constructors of other static objects.
Journal& journal() {
    static Journal instance;
    return instance;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "[debug] ";
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Journal& j = journal();
    if (Echoes(level)) {
        // Entries quote text from outside (cohorts, tuning keys, paths): printed escaped.
        std::fprintf(stderr, "%s%s\n", prefix(level), TerminalText(text).c_str());
    }
    // Drops the oldest entry first, so the journal never grows past c_Capacity.
    if (j.entries.size() == c_Capacity) {
        j.entries.pop_front();
    }
    j.entries.push_back({level, std::string(text)});
}

const std::deque<LogEntry>& Log::Entries() {
    return journal().entries;
}

// Sees only entries still in the journal. An empty fragment matches every text, so it counts the
// whole level.
std::size_t Log::Count(LogLevel level, std::string_view fragment) {
    std::size_t count = 0;
    for (const LogEntry& entry : journal().entries) {
        if (entry.level == level && entry.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

bool Log::Contains(std::string_view fragment) {
    for (const LogEntry& entry : journal().entries) {
        if (entry.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::Clear() {
    journal().entries.clear();
}

void Log::SetEcho(bool echo) {
    journal().echo = echo;
}

void Log::SetVerbose(bool verbose) {
    journal().verbose = verbose;
}

bool Log::Echoes(LogLevel level) {
    const Journal& j = journal();
    // With echo off even errors are not printed; verbose matters only for Debug.
    return j.echo && (level != LogLevel::Debug || j.verbose);
}

} // namespace engine
