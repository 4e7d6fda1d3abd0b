// The settings popup's theme file and the two colour components that apply it.
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "game/support/GameWorld.h"
#include "game/ui/Widgets.h"
#include "game/ui/settings/MainSettingsColor.h"
#include "game/ui/settings/PopUpSettingsTemplate.h"
#include "game/ui/settings/SecondarySettingsColor.h"
#include "game/ui/settings/SettingsThemeFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orrery::Visual::UI;

// Each channel has its own EXPECT, so one wrong channel doesn't hide the others. `what` tells the
// failures apart where a test checks several colours.
void ExpectColor(engine::Color actual, engine::Color expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST(SettingsThemeFile, ReadsEveryThemeInOrder) {
    const auto themes = SettingsThemeFile::Parse(R"({"ThemeData": [
        {"m_MainColor": [1, 0, 0, 1], "m_SecondaryColor": [0, 0, 1, 0.5]},
        {"m_MainColor": [0, 1, 0, 1], "m_SecondaryColor": [1, 1, 1, 1]}]})",
                                                 "themes.json");
    // An ASSERT, because the lines below index both themes and must not run on a shorter vector.
    ASSERT_EQ(themes.size(), 2u);
    ExpectColor(themes[0].m_MainColor, {1, 0, 0, 1}, "first main");
    ExpectColor(themes[0].m_SecondaryColor, {0, 0, 1, 0.5f}, "first secondary");
    ExpectColor(themes[1].m_MainColor, {0, 1, 0, 1}, "second main");
    // An object without ThemeData is valid input and means no themes; only a ThemeData of the
    // wrong shape is an error.
    EXPECT_TRUE(SettingsThemeFile::Parse("{}", "empty.json").empty());
}

TEST(SettingsThemeFile, MisspeltFieldsAreWarnedAbout) {
    engine::Log::SetEcho(false);
    // The log is shared by the whole process, so it is emptied here for the counts below to cover
    // this Parse alone.
    engine::Log::Clear();
    // One unknown key sits at the top level and one inside a theme. Both may only warn: a
    // TuningError thrown here would end the test as a failure. The parsed themes are not needed.
    SettingsThemeFile::Parse(R"({"Themes": [], "ThemeData": [
        {"m_MainColor": [1, 0, 0, 1], "m_SecondaryColor": [0, 0, 1, 1], "m_MainColour": 3}]})",
                             "themes.json");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "Themes"), 1u);
    // The warning gives the path of the key with the index of its theme, so a slip can be found in
    // a long list.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "ThemeData[0].m_MainColour"), 1u);
}

TEST(SettingsThemeFile, TheShippedThemeIsTheGamesLook) {
    // Reads the real tuning file, not a text made up here, so a change to either the file's main
    // colour or Palette::c_Go has to be made in both.
    const auto themes = SettingsThemeFile::Load(TuningFiles::Path(SettingsThemeFile::c_FileName));
    ASSERT_EQ(themes.size(), 1u);
    const engine::Color go = Widgets::Palette::c_Go;
    // The margin of 0.002 is just over half of one 8-bit colour step (1/510, about 0.00196), so a
    // channel written with rounded decimals still matches.
    EXPECT_NEAR(themes[0].m_MainColor.r, go.r, 0.002f);
    EXPECT_NEAR(themes[0].m_MainColor.g, go.g, 0.002f);
    EXPECT_NEAR(themes[0].m_MainColor.b, go.b, 0.002f);
}

