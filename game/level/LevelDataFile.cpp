#include "game/level/LevelDataFile.h"

#include "game/level/TemplateRegistry.h"
#include "game/level/TuningError.h"
#include "game/level/TuningReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using nlohmann::json;

namespace {

// Written as !(in range) so that a NaN set in code fails too.
// Upper bounds a playable level stays below, each a few times the shipped value; they keep the
// steps built up front, the gates' ball loops and the geometry's float arithmetic small.
// Width: 15 ships; the camera frames the whole width, and 1e30 turns the geometry into NaN.
constexpr float c_MostWidth = 60.0f;
// HeightByStep: 20 ships; the gaps: 17 and 4. Balls fall the whole step before it ends.
constexpr float c_MostHeightByStep = 100.0f;
constexpr float c_MostGap = 100.0f;
// Steps: 4 to 5 ship. The stream's value compounds at every step and the last bucket pours one
// ball per unit at about 13 a second: 10 steps of x2 gates pour for about 3 minutes, 12 steps
// for more than 15.
constexpr int c_MostSteps = 10;
// The most a stream compounds to. An "X" k gate makes k + 1 of each ball, and a ball crosses
// about one gate a line: (k + 1) to the power of lines times steps at worst, 3^10 for the
// shipped file (X2 gates on 2 lines of 5 steps). A player aims the whole stream at one gate a
// step, and every bucket pours one ball per unit: (k + 1) to the power of the steps is what
// the last buckets pour. Played with gates in 8 compartments in 10 and no subtractor: X2 on
// 5 steps of 2 lines took up to 309 s, X2 on 8 steps of 1 line 311 s, X10 on 4 steps 99 s;
// X3 on 5 steps of 2 lines (4^10), X2 on 6 steps of 2 lines (3^12) and X2 on 10 steps of 1
// line (3^10 a step) never ended.
constexpr double c_MostCompounding = 59049.0;
constexpr double c_MostCompoundingOverSteps = 14641.0;
// The tallest level: 10 steps of the shipped 20 + 17 + 4, with room for taller steps.
constexpr float c_MostLevelHeight = 1000.0f;
// Wall lines (1 to 2 ship) and columns (3 to 4 ship) of a step's pattern.
constexpr int c_MostLines = 10;
constexpr int c_MostColumns = 12;
// Multiplier gates (x2 ships) loop over the balls they make.
constexpr int c_MostMultiplier = 10;
// Subtractor numbers (5 to 40 ship) are what a gate takes from the balls that reach it: 0 or
// less would add value (a ball goes through taking nothing, or gaining), and past 1000 a gate
// is a wall no stream of the compounding below gets through in a level's time.
constexpr int c_MostSubtractor = 1000;
// Breakable walls (5 to 15 ship) burst after that many balls: 0 bursts at once and divides the
// sag by zero; a wall that needs more balls than any stream brings is never seen to bend.
constexpr int c_MostBreakableWall = 1000;
// Catching up faster than the physics steps an engine frame may take would drop game time.
constexpr float c_MostCatchUp = 3.0f;
// A poured ball this fast crosses a line's gate in a physics step or two.
constexpr float c_MostSpoutSpeed = 40.0f;
// Sideways, a ball this fast leaves the lane under the spout before the next line.
constexpr float c_MostSpoutSpread = 5.0f;

// The limit itself passes, so a Width of 60 is accepted. `why` lands in parentheses inside the
// message and should be a short phrase without a full stop.
void RequireAtMost(const std::string& file, const std::string& field, float value, float most,
                   const char* why) {
    // A NaN compares false with everything, so the negated test throws for it, while `value >
    // most` would let it through.
    if (!(value <= most)) {
        throw TuningError(file, field,
                          "must be at most " + TuningReader::Describe(most) + " (" + why +
                              "), got " + TuningReader::Describe(value));
    }
}

// Serves both the ratios and the weights of package entries, since both are compared with a random
// draw from 0 to 1.
void RequireRatio(const std::string& file, const std::string& field, float value) {
    if (!(value >= 0.0f && value <= 1.0f)) {
        throw TuningError(file, field,
                          "must be between 0 and 1, got " + TuningReader::Describe(value));
    }
}

void RequireAtLeast(const std::string& file, const std::string& field, float value, float least) {
    if (!(value >= least)) {
        throw TuningError(file, field,
                          "must be at least " + TuningReader::Describe(least) + ", got " +
                              TuningReader::Describe(value));
    }
}

// Unlike RequireAtLeast, this refuses the bound itself, for fields where the bound already leaves
// nothing to work with: at a Width of 4, Width/2 - 2 is 0.
void RequireAbove(const std::string& file, const std::string& field, float value, float bound,
                  const char* why) {
    if (!(value > bound)) {
        throw TuningError(file, field,
                          "must be greater than " + TuningReader::Describe(bound) + " (" + why +
                              "), got " + TuningReader::Describe(value));
    }
}

// Both ends must lie between leastMin and mostMax. The order Min, then Max against Min, then Max
// against its limit means that Min needs no upper check of its own.
void RequireRange(const std::string& file, const std::string& field, const IntRange& range,
                  int leastMin, int mostMax) {
    if (range.Min < leastMin) {
        throw TuningError(file, field + ".Min",
                          "must be at least " + std::to_string(leastMin) + ", got " +
                              std::to_string(range.Min));
    }
    // A reversed range would not fail when drawn, as IntRange then returns Min. Refusing it here
    // also keeps the combined checks in Validate honest, since they look at Max alone: with Min 20
    // and Max 5 they would judge 5 steps while 20 were built.
    if (range.Max < range.Min) {
        throw TuningError(file, field + ".Max",
                          "must be at least " + field + ".Min (" + std::to_string(range.Min) +
                              "), got " + std::to_string(range.Max));
    }
    if (range.Max > mostMax) {
        throw TuningError(file, field + ".Max",
                          "must be at most " + std::to_string(mostMax) + ", got " +
                              std::to_string(range.Max));
    }
}

// An empty list is the one case that fails, so the message can end in a fixed "[]". The values
// themselves are not looked at.
void RequireValues(const std::string& file, const std::string& field,
                   const std::vector<int>& values, const char* why) {
    if (values.empty()) {
        throw TuningError(file, field,
                          std::string("must list at least one value (") + why + "), got []");
    }
}

// Both bounds are allowed, and the error names the first offending item by its index. An empty
// list passes, so a list that must have values needs RequireValues as well.
void RequireEachBetween(const std::string& file, const std::string& field,
                        const std::vector<int>& values, int least, int most) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < least || values[i] > most) {
            throw TuningError(file, TuningReader::ItemPath(field, i),
                              "must be between " + std::to_string(least) + " and " +
                                  std::to_string(most) + ", got " + std::to_string(values[i]));
        }
    }
}

