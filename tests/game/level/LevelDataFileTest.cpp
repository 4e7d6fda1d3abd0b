/*
 * Checks how JSON text becomes LevelData: which fields are read, which defaults fill the gaps,
 * which values are refused and with what message. The failure tables start from c_Valid, break one
 * thing through Patched, merge_patch or WithBands, and compare the whole text that ErrorOf
 * returns, so a changed bound or wording in LevelDataFile must be changed here too. Template names
 * take a second path: they are looked up in a TemplateRegistry, either while parsing or later
 * through ResolveTemplates. Unknown fields show up only as warnings in the shared engine log,
 * which the fixture empties before each test so that the counts hold.
 */
#include "game/level/LevelDataFile.h"

#include "JsonPatch.h"
#include "engine/core/Log.h"
#include "game/level/TemplateRegistry.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

using nlohmann::json;

namespace {

// The smallest file that passes validation; each case below breaks one field of it.
const char* const c_Valid = R"({
    "MultiplicatorList": [1, 2],
    "SubstractorList": [5],
    "BreakableWallList": [10],
    "PackageByStep": [
        {"Packages": [{"Obj": "Multiplicator", "Proba": 0.5}, {"Obj": null, "Proba": 0.5}]},
        {"Packages": [{"Obj": "Bumper", "Proba": 0.4}]},
        {"Packages": [{"Obj": "Substractor", "Proba": 0.3}, {"Proba": 0.2}]}
    ],
    "NbrStep": {"Min": 5, "Max": 6},
    "NbrLine": {"Min": 1, "Max": 1},
    "NbrColumn": {"Min": 2, "Max": 4}
})";

// Makes a template that can be looked up by name but not built. The lambda needs its explicit
// return type because its body only throws. A logic_error is not what the tests' catch blocks
// expect, so a loader that built a template by accident would fail the test loudly.
engine::Template Named(const std::string& name) {
    return engine::Template(name, [](engine::Transform*) -> engine::GameObject& {
        throw std::logic_error("these tests never build a template");
    });
}

// A name left out of the list is how the tests get an unknown template: the same text passes with
// "Bumper" registered and is refused without it.
TemplateRegistry Registry(std::initializer_list<const char*> names) {
    TemplateRegistry registry;
    for (const char* name : names) {
        registry.Add(Named(name));
    }
    return registry;
}

// c_Valid with the value at `pointer` replaced, or removed when `value` is empty.
std::string Patched(const char* pointer, const std::optional<json>& value) {
    return test::Patched(c_Valid, pointer, value);
}

// Parses and drops the data, keeping only the error text. With a null registry the template names
// are not looked up, so a misspelt one gives "(no error)" here; pass a registry to test names.
// Exceptions other than TuningError are not turned into text and fail the test.
std::string ErrorOf(const std::string& text, const TemplateRegistry* registry = nullptr) {
    try {
        LevelDataFile::Parse(text, "bad.json", registry);
    } catch (const TuningError& error) {
        return error.what();
    }
    return "(no error)";
}

class LevelDataFileTest : public ::testing::Test {
protected:
    // The log is reached through static calls and outlives a test, so warnings from an earlier
    // test would be counted by the next one without Clear. Echo is switched off as well and is not
    // restored afterwards.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
};

} // namespace

// Reads the real tuning file, so the checks are ranges rather than exact values: retuning within
// them keeps the test green. The warning count must be read after Load, which is what logs the
// unknown fields.
TEST_F(LevelDataFileTest, ShippedLevelDataLoadsCleanly) {
    const LevelData data = LevelDataFile::Load(TuningFiles::Path(TuningFiles::c_LevelData));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 0u) << "no unknown field";
    // A level of a few steps, a line or two of a few columns, something in every step.
    EXPECT_GE(data.NbrStep.Min, 3);
    EXPECT_LE(data.NbrStep.Max, 8);
    EXPECT_GE(data.NbrLine.Min, 1);
    EXPECT_GT(data.RatioObstacle, 0.0f);
    EXPECT_GT(data.RatioBumper, 0.0f);
    EXPECT_GT(data.RatioOscillate, 0.0f);
    EXPECT_LT(data.RatioOscillate, 0.5f) << "oscillation is a surprise, not the rule";
}

// Loading with a registry of three names already throws if the file, or one of its bands, names a
// fourth. The loop then compares two booleans, which covers both directions: a named entry must
// have become usable, and an entry without a name must have stayed empty.
TEST_F(LevelDataFileTest, ShippedPackagesNameTheGameTemplates) {
    const TemplateRegistry registry = Registry({"Multiplicator", "Substractor", "Bumper"});
    const LevelData data =
        LevelDataFile::Load(TuningFiles::Path(TuningFiles::c_LevelData), &registry);
    for (const GameObjectPackage& package : data.PackageByStep) {
        for (const GameObjectPackage::SPackage& entry : package.Packages) {
            EXPECT_EQ(static_cast<bool>(entry.Obj), !entry.Obj.GetName().empty())
                << entry.Obj.GetName();
        }
    }
}

