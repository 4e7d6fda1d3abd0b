#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/NoticeBar.h"

#include <cstddef>
#include <string>

// Tuning while playing (the command line's --watch-tuning): watches the four tuning files of
// TuningFiles' folder and, when one changes, loads them again. A good edit replaces the kept
// tuning, so the next level built uses it; a bad one keeps the last good values, logs the
// usual message (file, field, value) and shows it on screen until a good edit follows. Put it
// on an object kept across scene loads. The files are small: their contents are compared
// twice a second, with no file-system notification needed.
class TuningWatcher : public engine::Behaviour {
public:
    // Seconds of unscaled time between two looks at the files.
    static constexpr float c_Interval = 0.5f;

    // The message of the last bad edit, empty when the tuning in use is the latest.
    const std::string& GetError() const { return m_Error; }

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    static std::size_t Fingerprint();
    void ShowError(const std::string& message);

    std::size_t m_Fingerprint = 0;
    double m_NextLookAt = 0.0;
    std::string m_Error;
    engine::NoticeBar m_Banner{"TuningErrorBanner", {}};
};