// "PackageByStep[2].Packages[0].Proba"
std::string EntryPath(std::size_t package, std::size_t entry, const char* member) {
    // Rebuilt from the indexes because Validate and ResolveTemplates work on the loaded data,
    // where the JSON readers and their paths no longer exist.
    return TuningReader::ItemPath(TuningReader::ItemPath("PackageByStep", package) + ".Packages",
                                  entry) +
           "." + member;
}

GameObjectPackage::SPackage ReadEntry(const TuningReader& parent, const json& value,
                                      const std::string& path) {
    TuningReader reader = parent.Nested(value, path);
    GameObjectPackage::SPackage entry;
    if (const json* obj = reader.Find("Obj"); obj && !obj->is_null()) {
        if (!obj->is_string()) {
            throw TuningError(reader.File(), reader.PathOf("Obj"),
                              "must be a template name or null, got " +
                                  TuningReader::Describe(*obj));
        }
        // A name without a recipe until ResolveTemplates.
        entry.Obj = engine::Template(obj->get<std::string>(), {});
    }
    reader.Read("Proba", entry.Proba);
    reader.CheckUnknownFields();
    return entry;
}

GameObjectPackage ReadPackage(const TuningReader& parent, const json& value,
                              const std::string& path) {
    TuningReader reader = parent.Nested(value, path);
    GameObjectPackage package;
    if (const json* entries = reader.FindArray("Packages")) {
        const std::string entriesPath = reader.PathOf("Packages");
        for (std::size_t i = 0; i < entries->size(); ++i) {
            package.Packages.push_back(
                ReadEntry(reader, (*entries)[i], TuningReader::ItemPath(entriesPath, i)));
        }
    }
    reader.CheckUnknownFields();
    return package;
}