// The fields checked here are absent from c_Valid, so the numbers come from LevelData itself.
// Other tests lean on them: the default top gap of 17 enters the step heights in the finishing
// test, and the default width of 15 shows that a misspelt or banded width was not applied.
// Changing a default means revisiting those.
TEST_F(LevelDataFileTest, AbsentFieldsKeepTheDefaultsOfANewAsset) {
    const LevelData data = LevelDataFile::Parse(c_Valid, "small.json");
    EXPECT_EQ(data.LevelIndex, 1);
    EXPECT_EQ(data.Width, 15.0f);
    EXPECT_EQ(data.HeightByStep, 20.0f);
    EXPECT_EQ(data.HeightTopGap, 17.0f);
    EXPECT_EQ(data.HeightBottomGap, 2.0f);
    EXPECT_EQ(data.NbrMaxSubByStep, 1);
    EXPECT_EQ(data.RatioObstacle, 0.0f);
    EXPECT_EQ(data.NbrOperatorByLine.Min, 0);
    EXPECT_EQ(data.NbrOperatorByLine.Max, 0);
}

TEST_F(LevelDataFileTest, ReadsEveryFieldUnderItsOwnName) {
    // The ten ratios get ten different values, so two fields read under each other's names would
    // show. Whole numbers such as 21 are given to float fields on purpose of the check that
    // integers are accepted there, and NbrOperatorByLine carries a SavedValue beside its bounds.
    json file = json::parse(c_Valid);
    file["LevelIndex"] = 7;
    file["Width"] = 16.5;
    file["HeightByStep"] = 21;
    file["HeightTopGap"] = 18;
    file["HeightBottomGap"] = 3;
    file["RatioVerticalWall"] = 0.1;
    file["RatioBifurcation"] = 0.2;
    file["RatioBreakableWall"] = 0.3;
    file["RatioVariousBifurcation"] = 0.4;
    file["RatioPatchinko"] = 0.5;
    file["RatioObstacle"] = 0.6;
    file["RatioSubstractor"] = 0.7;
    file["RatioBumper"] = 0.8;
    file["RatioTeleporter"] = 0.9;
    file["RatioOscillate"] = 1.0;
    file["NbrMaxSubByStep"] = 2;
    file["NbrOperatorByLine"] = {{"Min", 1}, {"Max", 3}, {"SavedValue", 2}};
    const LevelData data = LevelDataFile::Parse(file.dump(), "all.json");
    // No warning means that the parser knows each name set above, including SavedValue inside a
    // range. The value checks alone would not tell a field that is read from one that is read and
    // also reported as unknown.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 0u);

    EXPECT_EQ(data.LevelIndex, 7);
    EXPECT_EQ(data.Width, 16.5f);
    EXPECT_EQ(data.HeightByStep, 21.0f);
    EXPECT_EQ(data.HeightTopGap, 18.0f);
    EXPECT_EQ(data.HeightBottomGap, 3.0f);
    EXPECT_EQ(data.MultiplicatorList, (std::vector<int>{1, 2}));
    EXPECT_EQ(data.SubstractorList, (std::vector<int>{5}));
    EXPECT_EQ(data.BreakableWallList, (std::vector<int>{10}));
    EXPECT_EQ(data.RatioVerticalWall, 0.1f);
    EXPECT_EQ(data.RatioBifurcation, 0.2f);
    EXPECT_EQ(data.RatioBreakableWall, 0.3f);
    EXPECT_EQ(data.RatioVariousBifurcation, 0.4f);
    EXPECT_EQ(data.RatioPatchinko, 0.5f);
    EXPECT_EQ(data.RatioObstacle, 0.6f);
    EXPECT_EQ(data.RatioSubstractor, 0.7f);
    EXPECT_EQ(data.RatioBumper, 0.8f);
    EXPECT_EQ(data.RatioTeleporter, 0.9f);
    EXPECT_EQ(data.RatioOscillate, 1.0f);
    EXPECT_EQ(data.NbrMaxSubByStep, 2);
    EXPECT_EQ(data.NbrStep.Min, 5);
    EXPECT_EQ(data.NbrStep.Max, 6);
    EXPECT_EQ(data.NbrLine.Min, 1);
    EXPECT_EQ(data.NbrLine.Max, 1);
    EXPECT_EQ(data.NbrColumn.Min, 2);
    EXPECT_EQ(data.NbrColumn.Max, 4);
    EXPECT_EQ(data.NbrOperatorByLine.Min, 1);
    EXPECT_EQ(data.NbrOperatorByLine.Max, 3);
    EXPECT_EQ(data.NbrOperatorByLine.SavedValue(), 2);

    // The size checks are ASSERTs because the lines after them index into the lists; an EXPECT
    // would go on and read past the end of a short one.
    ASSERT_EQ(data.PackageByStep.size(), 3u);
    const auto& first = data.PackageByStep[0].Packages;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Obj.GetName(), "Multiplicator");
    EXPECT_EQ(first[0].Proba, 0.5f);
    EXPECT_EQ(first[1].Obj.GetName(), "") << "null is an empty reference";
    EXPECT_EQ(data.PackageByStep[2].Packages[1].Obj.GetName(), "") << "so is a missing Obj";
}