TEST(SettingsThemeFile, ABadFileNamesTheFileTheFieldAndTheValue) {
    // Each text breaks one rule, and its message is the start of the error expected: file name,
    // path of the field, what is wrong and, where there is one, the value found.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"ThemeData": [{"m_MainColor": [1, 0, 0], "m_SecondaryColor": [1, 1, 1, 1]}]})",
         "bad.json: ThemeData[0].m_MainColor must be a colour [r, g, b, a], got [1,0,0]"},
        {R"({"ThemeData": [{"m_MainColor": [1, 1, 1, 1], "m_SecondaryColor": [1, 2, 1, 1]}]})",
         "bad.json: ThemeData[0].m_SecondaryColor[1] must be between 0 and 1, got 2"},
        {R"({"ThemeData": [{"m_MainColor": [1, 1, 1, 1]}]})",
         "bad.json: ThemeData[0].m_SecondaryColor is missing (every theme gives both colours)"},
        {R"({"ThemeData": [{"m_SecondaryColor": [1, 1, 1, 1]}]})",
         "bad.json: ThemeData[0].m_MainColor is missing"},
        {R"({"ThemeData": {"m_MainColor": [1, 1, 1, 1]}})",
         "bad.json: ThemeData must be a JSON array, got {"},
        {R"({"ThemeData": [7]})", "bad.json: ThemeData[0] must be a JSON object, got 7"},
        {R"({"ThemeData": [)", "bad.json: is not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            SettingsThemeFile::Parse(c.text, "bad.json");
            // Reached only when Parse returns normally. Without it, a bad file that was accepted
            // would pass the test unnoticed.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const TuningError& error) {
            // rfind with position 0 can match only at the start, so this is a "starts with" check.
            // Whatever follows the prefix, such as the rest of the object after "got {", is left
            // open.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << "got: " << error.what();
        }
    }
}

// An image of each colour component on a canvas, built with the tuning files' folder pointed
// at a scratch folder that holds the theme file a case writes (or none).
class SettingsColors : public ::testing::Test {
protected:
    // The old value is copied into a string before setenv, since the pointer from getenv may not
    // stay valid once the environment changes. The scratch member is already built when this body
    // runs.
    SettingsColors() {
        if (const char* before = std::getenv("CASCADE_ASSETS")) {
            m_Before = before;
        }
        setenv("CASCADE_ASSETS", scratch.Path().c_str(), 1);
    }
    // Puts the environment back for the tests that follow in the same process. A variable that was
    // not set before is removed, not set to an empty text. The body runs before the members are
    // destroyed, so the variable stops naming the scratch folder before that folder object goes.
    ~SettingsColors() override {
        if (m_Before) {
            setenv("CASCADE_ASSETS", m_Before->c_str(), 1);
        } else {
            unsetenv("CASCADE_ASSETS");
        }
    }

    void WriteThemes(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once. Opening it also drops the text of an earlier call.
        std::ofstream(scratch / std::string(SettingsThemeFile::c_FileName)) << text;
    }

    // Builds the two images, drawn white, and lets their components wake.
    void Build() {
        // The counter gives each call its own scene name, \"colours1\" then \"colours2\", so that
        // one test can build more than once. A case that needs a theme file writes it before
        // calling this.
        world.LoadScene("colours" + std::to_string(++m_Builds), [this](engine::Scene& scene) {
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            main = &Widgets::Image("Main", canvas.GetTransform(), {0.5f, 0.5f}, {}, {100, 100},
                                   Widgets::Palette::c_White);
            main->GetGameObject().AddComponent<MainSettingsColor>();
            secondary = &Widgets::Image("Secondary", canvas.GetTransform(), {0.5f, 0.5f}, {},
                                        {100, 100}, Widgets::Palette::c_White);
            secondary->GetGameObject().AddComponent<SecondarySettingsColor>();
        });
    }

    GameWorld world;
    test::ScratchFolder scratch;
    // Both are null until Build runs and are pointed at new images by each call, so a test reads
    // them only after its latest Build.
    engine::UIImage* main = nullptr;
    engine::UIImage* secondary = nullptr;

private:
    // Empty when CASCADE_ASSETS was not set at all, which the destructor treats differently from a
    // variable set to an empty text.
    std::optional<std::string> m_Before;
    int m_Builds = 0;
};

TEST_F(SettingsColors, TheFirstThemeTintsEachImageWithItsColour) {
    // The second theme is green in both fields, so taking the wrong theme would show on either
    // image.
    WriteThemes(R"({"ThemeData": [
        {"m_MainColor": [1, 0, 0, 1], "m_SecondaryColor": [0, 0, 1, 1]},
        {"m_MainColor": [0, 1, 0, 1], "m_SecondaryColor": [0, 1, 0, 1]}]})");
    Build();
    ExpectColor(main->GetColor(), {1, 0, 0, 1}, "main");
    ExpectColor(secondary->GetColor(), {0, 0, 1, 1}, "secondary");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
}