// Every tuning field the object of `reader` holds, over what `data` holds: the whole file on
// new data, or a band's overrides on a copy of the file's values (objects merged member by
// member, lists replaced whole).
void ReadFields(TuningReader& reader, LevelData& data) {
    reader.Read("LevelIndex", data.LevelIndex);
    reader.Read("Width", data.Width);
    reader.Read("HeightByStep", data.HeightByStep);
    reader.Read("HeightTopGap", data.HeightTopGap);
    reader.Read("HeightBottomGap", data.HeightBottomGap);
    reader.Read("MultiplicatorList", data.MultiplicatorList);
    reader.Read("SubstractorList", data.SubstractorList);
    reader.Read("BreakableWallList", data.BreakableWallList);
    reader.Read("RatioVerticalWall", data.RatioVerticalWall);
    reader.Read("RatioBifurcation", data.RatioBifurcation);
    reader.Read("RatioBreakableWall", data.RatioBreakableWall);
    reader.Read("RatioVariousBifurcation", data.RatioVariousBifurcation);
    reader.Read("RatioPatchinko", data.RatioPatchinko);
    if (const json* packages = reader.FindArray("PackageByStep")) {
        const std::string path = reader.PathOf("PackageByStep");
        data.PackageByStep.clear();
        for (std::size_t i = 0; i < packages->size(); ++i) {
            data.PackageByStep.push_back(
                ReadPackage(reader, (*packages)[i], TuningReader::ItemPath(path, i)));
        }
    }
    reader.Read("RatioObstacle", data.RatioObstacle);
    reader.Read("RatioSubstractor", data.RatioSubstractor);
    reader.Read("RatioBumper", data.RatioBumper);
    reader.Read("RatioTeleporter", data.RatioTeleporter);
    reader.Read("RatioOscillate", data.RatioOscillate);
    reader.Read("NbrMaxSubByStep", data.NbrMaxSubByStep);
    reader.Read("NbrMinObstacleByStep", data.NbrMinObstacleByStep);
    reader.Read("NbrStep", data.NbrStep);
    reader.Read("NbrLine", data.NbrLine);
    reader.Read("NbrColumn", data.NbrColumn);
    reader.Read("NbrOperatorByLine", data.NbrOperatorByLine);
    reader.Read("SettleOutcome", data.SettleOutcome);
    reader.Read("CatchUpTimeScale", data.CatchUpTimeScale);
    reader.Read("CatchUpMaxBalls", data.CatchUpMaxBalls);
    reader.Read("PourMaxSeconds", data.PourMaxSeconds);
    reader.Read("SpoutSpeed", data.SpoutSpeed);
    reader.Read("SpoutSpread", data.SpoutSpread);
    reader.Read("KeepLayoutUntilWon", data.KeepLayoutUntilWon);
}

// "levels 6 to 20", "levels 21 and on".
std::string DescribeLevels(const LevelBand& band) {
    return "levels " + std::to_string(band.FirstLevel) +
           (band.LastLevel ? " to " + std::to_string(*band.LastLevel) : " and on");
}

