#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/core/Progression.h"
#include "game/level/ThemeFile.h"
#include "game/level/ThemeManager.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using nlohmann::json;

namespace {

// Float comparison allows for rounding, which matters because FourThemes computes its channels
// (0.1f * 3 need not be the same float as 0.3f).
void ExpectColor(engine::Color actual, engine::Color expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

// Four themes told apart by their background's red channel (0, 0.1, 0.2, 0.3).
std::vector<ThemeData> FourThemes() {
    std::vector<ThemeData> themes(4);
    for (int i = 0; i < 4; ++i) {
        themes[i].m_ColorBackground = {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f};
        themes[i].m_ColorDecorLevel = {0.8f, 0.4f, 0.2f + 0.1f * static_cast<float>(i), 1.0f};
    }
    themes[2].m_ColorBallRim = engine::Color{1.0f, 1.0f, 0.0f, 1.0f};
    return themes;
}

class ThemeManagerTest : public ::testing::Test {
protected:
    // May be called twice in a test to replace the scene. `camera` is assigned only when
    // withCamera is true, so a test passing false must not read it.
    void Load(bool withCamera) {
        world.LoadScene("themes", [this, withCamera](engine::Scene& scene) {
            if (withCamera) {
                camera = &scene.CreateObject("camera").AddComponent<engine::Camera>();
            }
            manager = &scene.CreateObject("themes").AddComponent<ThemeManager>();
            manager->m_ThemeList = FourThemes();
            manager->m_MatDecor1 = decor1;
            manager->m_MatDecor2 = decor2;
        });
    }

    test::TestWorld world;
    // Shared with the manager, so the test reads the colours from the same material objects that
    // Init writes to.
    std::shared_ptr<engine::Material> decor1 = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> decor2 = std::make_shared<engine::Material>();
    engine::Camera* camera = nullptr;
    ThemeManager* manager = nullptr;
};

// Returns the message Parse gives for a valid two-theme file with one change: the place at
// `pointer` is set to `value`, or removed when there is none.
std::string ThemeError(const char* pointer, const std::optional<json>& value) {
    json file = json::parse(R"({"m_ThemeList": [
        {"m_ColorBackground": [0.1, 0.2, 0.3, 1]},
        {"m_ColorBackground": [0.1, 0.2, 0.3, 1],
         "m_ColorBumper": [{"Time": 0.5, "Color": [1, 0, 0, 1]}, {"Time": 1, "Color": [0, 0, 1, 1]}]}
    ]})");
    const json::json_pointer at(pointer);
    if (value) {
        // Indexing by JSON pointer creates a missing object member, so a case can also set a field
        // the base file leaves out, such as m_ColorDecorLevel.
        file[at] = *value;
    } else {
        // Erasing by key works on object members; a pointer ending in an array index would throw
        // here.
        file[at.parent_pointer()].erase(at.back());
    }
    try {
        ThemeFile::Parse(file.dump(), "t.json");
    } catch (const TuningError& error) {
        return error.what();
    }
    // Reached when Parse accepts the file, so a missing check shows up as a readable mismatch.
    return "(no error)";
}

} // namespace

TEST(ThemeManager, TheLevelNumberCyclesThroughTheThemes) {
    struct Case {
        int level;
        std::size_t themes;
        std::size_t index;
    };
    // The index is a remainder that stays non-negative: level 6 of 4 themes gives 2, and level -1
    // gives 3 where C++'s own -1 % 4 is -1. With one theme the index is 0 whatever the level.
    const Case cases[] = {
        {1, 4, 1}, {4, 4, 0}, {6, 4, 2}, {0, 4, 0},  {3, 4, 3},
        {1, 1, 0}, {2, 1, 0}, {9, 1, 0}, {-1, 4, 3}, {-4, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThemeManager::ThemeIndex(c.level, c.themes), c.index)
            << "level " << c.level << " of " << c.themes << " themes";
    }
}

TEST(ThemeManager, SecondDecorIsHalfwayToOpaqueBlack) {
    ExpectColor(ThemeManager::DarkerDecor({0.8f, 0.4f, 0.2f, 1.0f}), {0.4f, 0.2f, 0.1f, 1.0f},
                "opaque");
    // Alpha 0.5 becomes 0.5 + (1 - 0.5) / 2 = 0.75. The opaque case above cannot show this, as its
    // alpha is 1 before and after.
    ExpectColor(ThemeManager::DarkerDecor({1.0f, 0.0f, 0.6f, 0.5f}), {0.5f, 0.0f, 0.3f, 0.75f},
                "alpha moves halfway to 1 too");
}

