/*
 * Detects edits of the tuning files by comparing one combined hash of their contents with the hash
 * last seen. Waking takes the first hash without loading anything, so only later changes trigger a
 * reload. A failed load leaves an error text and a banner, and the next successful one clears
 * both.
 */
#include "game/builder/TuningWatcher.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/runtime/Engine.h"
#include "game/builder/GameTuning.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "game/level/TuningReader.h"

#include <functional>
#include <string_view>

namespace {

constexpr std::string_view c_Files[] = {TuningFiles::c_LevelData, TuningFiles::c_Obstacles,
                                        TuningFiles::c_Quality, TuningFiles::c_Themes};

} // namespace

void TuningWatcher::OnWake() {
    m_Fingerprint = Fingerprint();
}

void TuningWatcher::OnUpdate() {
    // Unscaled time keeps the watch running while the game's time scale is 0.
    const double now = engine::Engine::Get().GetTime().GetUnscaledTimeExact();
    if (now < m_NextLookAt) {
        return;
    }
    m_NextLookAt = now + c_Interval;
    const std::size_t fingerprint = Fingerprint();
    if (fingerprint == m_Fingerprint) {
        return;
    }
    // Stored before loading, so a bad edit is reported once and not again at every look until the
    // file changes.
    m_Fingerprint = fingerprint;
    try {
        GameTuning::Load();
    } catch (const TuningError& error) {
        engine::Log::Error(std::string("tuning not reloaded, the last good values stay: ") +
                           error.what());
        ShowError(error.what());
        return;
    }
    engine::Log::Info("tuning reloaded from " + TuningFiles::AssetsDirectory().string() +
                      ": the next level uses it");
    m_Error.clear();
    m_Banner.Hide();
}

std::size_t TuningWatcher::Fingerprint() {
    std::size_t fingerprint = 0;
    for (const std::string_view name : c_Files) {
        // Read as the loader reads it: a FIFO or a device swapped in is never opened for
        // reading, and counts as a change by what it is, as a missing file does by its absence.
        std::string text;
        std::string reason;
        if (!engine::ReadRegularFile(TuningFiles::Path(name), TuningReader::c_MaxFileBytes, text,
                                     reason)) {
            text = reason;
        }
        // Multiplying by 31 makes the order count, so swapping the contents of two files normally
        // shows as a change.
        fingerprint = fingerprint * 31 + std::hash<std::string>{}(text);
    }
    return fingerprint;
}

void TuningWatcher::ShowError(const std::string& message) {
    m_Error = message;
    m_Banner.Show("Tuning not reloaded: " + message);
}