// One table covers range, size and type errors. A pointer may name a field that c_Valid lacks,
// such as RatioBumper or SpoutSpeed: assigning through a JSON pointer creates the member. Each row
// must break a single rule, because the comparison is with one complete message.
TEST_F(LevelDataFileTest, EachBadValueIsReportedWithFileFieldAndValue) {
    struct Case {
        const char* pointer;
        std::optional<json> value; // empty: the field is removed
        const char* message;
    };
    // Limits that sit close together decide the message. Width 4 is refused because 4/2 - 2 leaves
    // a travel of 0, so that bound is exclusive. 1e30 fits a float and fails the range check,
    // while 1e39 is above the float maximum and fails earlier, as a type error. Likewise
    // -2147483648 still fits an int and is out of range, but 3000000000 does not fit. A removed
    // SubstractorList reads as an empty list, hence "got []".
    const Case cases[] = {
        // Out of range
        {"/NbrStep/Min", 0, "bad.json: NbrStep.Min must be at least 1, got 0"},
        {"/NbrStep/Max", 4, "bad.json: NbrStep.Max must be at least NbrStep.Min (5), got 4"},
        {"/NbrLine/Min", -1, "bad.json: NbrLine.Min must be at least 0, got -1"},
        {"/NbrLine/Max", 0, "bad.json: NbrLine.Max must be at least NbrLine.Min (1), got 0"},
        {"/NbrColumn/Min", 0, "bad.json: NbrColumn.Min must be at least 1, got 0"},
        {"/NbrOperatorByLine", json{{"Min", 3}, {"Max", 1}},
         "bad.json: NbrOperatorByLine.Max must be at least NbrOperatorByLine.Min (3), got 1"},
        {"/RatioBumper", 1.5, "bad.json: RatioBumper must be between 0 and 1, got 1.5"},
        {"/RatioObstacle", -0.25, "bad.json: RatioObstacle must be between 0 and 1, got -0.25"},
        {"/RatioPatchinko", 2, "bad.json: RatioPatchinko must be between 0 and 1, got 2"},
        {"/MultiplicatorList", json::array(),
         "bad.json: MultiplicatorList must list at least one value (every multiplier gate picks "
         "its number there), got []"},
        {"/SubstractorList", std::nullopt,
         "bad.json: SubstractorList must list at least one value (every subtractor gate picks "
         "its number there), got []"},
        {"/BreakableWallList", json::array(),
         "bad.json: BreakableWallList must list at least one value (every breakable wall picks "
         "its goal there), got []"},
        {"/PackageByStep", json::array(),
         "bad.json: PackageByStep must list at least one package (steps past the end use the "
         "last one), got []"},
        {"/PackageByStep/2/Packages/0/Proba", 1.5,
         "bad.json: PackageByStep[2].Packages[0].Proba must be between 0 and 1, got 1.5"},
        {"/Width", 4,
         "bad.json: Width must be greater than 4 (oscillating gates travel Width/2 - 2 each "
         "way), got 4"},
        {"/HeightByStep", 5,
         "bad.json: HeightByStep must be greater than 5 (the obstacle zone of a step is "
         "HeightByStep - 5 high), got 5"},
        {"/HeightTopGap", -1, "bad.json: HeightTopGap must be at least 0, got -1"},
        {"/HeightBottomGap", -0.5, "bad.json: HeightBottomGap must be at least 0, got -0.5"},
        {"/NbrMaxSubByStep", -1, "bad.json: NbrMaxSubByStep must be at least 0, got -1"},
        {"/SpoutSpeed", -2, "bad.json: SpoutSpeed must be at least 0, got -2"},
        {"/SpoutSpread", -0.1, "bad.json: SpoutSpread must be at least 0, got -0.1"},
        {"/SpoutSpeed", 40.5,
         "bad.json: SpoutSpeed must be at most 40 (faster, a poured ball goes through the lines "
         "below), got 40.5"},
        {"/SpoutSpread", 6,
         "bad.json: SpoutSpread must be at most 5 (wider, the stream is no column), got 6"},
        // Too large to play: memory, time or geometry
        {"/Width", 60.5,
         "bad.json: Width must be at most 60 (the camera frames the whole width), got 60.5"},
        {"/Width", 1e30,
         "bad.json: Width must be at most 60 (the camera frames the whole width), got 1e+30"},
        {"/HeightByStep", 100.5,
         "bad.json: HeightByStep must be at most 100 (balls fall the whole step), got 100.5"},
        {"/HeightByStep", 1e30,
         "bad.json: HeightByStep must be at most 100 (balls fall the whole step), got 1e+30"},
        {"/HeightTopGap", 1e6,
         "bad.json: HeightTopGap must be at most 100 (balls fall the whole step), got 1e+06"},
        {"/HeightBottomGap", 100.5,
         "bad.json: HeightBottomGap must be at most 100 (balls fall the whole step), got 100.5"},
        {"/NbrStep/Max", 11, "bad.json: NbrStep.Max must be at most 10, got 11"},
        {"/NbrStep/Max", 2147483647, "bad.json: NbrStep.Max must be at most 10, got 2147483647"},
        {"/NbrStep", json{{"Min", 1000}, {"Max", 1000}},
         "bad.json: NbrStep.Max must be at most 10, got 1000"},
        {"/NbrLine/Max", 11, "bad.json: NbrLine.Max must be at most 10, got 11"},
        {"/NbrColumn/Max", 13, "bad.json: NbrColumn.Max must be at most 12, got 13"},
        {"/MultiplicatorList/1", 11,
         "bad.json: MultiplicatorList[1] must be between 1 and 10, got 11"},
        {"/MultiplicatorList/0", 0,
         "bad.json: MultiplicatorList[0] must be between 1 and 10, got 0"},
        // A subtractor of 0 or less adds value; one past 1000 is a wall.
        {"/SubstractorList/0", -1000000,
         "bad.json: SubstractorList[0] must be between 1 and 1000, got -1000000"},
        {"/SubstractorList/0", -2147483648LL,
         "bad.json: SubstractorList[0] must be between 1 and 1000, got -2147483648"},
        {"/SubstractorList", json{5, 0},
         "bad.json: SubstractorList[1] must be between 1 and 1000, got 0"},
        {"/SubstractorList/0", 1001,
         "bad.json: SubstractorList[0] must be between 1 and 1000, got 1001"},
        {"/BreakableWallList/0", 0,
         "bad.json: BreakableWallList[0] must be between 1 and 1000, got 0"},
        {"/BreakableWallList/0", 1001,
         "bad.json: BreakableWallList[0] must be between 1 and 1000, got 1001"},
        // Wrong types
        {"/Width", "wide", "bad.json: Width must be a number, got \"wide\""},
        {"/Width", 1e39, "bad.json: Width must be a number a float can hold, got 1e+39"},
        {"/NbrStep/Min", 2.5, "bad.json: NbrStep.Min must be an integer, got 2.5"},
        {"/NbrStep/Max", 3000000000LL,
         "bad.json: NbrStep.Max must be an integer between -2147483648 and 2147483647, got "
         "3000000000"},
        {"/NbrStep", "5", "bad.json: NbrStep must be a JSON object, got \"5\""},
        {"/MultiplicatorList", 3, "bad.json: MultiplicatorList must be a JSON array, got 3"},
        {"/MultiplicatorList/1", "x",
         "bad.json: MultiplicatorList[1] must be an integer, got \"x\""},
        {"/PackageByStep/1", json::array(),
         "bad.json: PackageByStep[1] must be a JSON object, got []"},
        {"/PackageByStep/0/Packages/1/Obj", 7,
         "bad.json: PackageByStep[0].Packages[1].Obj must be a template name or null, got 7"},
        {"/PackageByStep/0/Packages/0/Proba", true,
         "bad.json: PackageByStep[0].Packages[0].Proba must be a number, got true"},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run shows all the rows that changed.
        // The pointer is printed because several rows share a field and differ only in value.
        EXPECT_EQ(ErrorOf(Patched(c.pointer, c.value)), c.message) << c.pointer;
    }
}