TEST_F(ThemeManagerTest, InitAppliesTheThemeOfTheCurrentLevel) {
    Load(true);
    Progression::Level(6);
    manager->Init();
    ExpectColor(camera->GetBackgroundColor(), {0.2f, 0.5f, 0.5f, 1.0f}, "background of theme 2");
    ExpectColor(decor1->GetColor(), {0.8f, 0.4f, 0.4f, 1.0f}, "decor of theme 2");
    ExpectColor(decor2->GetColor(), {0.4f, 0.2f, 0.2f, 1.0f}, "its darker shade");
    ExpectColor(manager->m_MatBallRim->GetColor(), {1.0f, 1.0f, 0.0f, 1.0f}, "balls' outline");
    ExpectColor(ThemeManager::CurrentTheme().m_ColorBackground, {0.2f, 0.5f, 0.5f, 1.0f},
                "the current theme");
    // A theme that names no outline gives the balls the dark one.
    Progression::Level(5);
    manager->Init();
    ExpectColor(manager->m_MatBallRim->GetColor(), ThemeManager::c_BallRimFallback, "fallback");
}

TEST_F(ThemeManagerTest, TheCurrentThemeOutlivesTheScene) {
    Load(true);
    Progression::Level(3);
    manager->Init();
    // The second Load makes a new manager but Init is not called on it, so the theme of level 3
    // must come from state kept outside the scene.
    Load(false);
    ExpectColor(ThemeManager::CurrentTheme().m_ColorBackground, {0.3f, 0.5f, 0.5f, 1.0f},
                "kept until the next Init");
}

TEST_F(ThemeManagerTest, WithoutACameraTheMaterialsAreStillRecoloured) {
    Load(false);
    // Theme 1 has decor blue 0.2 + 0.1 = 0.3, halved to 0.15 for the second material.
    Progression::Level(1);
    manager->Init();
    ExpectColor(decor1->GetColor(), {0.8f, 0.4f, 0.3f, 1.0f}, "decor of theme 1");
    ExpectColor(decor2->GetColor(), {0.4f, 0.2f, 0.15f, 1.0f}, "its darker shade");
}

TEST(ThemeFile, ShippedThemesLoadCleanly) {
    engine::Log::SetEcho(false);
    // Cleared first so that the warnings counted below come from this load alone.
    engine::Log::Clear();
    const std::vector<ThemeData> themes = ThemeFile::Load(TuningFiles::Path(TuningFiles::c_Themes));
    // With a single theme ThemeIndex gives 0 for every level, so at least two are needed for a
    // change.
    EXPECT_GE(themes.size(), 2u) << "levels in a row look different";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, ""), 0u) << "no unknown field";
}

TEST(ThemeFile, ReadsEveryFieldOfATheme) {
    const std::vector<ThemeData> themes = ThemeFile::Parse(R"({"m_ThemeList": [{
        "m_ColorIndestructible": [0.1, 0.2, 0.3, 0.4],
        "m_ColorBackground": [0.5, 0.6, 0.7, 0.8],
        "m_ColorDecorLevel": [0.9, 1, 0, 1],
        "m_ColorBumper": [{"Time": 0.25, "Color": [1, 0, 0, 1]}, {"Time": 0.75, "Color": [0, 0, 1, 0.5]}],
        "m_ColorMultiplicator": [{"Time": 0, "Color": [0, 1, 0, 1]}],
        "m_ColorSubstractor": [{"Time": 1, "Color": [1, 0.5, 0, 1]}],
        "m_ColorBreakableWall": [0.6, 0.4, 0.2, 1],
        "m_ColorBlades": [0.2, 0.2, 0.3, 1],
        "m_ColorTeleporter": [0.8, 0.2, 0.7, 1],
        "m_ColorBallRim": [1, 1, 1, 1]
    }, {}]})",
                                                           "t.json");
    ASSERT_EQ(themes.size(), 2u);
    const ThemeData& theme = themes[0];
    ExpectColor(theme.m_ColorIndestructible, {0.1f, 0.2f, 0.3f, 0.4f}, "indestructible");
    ExpectColor(theme.m_ColorBackground, {0.5f, 0.6f, 0.7f, 0.8f}, "background");
    ExpectColor(theme.m_ColorDecorLevel, {0.9f, 1.0f, 0.0f, 1.0f}, "decor");
    ASSERT_EQ(theme.m_ColorBumper.GetKeys().size(), 2u);
    EXPECT_EQ(theme.m_ColorBumper.GetKeys()[0].time, 0.25f);
    ExpectColor(theme.m_ColorBumper.GetKeys()[1].color, {0.0f, 0.0f, 1.0f, 0.5f}, "bumper key");
    ExpectColor(theme.m_ColorMultiplicator.Evaluate(0.5f), {0.0f, 1.0f, 0.0f, 1.0f}, "gates");
    ExpectColor(theme.m_ColorSubstractor.Evaluate(0.5f), {1.0f, 0.5f, 0.0f, 1.0f}, "gates");
    ExpectColor(theme.m_ColorBreakableWall.value(), {0.6f, 0.4f, 0.2f, 1.0f}, "breakable");
    ExpectColor(theme.m_ColorBlades.value(), {0.2f, 0.2f, 0.3f, 1.0f}, "blades");
    ExpectColor(theme.m_ColorTeleporter.value(), {0.8f, 0.2f, 0.7f, 1.0f}, "teleporter");
    ExpectColor(theme.m_ColorBallRim.value(), {1.0f, 1.0f, 1.0f, 1.0f}, "balls' outline");
    // The obstacle colours and the outline may be left out.
    const ThemeData& bare = themes[1];
    EXPECT_TRUE(bare.m_ColorMultiplicator.GetKeys().empty());
    EXPECT_FALSE(bare.m_ColorBreakableWall || bare.m_ColorBlades || bare.m_ColorTeleporter ||
                 bare.m_ColorBallRim);
}