TEST_F(SettingsColors, ThePopupTakesTheThemeOnItsAccentsAndRowBacks) {
    WriteThemes(
        R"({"ThemeData": [{"m_MainColor": [1, 0, 0, 1], "m_SecondaryColor": [0, 0, 1, 1]}]})");
    world.GetPublisher().m_ConsentApplicable = true; // or the Privacy row would not wake
    world.LoadScene("popup", [](engine::Scene&) {});
    engine::GameObject& popup = PopUpSettingsTemplate::Make().Instantiate();
    auto image = [&popup](const std::vector<std::string>& path) -> engine::UIImage& {
        engine::Transform* at = &popup.GetTransform();
        for (const std::string& name : path) {
            engine::Transform* next = nullptr;
            for (engine::Transform* child : at->GetChildren()) {
                if (!next && child->GetGameObject().GetName() == name) {
                    next = child;
                }
            }
            EXPECT_NE(next, nullptr) << name;
            at = next;
        }
        return *at->GetGameObject().GetComponent<engine::UIImage>();
    };
    const std::vector<std::string> card = {"PopUpSettings", "SafeArea", "Holder", "SettingsCard"};
    auto in = [&card](std::vector<std::string> rest) {
        std::vector<std::string> path = card;
        path.insert(path.end(), rest.begin(), rest.end());
        return path;
    };
    const engine::Color red{1, 0, 0, 1};
    const engine::Color blue{0, 0, 1, 1};
    ExpectColor(image(in({"DoneSetting", "Content", "DoneButton", "Face"})).GetColor(), red,
                "Done");
    ExpectColor(image(in({"SoundSetting", "Content", "SoundToggle", "Switch", "Lit"})).GetColor(),
                red, "sound switch");
    ExpectColor(image(in({"VibrationSetting", "Content", "VibrationToggle", "Back"})).GetColor(),
                blue, "row back");
    ExpectColor(image(in({"ConsentSetting", "Content", "ConsentButton", "Face"})).GetColor(), blue,
                "Privacy");
    ExpectColor(image(in({"CardFace"})).GetColor(), Widgets::Palette::c_Card,
                "the card stays white");
}

TEST_F(SettingsColors, WithoutAThemeTheImagesKeepTheirColoursQuietly) {
    // The case without a file has to come first, because the scratch folder lasts for the whole
    // test and the file written for the second case stays in it. The cast gives both items the
    // type const char*, which the braced list needs for its element type.
    for (const char* text : {static_cast<const char*>(nullptr), R"({"ThemeData": []})"}) {
        if (text) {
            WriteThemes(text);
        }
        Build();
        ExpectColor(main->GetColor(), Widgets::Palette::c_White, "main");
        ExpectColor(secondary->GetColor(), Widgets::Palette::c_White, "secondary");
        // Counts entries of every level, so even a warning about the absent file or the empty list
        // would fail.
        EXPECT_EQ(engine::Log::Entries().size(), 0u) << (text ? text : "no file");
    }
}

TEST_F(SettingsColors, ABadFileIsLoggedWithFileFieldAndValueAndTintsNothing) {
    // The main colour is valid here and only the secondary one is bad. The main image must stay
    // white all the same: one bad field rejects the whole file, not just its own colour.
    WriteThemes(R"({"ThemeData": [{"m_MainColor": [1, 0, 0, 1], "m_SecondaryColor": "blue"}]})");
    Build();
    ExpectColor(main->GetColor(), Widgets::Palette::c_White, "main");
    ExpectColor(secondary->GetColor(), Widgets::Palette::c_White, "secondary");
    // The message starts with the full path of the file in the scratch folder, where the Parse
    // tests above see just the name they passed in.
    const std::string expected = (scratch / std::string(SettingsThemeFile::c_FileName)).string() +
                                 ": ThemeData[0].m_SecondaryColor must be a colour [r, g, b, a], "
                                 "got \"blue\"";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, expected), 2u) << "one per image";
}

} // namespace