// The bounds of single fields still allow levels that never finish: the tallest level and the
// most a stream compounds to are bounded too. Each case merges `patch` into c_Valid; an empty
// message: the file loads.
TEST_F(LevelDataFileTest, LevelsMustBeShortEnoughToFinish) {
    struct Case {
        json patch;
        const char* message;
    };
    // Height: 81 + 17 + 2 is 100, and 10 steps give exactly 1000, which passes; 81.5 gives 1005.
    // Growth: a multiplier X counts as X + 1 per gate, so X10 over 4 steps is 11^4 = 14641, the
    // limit itself, and a fifth step is over. With lines counted the limit is 59049 = 3^10, met
    // exactly by X2 on 5 steps of 2 lines. X10 on 3 steps passes the first limit with 1331 and
    // fails the second with 11^30.
    const Case cases[] = {
        {{{"Width", 60},
          {"MultiplicatorList", {1}},
          {"NbrStep", {{"Min", 1}, {"Max", 1}}},
          {"NbrLine", {{"Max", 10}}},
          {"NbrColumn", {{"Max", 12}}}},
         ""},
        {{{"HeightByStep", 100},
          {"HeightTopGap", 100},
          {"HeightBottomGap", 100},
          {"NbrStep", {{"Min", 1}, {"Max", 3}}}},
         ""},
        // 10 steps of 100.
        {{{"HeightByStep", 81},
          {"HeightBottomGap", 2},
          {"MultiplicatorList", {1}},
          {"NbrStep", {{"Min", 1}, {"Max", 10}}}},
         ""},
        {{{"HeightByStep", 81.5},
          {"HeightBottomGap", 2},
          {"MultiplicatorList", {1}},
          {"NbrStep", {{"Min", 1}, {"Max", 10}}}},
         "bad.json: NbrStep.Max times the step height (HeightByStep + HeightTopGap + "
         "HeightBottomGap = 100.5) must be at most 1000 (the longest level that finishes), got "
         "10 steps, 1005 high"},
        // Over the steps, one gate each: 11^4 and 3^8 play out, 11^5 and 3^10 do not.
        {{{"MultiplicatorList", {10, 2}}, {"NbrStep", {{"Min", 1}, {"Max", 4}}}}, ""},
        {{{"MultiplicatorList", {2}}, {"NbrStep", {{"Min", 1}, {"Max", 8}}}}, ""},
        {{{"MultiplicatorList", {2, 10}}, {"NbrStep", {{"Min", 1}, {"Max", 5}}}},
         "bad.json: NbrStep.Max must let the largest multiplier (X10) compound to at most 14641 "
         "over the steps (each bucket pours one ball per unit), got 11^5"},
        {{{"MultiplicatorList", {2}}, {"NbrStep", {{"Min", 1}, {"Max", 10}}}},
         "bad.json: NbrStep.Max must let the largest multiplier (X2) compound to at most 14641 "
         "over the steps (each bucket pours one ball per unit), got 3^10"},
        // And over every line: X2 on 5 steps of 2 lines (the shipped file's most) plays out.
        {{{"MultiplicatorList", {2}},
          {"NbrStep", {{"Min", 1}, {"Max", 5}}},
          {"NbrLine", {{"Max", 2}}}},
         ""},
        // Lines count: X10 on 3 steps of 10 lines overflowed 32-bit ball values.
        {{{"MultiplicatorList", {10}},
          {"NbrStep", {{"Min", 1}, {"Max", 3}}},
          {"NbrLine", {{"Min", 10}, {"Max", 10}}}},
         "bad.json: NbrStep.Max times NbrLine.Max must let the largest multiplier (X10) compound "
         "to at most 59049 (each bucket pours one ball per unit), got 11^30 (NbrStep.Max 3 x "
         "NbrLine.Max 10)"},
        {{{"MultiplicatorList", {2}}, {"NbrLine", {{"Max", 2}}}},
         "bad.json: NbrStep.Max times NbrLine.Max must let the largest multiplier (X2) compound "
         "to at most 59049 (each bucket pours one ball per unit), got 3^12 (NbrStep.Max 6 x "
         "NbrLine.Max 2)"},
    };
    for (const Case& c : cases) {
        json file = json::parse(c_Valid);
        // A merge patch merges objects and replaces arrays whole. {"Max": 10} for NbrLine
        // therefore keeps the Min of 1 from c_Valid, while a MultiplicatorList in the patch leaves
        // nothing of [1, 2]. Patched could not do this, as it changes a single location.
        file.merge_patch(c.patch);
        // Here an empty string, not a null pointer, marks a row that must load; dereferencing the
        // message is valid only because no row holds null.
        const std::string expected = *c.message ? c.message : "(no error)";
        EXPECT_EQ(ErrorOf(file.dump()), expected) << c.patch;
    }
}