TEST(ThemeFile, EachBadValueIsReportedWithFileFieldAndValue) {
    struct Case {
        const char* pointer;
        std::optional<json> value; // empty: the field is removed
        const char* message;
    };
    const Case cases[] = {
        {"/m_ThemeList", json::array(),
         "t.json: m_ThemeList must list at least one theme (the level number picks one), got []"},
        {"/m_ThemeList", std::nullopt,
         "t.json: m_ThemeList must list at least one theme (the level number picks one), got "
         "nothing"},
        {"/m_ThemeList", json::object(), "t.json: m_ThemeList must be a JSON array, got {}"},
        {"/m_ThemeList/1", "blue", "t.json: m_ThemeList[1] must be a JSON object, got \"blue\""},
        {"/m_ThemeList/1/m_ColorBackground", json::array({0.1, 0.2, 0.3}),
         "t.json: m_ThemeList[1].m_ColorBackground must be a colour [r, g, b, a], got "
         "[0.1,0.2,0.3]"},
        {"/m_ThemeList/1/m_ColorBackground/2", 1.5,
         "t.json: m_ThemeList[1].m_ColorBackground[2] must be between 0 and 1, got 1.5"},
        {"/m_ThemeList/0/m_ColorDecorLevel", "#ff0000",
         "t.json: m_ThemeList[0].m_ColorDecorLevel must be a colour [r, g, b, a], got "
         "\"#ff0000\""},
        {"/m_ThemeList/1/m_ColorBumper/0/Time", 1.5,
         "t.json: m_ThemeList[1].m_ColorBumper[0].Time must be between 0 and 1, got 1.5"},
        {"/m_ThemeList/1/m_ColorBumper/1/Time", -0.5,
         "t.json: m_ThemeList[1].m_ColorBumper[1].Time must be between 0 and 1, got -0.5"},
        {"/m_ThemeList/1/m_ColorBumper/1/Time", 0.25,
         "t.json: m_ThemeList[1].m_ColorBumper[1].Time must not be below the previous key's "
         "(0.5), got 0.25"},
        {"/m_ThemeList/1/m_ColorBumper", 1,
         "t.json: m_ThemeList[1].m_ColorBumper must be a JSON array, got 1"},
        {"/m_ThemeList/0/m_ColorMultiplicator",
         json::array({json::object({{"Time", 2}, {"Color", {0, 0, 1, 1}}})}),
         "t.json: m_ThemeList[0].m_ColorMultiplicator[0].Time must be between 0 and 1, got 2"},
        {"/m_ThemeList/1/m_ColorSubstractor", "red",
         "t.json: m_ThemeList[1].m_ColorSubstractor must be a JSON array, got \"red\""},
        {"/m_ThemeList/0/m_ColorTeleporter", json::array({1, 0, 2, 1}),
         "t.json: m_ThemeList[0].m_ColorTeleporter[2] must be between 0 and 1, got 2"},
        {"/m_ThemeList/1/m_ColorBlades", json::array({1, 0}),
         "t.json: m_ThemeList[1].m_ColorBlades must be a colour [r, g, b, a], got [1,0]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThemeError(c.pointer, c.value), c.message) << c.pointer;
    }
}
