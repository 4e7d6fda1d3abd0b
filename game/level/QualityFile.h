#pragma once

#include "game/level/QualityTiers.h"

#include <filesystem>
#include <string>
#include <string_view>

// Loads the three device-tier configurations from one tuning file (assets/quality.json):
// {"m_Quality_Low": {..}, "m_Quality_Mid": {..}, "m_Quality_High": {..}}, each with the fields
// of QualityConfig. All three tiers must be there. Every problem throws one TuningError naming
// the file, the field and the value; unknown fields are warned about in the log.
class QualityFile {
public:
    static QualityTiers Load(const std::filesystem::path& path);
    // The same from JSON text; `file` names it in messages.
    static QualityTiers Parse(std::string_view text, const std::string& file);

    // Holds a configuration to its ranges (see QualityConfig); `field` is its JSON path
    // ("m_Quality_Low") for messages.
    static void Validate(const QualityConfig& config, const std::string& file,
                         const std::string& field);
};