// Text the parser cannot turn into values, or that would make a value too deep to walk.
TEST_F(LevelDataFileTest, NestingAndNumbersBeyondTheParserAreReported) {
    // Builds the text by hand as the value of Width, with `depth` openings followed by as many
    // closings. Going through a json object instead would mean holding and dumping a value nested
    // 100000 deep. With objects, the innermost "a" gets no value, so that text is malformed too;
    // the depth must be reported before the parser gets there.
    const auto nested = [](const char* open, const char* close, int depth) {
        std::string text = "{\"Width\": ";
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text + "}";
    };
    const std::string tooDeep = "bad.json: nests arrays and objects too deeply: they must be at "
                                "most 64 levels deep";
    struct Case {
        std::string text;
        std::string message;
    };
    // The file's object takes one level, so 64 brackets make 65 and fail, while 63 make exactly
    // 64, pass the depth check and fail as a non-number. The quoted value is cut to 57 characters
    // plus "...", 60 in all. 1e999 is too big even for a double, so the parser itself refuses it,
    // and the column is that of the number's last character: 15 on the first line, 27 in the
    // second text.
    const Case cases[] = {
        {nested("[", "]", 100000), tooDeep},
        {nested("{\"a\": ", "}", 100000), tooDeep},
        // The file's own object is the first level.
        {nested("[", "]", 64), tooDeep},
        {nested("[", "]", 63),
         "bad.json: Width must be a number, got " + std::string(57, '[') + "..."},
        {"{\"Width\": 1e999}",
         "bad.json: is not valid JSON: number out of range at line 1, column 15, got 1e999"},
        {"{\n  \"NbrStep\": {\"Min\": -1e999, \"Max\": 6}\n}",
         "bad.json: is not valid JSON: number out of range at line 2, column 27, got -1e999"},
    };
    for (const Case& c : cases) {
        // Only the first 40 characters are printed, since two of the texts hold 100000 openings.
        EXPECT_EQ(ErrorOf(c.text), c.message) << c.text.substr(0, 40);
    }
}

TEST_F(LevelDataFileTest, FilesThatAreNotAnObjectOfJsonAreReported) {
    EXPECT_EQ(ErrorOf("[1, 2]"), "bad.json: must hold a JSON object, got [1,2]");
    const std::string malformed = ErrorOf("{\n  \"Width\": 15,\n}");
    EXPECT_EQ(malformed.rfind("bad.json: is not valid JSON: ", 0), 0u) << malformed;
    EXPECT_NE(malformed.find("line 3"), std::string::npos) << malformed;
    EXPECT_NE(ErrorOf("").find("bad.json: is not valid JSON"), std::string::npos);
}

