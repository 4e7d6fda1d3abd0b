/*
 * Reads the obstacle tuning from JSON and refuses values outside the limits set here. Loading from
 * a path and parsing from text differ only in how they get the JSON tree; both then go through the
 * same conversion, which fills an ObstacleData, reports unknown fields and validates before
 * returning. Validation runs its checks in order and throws at the first failure, so a caller gets
 * either data that passed them all or one error. It can also be called alone on data set in code.
 */
#include "game/level/ObstacleFile.h"

#include "game/level/TuningError.h"
#include "game/level/TuningReader.h"

#include <cmath>

using nlohmann::json;

namespace {

// Written as !(in range) so that a NaN set in code fails too.
void RequireBetween(const std::string& file, const std::string& field, float value, float least,
                    float most, const char* why) {
    // Both bounds are allowed values: with a range of 0.05 to 1, exactly 1 passes and 1.01 throws.
    if (!(value >= least && value <= most)) {
        throw TuningError(file, field,
                          "must be between " + TuningReader::Describe(least) + " and " +
                              TuningReader::Describe(most) + " (" + why + "), got " +
                              TuningReader::Describe(value));
    }
}

// The lower bound is fixed at 1, so zero and negative counts fail for each field checked here;
// only the upper bound varies.
void RequireCount(const std::string& file, const std::string& field, int value, int most,
                  const char* why) {
    if (value < 1 || value > most) {
        throw TuningError(file, field,
                          "must be between 1 and " + std::to_string(most) + " (" + why + "), got " +
                              std::to_string(value));
    }
}

// Takes the result of the emptiness test instead of the keys, so gradients and the curve, which
// are different types, share one check.
void RequireKeys(const std::string& file, const std::string& field, bool empty, const char* why) {
    if (empty) {
        throw TuningError(file, field,
                          std::string("must list at least one key (") + why + "), got []");
    }
}

ObstacleData FromJson(const json& root, const std::string& file) {
    // The empty last argument is the path prefix: these fields sit at the root of the file, so
    // messages name them without a parent.
    TuningReader reader(file, root, "");
    ObstacleData data;
    reader.Read("MultiplicatorGradient", data.MultiplicatorGradient);
    reader.Read("SubstractorGradient", data.SubstractorGradient);
    reader.Read("BumperGradient", data.BumperGradient);
    reader.Read("BumperNbrHitted", data.BumperNbrHitted);
    reader.Read("TeleporterMaxAmountBall", data.TeleporterMaxAmountBall);
    reader.Read("SpinningBladesSpeed", data.SpinningBladesSpeed);
    reader.Read("SpinningBladesMirrored", data.SpinningBladesMirrored);
    reader.Read("BreakableWallCurve", data.BreakableWallCurve);
    reader.Read("VitesseOscilatte", data.VitesseOscilatte);
    reader.Read("LargeurPatternWall", data.LargeurPatternWall);
    reader.Read("RatioHauteurMultiplicateurBifurcetion",
                data.RatioHauteurMultiplicateurBifurcetion);
    // Runs once the fields above have been read and before validation, so a misspelt name is
    // reported even when a value then throws.
    reader.CheckUnknownFields();
    ObstacleFile::Validate(data, file);
    return data;
}

} // namespace

ObstacleData ObstacleFile::Load(const std::filesystem::path& path) {
    return FromJson(TuningReader::ParseFile(path), path.string());
}

ObstacleData ObstacleFile::Parse(std::string_view text, const std::string& file) {
    return FromJson(TuningReader::ParseText(text, file), file);
}

void ObstacleFile::Validate(const ObstacleData& data, const std::string& file) {
    RequireKeys(file, "MultiplicatorGradient", data.MultiplicatorGradient.GetKeys().empty(),
                "every multiplier gate takes its tint there");
    RequireKeys(file, "SubstractorGradient", data.SubstractorGradient.GetKeys().empty(),
                "every subtractor gate takes its tint there");
    RequireKeys(file, "BumperGradient", data.BumperGradient.GetKeys().empty(),
                "every bumper takes its tint there");
    RequireKeys(file, "BreakableWallCurve", data.BreakableWallCurve.GetKeys().empty(),
                "the breakable wall sags along it");
    const auto& keys = data.BreakableWallCurve.GetKeys();
    // Checks each key by itself so that the message can point at it by index. With the unit of 0.2
    // x the wall's width, a value of -2 on a wall 5 wide is a sag of 2 world units. Only key
    // values are limited here, not their times.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        RequireBetween(file, TuningReader::ItemPath("BreakableWallCurve", i) + ".Value",
                       keys[i].value, -2.0f, 2.0f,
                       "a sag of 2 is 0.4 x the wall's width, deeper than the line it stands in");
    }
    RequireCount(file, "BumperNbrHitted", data.BumperNbrHitted, 10000,
                 "a bumper with no throw never throws");
    RequireCount(file, "TeleporterMaxAmountBall", data.TeleporterMaxAmountBall, 100000,
                 "a teleporter with no entry never teleports");
    // The range is symmetric because the sign sets the turning direction; 720 is two full turns
    // per second, and 0 is accepted.
    RequireBetween(file, "SpinningBladesSpeed", data.SpinningBladesSpeed, -720.0f, 720.0f,
                   "faster blades fling balls through the walls");
    // Zero is allowed and means gates that stand still; a negative speed is refused, unlike for
    // the blades.
    RequireBetween(file, "VitesseOscilatte", data.VitesseOscilatte, 0.0f, 20.0f,
                   "world units per second; faster gates cannot be aimed at");
    RequireBetween(file, "LargeurPatternWall", data.LargeurPatternWall, 0.05f, 1.0f,
                   "thicker walls close the narrowest compartments to the balls");
    // The lower bound keeps the ratio above zero. At 0.1 a line is a tenth as high as the gap, at
    // 10 ten times as high.
    RequireBetween(file, "RatioHauteurMultiplicateurBifurcetion",
                   data.RatioHauteurMultiplicateurBifurcetion, 0.1f, 10.0f,
                   "a line's height relative to the gap between lines");
}
