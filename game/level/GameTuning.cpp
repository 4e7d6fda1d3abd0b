/*
 * Loads the tuning files into one process-wide value, which Get fills on first use and Set
 * replaces.
 */
#include "game/level/GameTuning.h"

#include "game/level/LevelDataFile.h"
#include "game/level/ObstacleFile.h"
#include "game/level/QualityFile.h"
#include "game/level/ThemeFile.h"
#include "game/level/TuningFiles.h"
#include "game/obstacles/ObstacleTemplates.h"

#include <optional>

namespace {

std::optional<GameTuning>& Kept() {
    static std::optional<GameTuning> tuning;
    return tuning;
}

} // namespace

void GameTuning::Load() {
    GameTuning tuning;
    // The obstacles come first because the templates that the level data's packages name are built
    // from them.
    tuning.m_ObstacleData = ObstacleFile::Load(TuningFiles::Path(TuningFiles::c_Obstacles));
    const TemplateRegistry templates = ObstacleTemplates::PackageTemplates(tuning.m_ObstacleData);
    tuning.m_LevelData =
        LevelDataFile::Load(TuningFiles::Path(TuningFiles::c_LevelData), &templates);
    tuning.m_QualityTiers = QualityFile::Load(TuningFiles::Path(TuningFiles::c_Quality));
    tuning.m_ThemeList = ThemeFile::Load(TuningFiles::Path(TuningFiles::c_Themes));
    // Stored last, so a load that throws leaves the tuning kept before it unchanged.
    Kept() = std::move(tuning);
}

const GameTuning& GameTuning::Get() {
    if (!Kept()) {
        Load();
    }
    return *Kept();
}

// Once a tuning is set, Get returns it without reading any file.
void GameTuning::Set(GameTuning tuning) {
    Kept() = std::move(tuning);
}