TEST_F(LevelDataFileTest, LoadNamesThePathItWasGiven) {
    const test::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.Path();
    const auto path = folder / "level_data.json";
    // The stream is a temporary that closes, and so flushes, at the end of this statement. A named
    // stream still open at the Load below could leave the file empty or partial.
    std::ofstream(path) << Patched("/NbrStep/Min", 0);
    try {
        LevelDataFile::Load(path);
        // Without this line the test would pass when nothing is thrown, because the checks sit in
        // the catch block. The same guard is used wherever a throw is tested by hand.
        ADD_FAILURE() << "a bad file loaded";
    } catch (const TuningError& error) {
        EXPECT_EQ(std::string(error.what()),
                  path.string() + ": NbrStep.Min must be at least 1, got 0");
    }

    try {
        // A missing file must give the same TuningError type and path prefix as a bad one, so
        // callers can handle both in one place.
        LevelDataFile::Load(folder / "missing.json");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const TuningError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (folder / "missing.json").string() + ": does not exist");
    }
}

// The three misspellings sit at three depths: top level, inside a range and inside a package
// entry. Each is added beside the correct fields, and loading goes on: Width keeps its default of
// 15 instead of becoming 12. The total of 3 together with one match per text shows that no warning
// is missing, doubled or extra.
TEST_F(LevelDataFileTest, UnknownFieldsAreWarnedAboutWherePresent) {
    json file = json::parse(c_Valid);
    file["Widht"] = 12;
    file["NbrStep"]["Mxa"] = 9;
    file["PackageByStep"][1]["Packages"][0]["Prob"] = 0.4;
    const LevelData data = LevelDataFile::Parse(file.dump(), "typo.json");
    EXPECT_EQ(data.Width, 15.0f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 3u);
    for (const char* field :
         {"typo.json: unknown field Widht", "typo.json: unknown field NbrStep.Mxa",
          "typo.json: unknown field PackageByStep[1].Packages[0].Prob"}) {
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, field), 1u) << field;
    }
}

// A template converts to true only once it is resolved, while GetName works either way. A null Obj
// is left empty and is not an error, so only names that were actually written can fail. The
// partial registry lacks just "Bumper", which makes the second package the one reported.
TEST_F(LevelDataFileTest, NamesAreResolvedThroughTheRegistryWhenOneIsGiven) {
    const TemplateRegistry registry = Registry({"Multiplicator", "Substractor", "Bumper"});
    const LevelData resolved = LevelDataFile::Parse(c_Valid, "ok.json", &registry);
    const engine::Template& bumper = resolved.PackageByStep[1].Packages[0].Obj;
    EXPECT_TRUE(bumper);
    EXPECT_EQ(bumper.GetName(), "Bumper");
    EXPECT_FALSE(resolved.PackageByStep[0].Packages[1].Obj) << "null stays empty";

    const TemplateRegistry partial = Registry({"Multiplicator", "Substractor"});
    EXPECT_EQ(ErrorOf(c_Valid, &partial),
              "bad.json: PackageByStep[1].Packages[0].Obj names no known template, got \"Bumper\"");
}

// Covers parsing first and resolving later. Parse without a registry keeps the written name in an
// unresolved template, and ResolveTemplates then fills in the same data. Because the name is kept,
// a misspelling that Parse let through can still be reported with its field and text, under the
// file name passed to ResolveTemplates.
TEST_F(LevelDataFileTest, NamesCanBeResolvedAfterLoading) {
    LevelData data = LevelDataFile::Parse(c_Valid, "later.json");
    EXPECT_FALSE(data.PackageByStep[1].Packages[0].Obj) << "only a name before resolution";
    EXPECT_EQ(data.PackageByStep[1].Packages[0].Obj.GetName(), "Bumper");

    const TemplateRegistry registry = Registry({"Multiplicator", "Substractor", "Bumper"});
    LevelDataFile::ResolveTemplates(data, registry, "later.json");
    EXPECT_TRUE(data.PackageByStep[1].Packages[0].Obj);
    EXPECT_EQ(data.PackageByStep[1].Packages[0].Obj.GetName(), "Bumper");

    LevelData typo = LevelDataFile::Parse(Patched("/PackageByStep/2/Packages/0/Obj", "Substractr"),
                                          "later.json");
    try {
        LevelDataFile::ResolveTemplates(typo, registry, "later.json");
        ADD_FAILURE() << "an unknown name resolved";
    } catch (const TuningError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "later.json: PackageByStep[2].Packages[0].Obj names no known template, got "
                  "\"Substractr\"");
    }
}

TEST_F(LevelDataFileTest, ValidateCatchesDataBuiltInCode) {
    LevelData data = LevelDataFile::Parse(c_Valid, "code");
    // Must come before the change below: it shows that the data is valid, so the later throw can
    // only be due to the NaN.
    EXPECT_NO_THROW(LevelDataFile::Validate(data, "code"));
    // JSON has no way to write NaN, so this can come only from code. Comparisons with NaN are
    // false, which means that a check of the form "below 0 or above 1" would let it through; the
    // range check has to accept only what lies inside.
    data.RatioTeleporter = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(LevelDataFile::Validate(data, "code"), TuningError);
}

// c_Valid with `bands` as its "Bands".
std::string WithBands(const json& bands) {
    json file = json::parse(c_Valid);
    // c_Valid has no bands of its own, so the indices in the messages are those of the list given
    // here.
    file["Bands"] = bands;
    return file.dump();
}

