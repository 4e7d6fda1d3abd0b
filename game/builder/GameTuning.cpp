/*
 * Reads the four tuning files into one process-wide GameTuning and refuses values that clash only
 * once the files are seen together. Load fills a local copy, checks that the largest ball fits the
 * narrowest compartments, then moves the copy into the slot behind Kept. Get fills that slot on
 * first use, and Set overwrites it without running the check.
 */
#include "game/builder/GameTuning.h"

#include "game/level/LevelDataFile.h"
#include "game/level/ObstacleFile.h"
#include "game/level/QualityFile.h"
#include "game/level/ThemeFile.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "game/level/TuningReader.h"
#include "game/obstacles/ObstacleTemplates.h"

#include <optional>
#include <utility>

namespace {

// Empty until Load or Set assigns it, which is how Get tells that nothing is loaded yet.
std::optional<GameTuning>& Kept() {
    static std::optional<GameTuning> tuning;
    return tuning;
}

// "BallRadius 1.3 (m_Quality_Low)": the largest ball of the three tiers.
std::pair<float, const char*> LargestBall(const QualityTiers& tiers) {
    std::pair<float, const char*> largest{tiers.m_Quality_Low.BallRadius, "m_Quality_Low"};
    for (const auto& [config, name] : {std::pair{&tiers.m_Quality_Mid, "m_Quality_Mid"},
                                       std::pair{&tiers.m_Quality_High, "m_Quality_High"}}) {
        // Strictly greater, so a tie names the lower tier: 1, 1.3 and 1.3 give 1.3 with
        // m_Quality_Mid.
        if (config->BallRadius > largest.first) {
            largest = {config->BallRadius, name};
        }
    }
    return largest;
}

void CheckCompartments(const LevelData& data, float wall, const QualityTiers& tiers,
                       const std::string& file) {
    const auto [scale, tier] = LargestBall(tiers);
    const float ball = scale * GameTuning::c_BallWidthAtScale1;
    // Width 15, 10 columns and a 0.3 wall leave 1.2, under the 1.365 (1.3 * 1.05) that a ball 1.3
    // across asks for, so this throws. The test is a negated >=, which turns down a NaN as well.
    const float compartment = data.Width / static_cast<float>(data.NbrColumn.Max) - wall;
    // Narrower, balls lodge on the walls' tops and every ball of the level is lost: 15 / 12 - 0.3
    // lost all of them with balls 1 across and 15 / 11 - 0.3 played; 15 / 10 - 0.3 did the same
    // with balls 1.3 across.
    if (!(compartment >= ball * GameTuning::c_LeastCompartmentOverBall)) {
        throw TuningError(
            file, "NbrColumn.Max",
            "must leave compartments (Width / NbrColumn.Max - LargeurPatternWall = " +
                TuningReader::Describe(data.Width) + " / " + std::to_string(data.NbrColumn.Max) +
                " - " + TuningReader::Describe(wall) + " = " + TuningReader::Describe(compartment) +
                ") at least " + TuningReader::Describe(GameTuning::c_LeastCompartmentOverBall) +
                " times as wide as the largest ball (BallRadius " + TuningReader::Describe(scale) +
                " of " + tier + "), got " + std::to_string(data.NbrColumn.Max));
    }
}

} // namespace

void GameTuning::CheckBallsFit(const GameTuning& tuning, const std::string& levelDataFile) {
    const float wall = tuning.m_ObstacleData.LargeurPatternWall;
    CheckCompartments(tuning.m_LevelData, wall, tuning.m_QualityTiers, levelDataFile);
    for (std::size_t b = 0; b < tuning.m_LevelData.Bands.size(); ++b) {
        try {
            CheckCompartments(tuning.m_LevelData.Bands[b].Data, wall, tuning.m_QualityTiers,
                              levelDataFile);
        } catch (const TuningError& error) {
            // The file's own values and each band's fail on the same field name, so the band's
            // index is added to tell them apart.
            throw error.Within(TuningReader::ItemPath("Bands", b));
        }
    }
}

void GameTuning::Load() {
    GameTuning tuning;
    // The obstacles must be read first: the templates made from them are what the level data's
    // packages are resolved against.
    tuning.m_ObstacleData = ObstacleFile::Load(TuningFiles::Path(TuningFiles::c_Obstacles));
    const TemplateRegistry templates = ObstacleTemplates::PackageTemplates(tuning.m_ObstacleData);
    tuning.m_LevelData =
        LevelDataFile::Load(TuningFiles::Path(TuningFiles::c_LevelData), &templates);
    tuning.m_QualityTiers = QualityFile::Load(TuningFiles::Path(TuningFiles::c_Quality));
    tuning.m_ThemeList = ThemeFile::Load(TuningFiles::Path(TuningFiles::c_Themes));
    CheckBallsFit(tuning, TuningFiles::Path(TuningFiles::c_LevelData).string());
    // Reached only when nothing above threw, so a failed load leaves the tuning kept before it
    // untouched.
    Kept() = std::move(tuning);
}

const GameTuning& GameTuning::Get() {
    if (!Kept()) {
        Load();
    }
    return *Kept();
}

// Assigning over a kept tuning reuses the same object, so a reference taken from Get earlier then
// reads the new values.
void GameTuning::Set(GameTuning tuning) {
    Kept() = std::move(tuning);
}
