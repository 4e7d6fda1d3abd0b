/*
 * Checks that obstacle tuning JSON either becomes an ObstacleData or is refused with an exact
 * message. All tests but the shipped-file one start from one small valid text, edit it as JSON and
 * hand the dump to ObstacleFile::Parse under the name "o.json", which then opens each error. Bad
 * values must surface as a thrown TuningError, while unknown fields only leave warnings in the
 * engine's log. The log is reached through static calls, so the fixture empties it before each
 * test and the counts cover that test alone.
 */
#include "game/level/ObstacleFile.h"

#include "JsonPatch.h"
#include "engine/core/Log.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using nlohmann::json;

namespace {

// The smallest file that passes validation; each case below breaks one field of it.
const char* const c_Valid = R"({
    "MultiplicatorGradient": [{"Time": 0, "Color": [0, 1, 0, 1]}, {"Time": 1, "Color": [0, 0, 1, 1]}],
    "SubstractorGradient": [{"Time": 0.5, "Color": [1, 0, 0, 1]}],
    "BumperGradient": [{"Time": 0, "Color": [1, 1, 0, 1]}],
    "BreakableWallCurve": [{"Time": 0, "Value": 0}, {"Time": 0.5, "Value": -1}, {"Time": 1, "Value": 0}]
})";

// c_Valid with the value at `pointer` replaced, or removed when `value` is empty.
std::string Patched(const char* pointer, const std::optional<json>& value) {
    // c_Valid itself is never altered, so one case's edit cannot leak into the next.
    return test::Patched(c_Valid, pointer, value);
}

class ObstacleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
};