// The bands are listed out of level order, 1 to 5, then 21 and on, then 7 alone, so the lookup
// cannot rely on sorting. ForLevel is expected to return a complete LevelData for one level: the
// file's values with the matching band merged in, LevelIndex set to the level asked for, and no
// bands left inside.
TEST_F(LevelDataFileTest, ABandOverridesTheFieldsItNamesForItsLevelsOnly) {
    const json bands = {
        {{"Levels", {{"Min", 1}, {"Max", 5}}},
         {"NbrStep", {{"Min", 3}}},
         {"SubstractorList", {1, 2}},
         {"RatioObstacle", 0.75},
         {"PackageByStep", {{{"Packages", {{{"Obj", "Bumper"}, {"Proba", 1.0}}}}}}},
         {"KeepLayoutUntilWon", false}},
        {{"Levels", {{"Min", 21}}}, {"Width", 20}},
        {{"Levels", {{"Min", 7}, {"Max", 7}}}, {"Width", 16}},
    };
    const LevelData data = LevelDataFile::Parse(WithBands(bands), "bands.json");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 0u);

    // Level 5 is the band's Max, so this also shows that the upper end is inclusive. NbrStep
    // becomes 3 to 6: Min from the band, Max from the file.
    const LevelData first = data.ForLevel(5);
    EXPECT_EQ(first.LevelIndex, 5);
    EXPECT_EQ(first.NbrStep.Min, 3);
    EXPECT_EQ(first.NbrStep.Max, 6) << "an object's other members stay the file's";
    EXPECT_EQ(first.SubstractorList, (std::vector<int>{1, 2})) << "a list is replaced whole";
    EXPECT_EQ(first.RatioObstacle, 0.75f);
    ASSERT_EQ(first.PackageByStep.size(), 1u) << "so is the package list";
    EXPECT_EQ(first.PackageByStep[0].Packages[0].Obj.GetName(), "Bumper");
    EXPECT_FALSE(first.KeepLayoutUntilWon);
    EXPECT_EQ(first.MultiplicatorList, (std::vector<int>{1, 2})) << "what it leaves is the file's";
    EXPECT_EQ(first.NbrLine.Max, 1);
    EXPECT_TRUE(first.Bands.empty());

    // Between the bands, the file's own values; past the open-ended band's start, its values.
    for (const int level : {6, 20}) {
        const LevelData between = data.ForLevel(level);
        EXPECT_EQ(between.LevelIndex, level);
        EXPECT_EQ(between.NbrStep.Min, 5) << level;
        EXPECT_EQ(between.PackageByStep.size(), 3u) << level;
        EXPECT_EQ(between.Width, 15.0f) << level;
        EXPECT_TRUE(between.KeepLayoutUntilWon) << level;
        EXPECT_TRUE(between.Bands.empty()) << level;
    }
    EXPECT_EQ(data.ForLevel(7).Width, 16.0f) << "a band of one level";
    // A band without Max has no last level, so its first level and a very high one get the same
    // values.
    for (const int level : {21, 1000000}) {
        EXPECT_EQ(data.ForLevel(level).Width, 20.0f) << level;
        EXPECT_EQ(data.ForLevel(level).NbrStep.Min, 5) << level;
    }
}