// The band's "Levels": {"Min": first, "Max": last}, Max left out for every level from Min on.
void ReadLevels(TuningReader& band, LevelBand& out) {
    const std::string path = band.PathOf("Levels");
    const json* levels = band.Find("Levels");
    if (!levels) {
        throw TuningError(band.File(), path,
                          "must say which levels the band is for ({\"Min\": first, \"Max\": "
                          "last}, no Max for every level from Min on), got nothing");
    }
    TuningReader range = band.Nested(*levels, path);
    if (!range.Find("Min")) {
        throw TuningError(band.File(), range.PathOf("Min"),
                          "must give the band's first level, got nothing");
    }
    range.Read("Min", out.FirstLevel);
    if (range.Find("Max")) {
        int last = 0;
        range.Read("Max", last);
        out.LastLevel = last;
    }
    range.CheckUnknownFields();
    if (out.FirstLevel < 1) {
        throw TuningError(band.File(), range.PathOf("Min"),
                          "must be at least 1 (the first level), got " +
                              std::to_string(out.FirstLevel));
    }
    if (out.LastLevel && *out.LastLevel < out.FirstLevel) {
        throw TuningError(band.File(), range.PathOf("Max"),
                          "must be at least Levels.Min (" + std::to_string(out.FirstLevel) +
                              "), got " + std::to_string(*out.LastLevel));
    }
}

// The bands over the file's own values `base`, each merged and validated as the file is.
std::vector<LevelBand> ReadBands(TuningReader& root, const json& bands, const LevelData& base) {
    std::vector<LevelBand> read;
    const std::string path = root.PathOf("Bands");
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::string bandPath = TuningReader::ItemPath(path, i);
        // A band exists only to override known fields: a name it does not know is an error.
        TuningReader band(root.File(), bands[i], bandPath, TuningReader::UnknownFields::Reject);
        LevelBand level;
        ReadLevels(band, level);
        level.Data = base;
        ReadFields(band, level.Data);
        band.CheckUnknownFields();
        try {
            LevelDataFile::Validate(level.Data, root.File());
        } catch (const TuningError& error) {
            throw error.Within(bandPath);
        }
        for (std::size_t j = 0; j < read.size(); ++j) {
            const LevelBand& other = read[j];
            const bool apart = (level.LastLevel && *level.LastLevel < other.FirstLevel) ||
                               (other.LastLevel && *other.LastLevel < level.FirstLevel);
            if (!apart) {
                throw TuningError(root.File(), bandPath + ".Levels",
                                  "must not share a level with " + TuningReader::ItemPath(path, j) +
                                      " (" + DescribeLevels(other) + "), got " +
                                      DescribeLevels(level));
            }
        }
        read.push_back(std::move(level));
    }
    return read;
}

LevelData FromJson(const json& root, const std::string& file, const TemplateRegistry* registry) {
    TuningReader reader(file, root, "");
    LevelData data;
    ReadFields(reader, data);
    const json* bands = reader.FindArray("Bands");
    reader.CheckUnknownFields();

    LevelDataFile::Validate(data, file);
    if (bands) {
        data.Bands = ReadBands(reader, *bands, data);
    }
    if (registry) {
        LevelDataFile::ResolveTemplates(data, *registry, file);
    }
    return data;
}

} // namespace

// The path itself becomes the label in error messages, whereas Parse takes the label from its
// caller because plain text has no path.
LevelData LevelDataFile::Load(const std::filesystem::path& path, const TemplateRegistry* registry) {
    return FromJson(TuningReader::ParseFile(path), path.string(), registry);
}

LevelData LevelDataFile::Parse(std::string_view text, const std::string& file,
                               const TemplateRegistry* registry) {
    return FromJson(TuningReader::ParseText(text, file), file, registry);
}

