/*
 * Checks that loading the game's tuning refuses bad asset files with a precise TuningError, and
 * that the shipped files resolve to usable templates. The refusal tests on level data read the
 * shipped text, change one spot in it by string surgery, and give the result to an AssetsCopy,
 * which points CASCADE_ASSETS at a private copy for as long as it lives. GameTuning::Load then
 * runs against that copy. The shipped text has to be read before the copy is made, and the copy
 * has to outlive the Load call. The tuning is process-wide state reached through GameTuning::Get,
 * so a refused load must leave it as it was.
 */
#include "game/builder/GameTuning.h"
#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A copy of the shipped assets with one file replaced, in the test's own folder, named by
// CASCADE_ASSETS while it lives.
class AssetsCopy {
public:
    AssetsCopy(const std::string& file, const std::string& text)
        : m_Dir(m_Scratch / "assets") {
        // The source directory is looked up before CASCADE_ASSETS is set below; the other way
        // round, the lookup could name the copy itself.
        std::filesystem::copy(TuningFiles::AssetsDirectory(), m_Dir,
                              std::filesystem::copy_options::recursive);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a load can read the file.
        std::ofstream(m_Dir / file, std::ios::trunc) << text;
        setenv("CASCADE_ASSETS", m_Dir.c_str(), 1);
    }
    // The variable goes before the members are destroyed, so it stops naming the folder while
    // m_Scratch still exists.
    ~AssetsCopy() { unsetenv("CASCADE_ASSETS"); }
    const std::filesystem::path& Path() const { return m_Dir; }
    // A file that can't be opened comes back as an empty string, not as an error.
    std::string Read(const std::string& file) const {
        std::ifstream in(m_Dir / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Declared before m_Dir because members are built in declaration order and m_Dir's path is
    // made from this folder.
    test::ScratchFolder m_Scratch;
    std::filesystem::path m_Dir;
};

TEST(GameTuning, ABadFileStopsTheLoadWithFileFieldAndValue) {
    std::string shipped;
    {
        std::ifstream in(TuningFiles::Path(TuningFiles::c_LevelData));
        std::stringstream text;
        text << in.rdbuf();
        shipped = text.str();
    }
    const std::string::size_type at = shipped.find("\"NbrStep\"");
    ASSERT_NE(at, std::string::npos);
    // Searching on from NbrStep skips any "Min" that belongs to an earlier field.
    const std::string::size_type min = shipped.find("\"Min\"", at);
    // The old value ends at a comma if another key follows, or at the brace if Min comes last. The
    // tail is kept from there, so "Min": 2, "Max": 5 would become "Min": 0, "Max": 5.
    const std::string::size_type comma = shipped.find_first_of(",}", min);
    const std::string broken = shipped.substr(0, min) + "\"Min\": 0" + shipped.substr(comma);

    // Kept as a plain int, so the comparison after the failed load is against the number from
    // before it.
    const int stepsBefore = GameTuning::Get().m_LevelData.NbrStep.Min;
    AssetsCopy assets(std::string(TuningFiles::c_LevelData), broken);
    try {
        GameTuning::Load();
        // FAIL returns from the test, and the assets copy is still cleaned up on the way out.
        FAIL() << "a level data file with NbrStep.Min 0 was accepted";
    } catch (const TuningError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("level_data.json"), std::string::npos) << message;
        EXPECT_NE(message.find("NbrStep.Min"), std::string::npos) << message;
        EXPECT_NE(message.find('0'), std::string::npos) << message;
    }
    // The tuning kept from before is still the one the scenes read.
    EXPECT_EQ(GameTuning::Get().m_LevelData.NbrStep.Min, stepsBefore);
}

// Each file is good alone; together, the narrowest compartment is narrower than the balls.
TEST(GameTuning, CompartmentsNarrowerThanTheBallsStopTheLoad) {
    std::string shipped;
    {
        std::ifstream in(TuningFiles::Path(TuningFiles::c_LevelData));
        std::stringstream text;
        text << in.rdbuf();
        shipped = text.str();
    }
    // Matched to the letter, spacing included: a change to this range or its layout in the shipped
    // file stops the test at the assertion below.
    const std::string columns = "\"NbrColumn\": {\"Min\": 3, \"Max\": 4}";
    const std::string::size_type at = shipped.find(columns);
    ASSERT_NE(at, std::string::npos);
    // Only Max changes, so the range stays well ordered (3 to 12) and the refusal has to come from
    // the compartment width.
    const std::string narrow = shipped.substr(0, at) + "\"NbrColumn\": {\"Min\": 3, \"Max\": 12}" +
                               shipped.substr(at + columns.size());

    AssetsCopy assets(std::string(TuningFiles::c_LevelData), narrow);
    try {
        GameTuning::Load();
        FAIL() << "compartments 0.95 wide were accepted for balls 1 across";
    } catch (const TuningError& error) {
        const std::string message = error.what();
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the file's full path and the field.
        EXPECT_EQ(message.rfind((assets.Path() / TuningFiles::c_LevelData).string() +
                                    ": NbrColumn.Max must leave compartments",
                                0),
                  0u)
            << message;
    }
}

// A misspelt template name in a package would call an empty template when the level is
// built: the load refuses it, naming the entry.
TEST(GameTuning, APackageNamingNoObstacleTemplateStopsTheLoad) {
    std::string shipped;
    {
        std::ifstream in(TuningFiles::Path(TuningFiles::c_LevelData));
        std::stringstream text;
        text << in.rdbuf();
        shipped = text.str();
    }
    const std::string::size_type at = shipped.find("\"Bumper\"");
    ASSERT_NE(at, std::string::npos);
    // 8 is the length of "Bumper" with its two quotes. The first occurrence is the one replaced,
    // and the indices in the expected message below depend on where it stands in the shipped file.
    const std::string misspelt = shipped.substr(0, at) + "\"Bumpr\"" + shipped.substr(at + 8);
    AssetsCopy assets(std::string(TuningFiles::c_LevelData), misspelt);
    try {
        GameTuning::Load();
        FAIL() << "a package naming \"Bumpr\" was accepted";
    } catch (const TuningError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (assets.Path() / "level_data.json").string() +
                      ": PackageByStep[1].Packages[1].Obj names no known template, got \"Bumpr\"");
    }
}

// The package templates the game registers are the ones it builds levels with.
TEST(GameTuning, ThePackagesOfTheShippedLevelDataHoldTheGameTemplates) {
    GameTuning::Load();
    bool found = false;
    for (const GameObjectPackage& package : GameTuning::Get().m_LevelData.PackageByStep) {
        for (const GameObjectPackage::SPackage& entry : package.Packages) {
            // Entries without a name are passed over; a named one must also convert to true, since
            // a name alone doesn't show that the template can be built.
            if (!entry.Obj.GetName().empty()) {
                EXPECT_TRUE(entry.Obj) << entry.Obj.GetName() << " has its recipe";
                found = true;
            }
        }
    }
    // Without this, data with no named entry would pass with nothing checked.
    EXPECT_TRUE(found);
}

TEST(GameTuning, AMalformedThemeFileIsATuningError) {
    // Broken syntax, unlike the bad values above, fails at parsing; it must still surface as
    // TuningError, as another exception type fails the expectation.
    AssetsCopy assets(std::string(TuningFiles::c_Themes), "{ not json");
    EXPECT_THROW(GameTuning::Load(), TuningError);
}

} // namespace