// A band is checked as the file is, on its merged values, and its messages name it.
TEST_F(LevelDataFileTest, EachBadBandIsReportedWithTheBandTheFieldAndTheValue) {
    // A valid band that overrides nothing. Placed before or between others, it shifts the index of
    // the faulty band, so the message has to name the right one and not just Bands[0].
    const json first = {{"Levels", {{"Min", 1}, {"Max", 5}}}};
    struct Case {
        json bands;
        const char* message;
    };
    // Merging decides several rows: a Min of 7 is fine alone but exceeds the file's Max of 6, and
    // a multiplier of 6 over the file's 6 steps gives 7^6 = 117649, above 14641. Level ranges
    // include both ends, so 1 to 5 and 5 to 9 collide on level 5, and 6 to 10 collides with "10
    // and on" though another band stands between them. json::array is spelled out because a braced
    // list of name and value pairs would become an object.
    const Case cases[] = {
        {json::array({first, {{"Levels", {{"Min", 6}}}, {"NbrStep", {{"Min", 0}}}}}),
         "bad.json: Bands[1].NbrStep.Min must be at least 1, got 0"},
        {json::array({{{"Levels", {{"Min", 1}}}, {"NbrStep", {{"Min", 7}}}}}),
         "bad.json: Bands[0].NbrStep.Max must be at least NbrStep.Min (7), got 6"},
        // Valid alone, too much once merged with the file's 6 steps of 1 line.
        {json::array({{{"Levels", {{"Min", 1}}}, {"MultiplicatorList", {6}}}}),
         "bad.json: Bands[0].NbrStep.Max must let the largest multiplier (X6) compound to at "
         "most 14641 over the steps (each bucket pours one ball per unit), got 7^6"},
        {json::array({{{"Levels", {{"Min", 1}}}, {"NbrLine", {{"Max", 2}}}}}),
         "bad.json: Bands[0].NbrStep.Max times NbrLine.Max must let the largest multiplier (X2) "
         "compound to at most 59049 (each bucket pours one ball per unit), got 3^12 (NbrStep.Max 6 "
         "x "
         "NbrLine.Max 2)"},
        {json::array({{{"Levels", {{"Min", 1}}}, {"SubstractorList", {10, -5}}}}),
         "bad.json: Bands[0].SubstractorList[1] must be between 1 and 1000, got -5"},
        {json::array({{{"Levels", {{"Min", 1}}}, {"RatioBumper", 1.5}}}),
         "bad.json: Bands[0].RatioBumper must be between 0 and 1, got 1.5"},
        {json::array({{{"Levels", {{"Min", 1}}}, {"Width", "wide"}}}),
         "bad.json: Bands[0].Width must be a number, got \"wide\""},
        {json::array(
             {{{"Levels", {{"Min", 1}}}, {"PackageByStep", {{{"Packages", {{{"Proba", 2}}}}}}}}}),
         "bad.json: Bands[0].PackageByStep[0].Packages[0].Proba must be between 0 and 1, got 2"},
        // Level ranges: overlapping, inverted, missing or below the first level.
        {json::array({first, {{"Levels", {{"Min", 5}, {"Max", 9}}}}}),
         "bad.json: Bands[1].Levels must not share a level with Bands[0] (levels 1 to 5), got "
         "levels 5 to 9"},
        {json::array({{{"Levels", {{"Min", 10}}}}, first, {{"Levels", {{"Min", 6}, {"Max", 10}}}}}),
         "bad.json: Bands[2].Levels must not share a level with Bands[0] (levels 10 and on), got "
         "levels 6 to 10"},
        {json::array({{{"Levels", {{"Min", 6}, {"Max", 5}}}}}),
         "bad.json: Bands[0].Levels.Max must be at least Levels.Min (6), got 5"},
        {json::array({{{"Levels", {{"Min", 0}, {"Max", 5}}}}}),
         "bad.json: Bands[0].Levels.Min must be at least 1 (the first level), got 0"},
        {json::array({{{"RatioBumper", 0.5}}}),
         "bad.json: Bands[0].Levels must say which levels the band is for ({\"Min\": first, "
         "\"Max\": last}, no Max for every level from Min on), got nothing"},
        {json::array({{{"Levels", {{"Max", 5}}}}}),
         "bad.json: Bands[0].Levels.Min must give the band's first level, got nothing"},
        // Names a band does not know: an error, not a warning.
        {json::array({first, {{"Levels", {{"Min", 6}}}, {"Widht", 12}}}),
         "bad.json: Bands[1].Widht is not a field that can be set here (a misspelt name?), got "
         "12"},
        {json::array({{{"Levels", {{"Min", 1}}}, {"NbrStep", {{"Mxa", 9}}}}}),
         "bad.json: Bands[0].NbrStep.Mxa is not a field that can be set here (a misspelt "
         "name?), got 9"},
        {json::array({{{"Levels", {{"Min", 1}, {"Last", 5}}}}}),
         "bad.json: Bands[0].Levels.Last is not a field that can be set here (a misspelt "
         "name?), got 5"},
        {json::array({{{"Levels", {{"Min", 1}}},
                       {"PackageByStep", {{{"Packages", json::array()}, {"Pakages", 1}}}}}}),
         "bad.json: Bands[0].PackageByStep[0].Pakages is not a field that can be set here (a "
         "misspelt name?), got 1"},
        {json::array({{{"Levels", {{"Min", 1}}}, {"Bands", json::array()}}}),
         "bad.json: Bands[0].Bands is not a field that can be set here (a misspelt name?), got "
         "[]"},
        // Shapes.
        {json::object(), "bad.json: Bands must be a JSON array, got {}"},
        {json::array({5}), "bad.json: Bands[0] must be a JSON object, got 5"},
    };
    for (const Case& c : cases) {
        // The bands are printed on a mismatch, as many rows share the same field. Parse stops at
        // the first error, so a row with two faults would test only one of them.
        EXPECT_EQ(ErrorOf(WithBands(c.bands)), c.message) << c.bands;
    }
}

// A band's package list replaces the file's, so its names need their own lookup. Resolving only
// the file's packages would leave level 2 with an entry that has a name but converts to false.
TEST_F(LevelDataFileTest, ABandsPackagesAreResolvedThroughTheRegistryToo) {
    const json bands = {{{"Levels", {{"Min", 2}}},
                         {"PackageByStep", {{{"Packages", {{{"Obj", "Bumper"}, {"Proba", 1}}}}}}}}};
    const TemplateRegistry registry = Registry({"Multiplicator", "Substractor", "Bumper"});
    const LevelData data = LevelDataFile::Parse(WithBands(bands), "ok.json", &registry);
    EXPECT_TRUE(data.ForLevel(2).PackageByStep[0].Packages[0].Obj);

    const TemplateRegistry noBumper = Registry({"Multiplicator", "Substractor"});
    json onlyTheBand = json::parse(WithBands(bands));
    // The file's own second package also names Bumper. It is changed to a registered name so that
    // the only unknown one left is in the band; otherwise the error could be about
    // PackageByStep[1] and say nothing about bands.
    onlyTheBand["PackageByStep"][1]["Packages"][0]["Obj"] = "Multiplicator";
    EXPECT_EQ(ErrorOf(onlyTheBand.dump(), &noBumper),
              "bad.json: Bands[0].PackageByStep[0].Packages[0].Obj names no known template, got "
              "\"Bumper\"");
}