TEST_F(ObstacleFileTest, TheShippedFileLoadsCleanly) {
    const ObstacleData data = ObstacleFile::Load(TuningFiles::Path(TuningFiles::c_Obstacles));
    // An unknown field does not stop a load, so without this count a misspelt name in the shipped
    // file would pass unnoticed and its default would be used.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 0u) << "no unknown field";
    EXPECT_GE(data.BumperNbrHitted, 1);
    // The wall sags in its middle and not at its ends.
    EXPECT_LT(data.BreakableWallCurve.Evaluate(0.5f), 0.0f);
    // The comparison is exact: the shipped curve has to give precisely 0 at both ends, not a value
    // close to it.
    EXPECT_EQ(data.BreakableWallCurve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(data.BreakableWallCurve.Evaluate(1.0f), 0.0f);
}

TEST_F(ObstacleFileTest, ReadsEveryFieldAndKeepsTheDefaultsOfTheOthers) {
    json text = json::parse(c_Valid);
    text["BumperNbrHitted"] = 7;
    text["SpinningBladesMirrored"] = false;
    text["VitesseOscilatte"] = 3.5;
    const ObstacleData data = ObstacleFile::Parse(text.dump(), "o.json");
    EXPECT_EQ(data.BumperNbrHitted, 7);
    EXPECT_FALSE(data.SpinningBladesMirrored);
    EXPECT_EQ(data.VitesseOscilatte, 3.5f);
    // Compared with a default-constructed ObstacleData rather than a number, so retuning the
    // default does not break the test.
    EXPECT_EQ(data.TeleporterMaxAmountBall, ObstacleData{}.TeleporterMaxAmountBall);
    // Halfway between green at 0 and blue at 1, each channel is the mean of the two keys: green
    // 0.5, blue 0.5.
    EXPECT_EQ(data.MultiplicatorGradient.Evaluate(0.5f), (engine::Color{0, 0.5f, 0.5f, 1}));
    // The only key stands at 0.5, so time 0 lies before it and must take that key's colour
    // unchanged.
    EXPECT_EQ(data.SubstractorGradient.Evaluate(0.0f), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(data.BreakableWallCurve.Evaluate(0.5f), -1.0f);
}

TEST_F(ObstacleFileTest, ABadValueStopsTheLoadWithFileFieldAndValue) {
    // Indices in a pointer count from zero and come back as [n] in the message. A time of 0.25 on
    // the curve's key 2 lies within 0 to 1, but key 1 stands at 0.5, so the order rule is what
    // refuses it.
    const struct {
        const char* pointer;
        // std::nullopt takes the field out, while json::array() leaves it in place but empty; a
        // missing list and an empty one are both reported as "got []".
        std::optional<json> value;
        // The whole text is compared, so changing a bound or its explanation in the validation
        // means changing it here too.
        const char* message;
    } cases[] = {
        {"/MultiplicatorGradient", std::nullopt,
         "o.json: MultiplicatorGradient must list at least one key (every multiplier gate takes "
         "its tint there), got []"},
        {"/BreakableWallCurve", json::array(),
         "o.json: BreakableWallCurve must list at least one key (the breakable wall sags along "
         "it), got []"},
        {"/MultiplicatorGradient/1/Time", 1.5,
         "o.json: MultiplicatorGradient[1].Time must be between 0 and 1, got 1.5"},
        {"/MultiplicatorGradient/1/Time", -0.5,
         "o.json: MultiplicatorGradient[1].Time must be between 0 and 1, got -0.5"},
        {"/BreakableWallCurve/2/Time", 0.25,
         "o.json: BreakableWallCurve[2].Time must not be below the previous key's (0.5), got "
         "0.25"},
        {"/BumperGradient/0/Color", json::array({1, 1, 1}),
         "o.json: BumperGradient[0].Color must be a colour [r, g, b, a], got [1,1,1]"},
        {"/BreakableWallCurve/1/Value", -3,
         "o.json: BreakableWallCurve[1].Value must be between -2 and 2 (a sag of 2 is 0.4 x the "
         "wall's width, deeper than the line it stands in), got -3"},
        {"/BreakableWallCurve/0/Value", 2.5,
         "o.json: BreakableWallCurve[0].Value must be between -2 and 2 (a sag of 2 is 0.4 x the "
         "wall's width, deeper than the line it stands in), got 2.5"},
        {"/BumperNbrHitted", 0,
         "o.json: BumperNbrHitted must be between 1 and 10000 (a bumper with no throw never "
         "throws), got 0"},
        {"/TeleporterMaxAmountBall", -1,
         "o.json: TeleporterMaxAmountBall must be between 1 and 100000 (a teleporter with no "
         "entry never teleports), got -1"},
        {"/SpinningBladesSpeed", 1000,
         "o.json: SpinningBladesSpeed must be between -720 and 720 (faster blades fling balls "
         "through the walls), got 1000"},
        {"/VitesseOscilatte", -1,
         "o.json: VitesseOscilatte must be between 0 and 20 (world units per second; faster "
         "gates cannot be aimed at), got -1"},
        {"/LargeurPatternWall", 0,
         "o.json: LargeurPatternWall must be between 0.05 and 1 (thicker walls close the "
         "narrowest compartments to the balls), got 0"},
        {"/RatioHauteurMultiplicateurBifurcetion", 20,
         "o.json: RatioHauteurMultiplicateurBifurcetion must be between 0.1 and 10 (a line's "
         "height relative to the gap between lines), got 20"},
        {"/SpinningBladesMirrored", "yes",
         "o.json: SpinningBladesMirrored must be true or false, got \"yes\""},
    };
    for (const auto& c : cases) {
        try {
            ObstacleFile::Parse(Patched(c.pointer, c.value), "o.json");
            // Reached only when Parse returns, since a throw jumps to the handler. The failure is
            // non-fatal, so the remaining cases still run.
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const TuningError& error) {
            // what() returns a char pointer; wrapping it in std::string makes EXPECT_EQ compare
            // the characters and not two addresses.
            EXPECT_EQ(std::string(error.what()), c.message) << c.pointer;
        }
    }
}

TEST_F(ObstacleFileTest, TheBoundsThemselvesAreAccepted) {
    // Both ends of each range are inclusive. All low ends go into one file and all high ends into
    // another, so a failure names the side but not the field.
    for (const bool low : {true, false}) {
        json text = json::parse(c_Valid);
        text["BumperNbrHitted"] = low ? 1 : 10000;
        text["TeleporterMaxAmountBall"] = low ? 1 : 100000;
        // Whole numbers are stored as JSON integers, so a field that also takes fractions must
        // accept them too.
        text["SpinningBladesSpeed"] = low ? -720 : 720;
        text["VitesseOscilatte"] = low ? 0 : 20;
        text["LargeurPatternWall"] = low ? 0.05 : 1;
        text["RatioHauteurMultiplicateurBifurcetion"] = low ? 0.1 : 10;
        text["BreakableWallCurve"][1]["Value"] = low ? -2 : 2;
        EXPECT_NO_THROW(ObstacleFile::Parse(text.dump(), "o.json")) << (low ? "low" : "high");
    }
}

TEST_F(ObstacleFileTest, AnUnknownFieldIsAWarning) {
    json text = json::parse(c_Valid);
    // One "t" short of the real name on purpose. The value 3 must be dropped, which is why the
    // real field is compared with its default below.
    text["BumperNbrHited"] = 3;
    text["BreakableWallCurve"][0]["Valeu"] = 1; // inside a key of a curve too
    const ObstacleData data = ObstacleFile::Parse(text.dump(), "o.json");
    EXPECT_EQ(data.BumperNbrHitted, ObstacleData{}.BumperNbrHitted);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "BumperNbrHited"), 1u);
    // The warning gives the path with the key's index, so a slip inside a long curve can be found.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "BreakableWallCurve[0].Valeu"), 1u);
}

} // namespace
