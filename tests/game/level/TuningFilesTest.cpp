/*
 * Checks where tuning files are looked for: in the shipped assets while CASCADE_ASSETS is unset or
 * empty, otherwise in the folder it names. Each test holds an AssetsOverride while it asks
 * TuningFiles for paths, so the variable is back to its old state afterwards.
 */
#include "game/level/TuningFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets CASCADE_ASSETS for one test and puts the previous value back.
class AssetsOverride {
public:
    explicit AssetsOverride(const char* value) {
        // Copied into a string before the change below, which may invalidate the pointer getenv
        // returned.
        if (const char* previous = std::getenv("CASCADE_ASSETS")) {
            m_Previous = previous;
        }
        if (value) {
            setenv("CASCADE_ASSETS", value, 1);
        } else {
            unsetenv("CASCADE_ASSETS");
        }
    }
    ~AssetsOverride() {
        if (m_Previous) {
            setenv("CASCADE_ASSETS", m_Previous->c_str(), 1);
        } else {
            unsetenv("CASCADE_ASSETS");
        }
    }
    // A copy would restore the variable a second time, possibly in the middle of another override.
    AssetsOverride(const AssetsOverride&) = delete;
    AssetsOverride& operator=(const AssetsOverride&) = delete;

private:
    // Empty when the variable was not set, so the destructor unsets it.
    std::optional<std::string> m_Previous;
};

} // namespace

TEST(TuningFiles, TheBuildPointsAtTheShippedAssets) {
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const AssetsOverride unset(value);
        for (std::string_view file :
             {TuningFiles::c_LevelData, TuningFiles::c_Quality, TuningFiles::c_Themes}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(TuningFiles::Path(file)))
                << TuningFiles::Path(file);
        }
    }
}

TEST(TuningFiles, TheEnvironmentOverridesTheFolder) {
    const AssetsOverride elsewhere("/opt/cascade/tuning");
    EXPECT_EQ(TuningFiles::AssetsDirectory(), std::filesystem::path("/opt/cascade/tuning"));
    EXPECT_EQ(TuningFiles::Path(TuningFiles::c_Themes),
              std::filesystem::path("/opt/cascade/tuning/themes.json"));
}