void LevelDataFile::Validate(const LevelData& data, const std::string& file) {
    RequireAbove(file, "Width", data.Width, 4.0f, "oscillating gates travel Width/2 - 2 each way");
    RequireAbove(file, "HeightByStep", data.HeightByStep, 5.0f,
                 "the obstacle zone of a step is HeightByStep - 5 high");
    RequireAtMost(file, "Width", data.Width, c_MostWidth, "the camera frames the whole width");
    RequireAtMost(file, "HeightByStep", data.HeightByStep, c_MostHeightByStep,
                  "balls fall the whole step");
    RequireAtLeast(file, "HeightTopGap", data.HeightTopGap, 0.0f);
    RequireAtMost(file, "HeightTopGap", data.HeightTopGap, c_MostGap, "balls fall the whole step");
    RequireAtLeast(file, "HeightBottomGap", data.HeightBottomGap, 0.0f);
    RequireAtMost(file, "HeightBottomGap", data.HeightBottomGap, c_MostGap,
                  "balls fall the whole step");

    RequireValues(file, "MultiplicatorList", data.MultiplicatorList,
                  "every multiplier gate picks its number there");
    RequireEachBetween(file, "MultiplicatorList", data.MultiplicatorList, 1, c_MostMultiplier);
    RequireValues(file, "SubstractorList", data.SubstractorList,
                  "every subtractor gate picks its number there");
    RequireEachBetween(file, "SubstractorList", data.SubstractorList, 1, c_MostSubtractor);
    RequireValues(file, "BreakableWallList", data.BreakableWallList,
                  "every breakable wall picks its goal there");
    RequireEachBetween(file, "BreakableWallList", data.BreakableWallList, 1, c_MostBreakableWall);

    const std::pair<const char*, float> ratios[] = {
        {"RatioVerticalWall", data.RatioVerticalWall},
        {"RatioBifurcation", data.RatioBifurcation},
        {"RatioBreakableWall", data.RatioBreakableWall},
        {"RatioVariousBifurcation", data.RatioVariousBifurcation},
        {"RatioPatchinko", data.RatioPatchinko},
        {"RatioObstacle", data.RatioObstacle},
        {"RatioSubstractor", data.RatioSubstractor},
        {"RatioBumper", data.RatioBumper},
        {"RatioTeleporter", data.RatioTeleporter},
        {"RatioOscillate", data.RatioOscillate},
    };
    for (const auto& [field, value] : ratios) {
        RequireRatio(file, field, value);
    }

    if (data.PackageByStep.empty()) {
        throw TuningError(file, "PackageByStep",
                          "must list at least one package (steps past the end use the last "
                          "one), got []");
    }
    for (std::size_t p = 0; p < data.PackageByStep.size(); ++p) {
        const auto& entries = data.PackageByStep[p].Packages;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            RequireRatio(file, EntryPath(p, e, "Proba"), entries[e].Proba);
        }
    }

    RequireAtLeast(file, "CatchUpTimeScale", data.CatchUpTimeScale, 1.0f);
    RequireAtMost(file, "CatchUpTimeScale", data.CatchUpTimeScale, c_MostCatchUp,
                  "an engine frame steps the physics at most three times");
    if (data.CatchUpMaxBalls < 0) {
        throw TuningError(file, "CatchUpMaxBalls",
                          "must be at least 0, got " + std::to_string(data.CatchUpMaxBalls));
    }
    RequireAbove(file, "PourMaxSeconds", data.PourMaxSeconds, 0.0f, "a pour takes time");
    RequireAtLeast(file, "SpoutSpeed", data.SpoutSpeed, 0.0f);
    RequireAtMost(file, "SpoutSpeed", data.SpoutSpeed, c_MostSpoutSpeed,
                  "faster, a poured ball goes through the lines below");
    RequireAtLeast(file, "SpoutSpread", data.SpoutSpread, 0.0f);
    RequireAtMost(file, "SpoutSpread", data.SpoutSpread, c_MostSpoutSpread,
                  "wider, the stream is no column");
    if (data.NbrMaxSubByStep < 0) {
        throw TuningError(file, "NbrMaxSubByStep",
                          "must be at least 0, got " + std::to_string(data.NbrMaxSubByStep));
    }
    if (data.NbrMinObstacleByStep < 0 || data.NbrMinObstacleByStep > c_MostColumns * c_MostLines) {
        throw TuningError(file, "NbrMinObstacleByStep",
                          "must be between 0 and " + std::to_string(c_MostColumns * c_MostLines) +
                              " (a step's compartments), got " +
                              std::to_string(data.NbrMinObstacleByStep));
    }
    RequireRange(file, "NbrStep", data.NbrStep, 1, c_MostSteps);
    RequireRange(file, "NbrLine", data.NbrLine, 0, c_MostLines);
    RequireRange(file, "NbrColumn", data.NbrColumn, 1, c_MostColumns);
    // Carried for the designers; nothing sizes itself by it.
    RequireRange(file, "NbrOperatorByLine", data.NbrOperatorByLine, std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max());

    // Each bound above allows a level that is too long to finish: bound the combination too.
    const float stepHeight = data.HeightByStep + data.HeightTopGap + data.HeightBottomGap;
    const float levelHeight = stepHeight * static_cast<float>(data.NbrStep.Max);
    if (!(levelHeight <= c_MostLevelHeight)) {
        throw TuningError(
            file, "NbrStep.Max",
            "times the step height (HeightByStep + HeightTopGap + HeightBottomGap = " +
                TuningReader::Describe(stepHeight) + ") must be at most " +
                TuningReader::Describe(c_MostLevelHeight) +
                " (the longest level that finishes), got " + std::to_string(data.NbrStep.Max) +
                " steps, " + TuningReader::Describe(levelHeight) + " high");
    }
    const int multiplier =
        *std::max_element(data.MultiplicatorList.begin(), data.MultiplicatorList.end());
    const std::string power = std::to_string(multiplier + 1) + "^";
    const double overSteps = std::pow(static_cast<double>(multiplier + 1), data.NbrStep.Max);
    if (overSteps > c_MostCompoundingOverSteps) {
        throw TuningError(file, "NbrStep.Max",
                          "must let the largest multiplier (X" + std::to_string(multiplier) +
                              ") compound to at most " +
                              std::to_string(static_cast<int>(c_MostCompoundingOverSteps)) +
                              " over the steps (each bucket pours one ball per unit), got " +
                              power + std::to_string(data.NbrStep.Max));
    }
    // A step without lines still gets its NbrMinObstacleByStep gates on one line.
    const int lines = std::max(data.NbrLine.Max, 1);
    const int gates = data.NbrStep.Max * lines;
    if (std::pow(static_cast<double>(multiplier + 1), gates) > c_MostCompounding) {
        throw TuningError(
            file, "NbrStep.Max",
            "times NbrLine.Max must let the largest multiplier (X" + std::to_string(multiplier) +
                ") compound to at most " + std::to_string(static_cast<int>(c_MostCompounding)) +
                " (each bucket pours one ball per unit), got " + power + std::to_string(gates) +
                " (NbrStep.Max " + std::to_string(data.NbrStep.Max) + " x NbrLine.Max " +
                std::to_string(lines) + ")");
    }
}

void LevelDataFile::ResolveTemplates(LevelData& data, const TemplateRegistry& registry,
                                     const std::string& file) {
    for (std::size_t p = 0; p < data.PackageByStep.size(); ++p) {
        auto& entries = data.PackageByStep[p].Packages;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            engine::Template& obj = entries[e].Obj;
            if (obj.GetName().empty()) {
                continue;
            }
            const engine::Template* known = registry.Find(obj.GetName());
            if (!known) {
                throw TuningError(file, EntryPath(p, e, "Obj"),
                                  "names no known template, got \"" + obj.GetName() + "\"");
            }
            obj = *known;
        }
    }
    for (std::size_t b = 0; b < data.Bands.size(); ++b) {
        try {
            ResolveTemplates(data.Bands[b].Data, registry, file);
        } catch (const TuningError& error) {
            throw error.Within(TuningReader::ItemPath("Bands", b));
        }
    }
}
