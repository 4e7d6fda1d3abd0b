/*
 * Checks how the default data directory follows from XDG_DATA_HOME and HOME, with one test per
 * table row. The fixture copies both variables while it is constructed, overwrites them in SetUp
 * and puts them back in TearDown, so the test body is a single call compared with the row's path.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

struct EnvironmentCase {
    const char* name;
    const char* xdgDataHome; // null: unset
    const char* home;        // null: unset
    const char* expected;
};

// An XDG value counts only when absolute; a relative or empty one falls through to HOME. An empty
// HOME counts as unset, which leaves a path relative to the working directory.
const EnvironmentCase c_Cases[] = {
    {"XdgAbsolute", "/xdg/data", "/home/ann", "/xdg/data/cascade"},
    {"XdgWithTrailingSlash", "/xdg/data/", "/home/ann", "/xdg/data/cascade"},
    {"XdgRelativeIsIgnored", "xdg/data", "/home/ann", "/home/ann/.local/share/cascade"},
    {"XdgEmptyIsIgnored", "", "/home/ann", "/home/ann/.local/share/cascade"},
    {"HomeOnly", nullptr, "/home/ann", "/home/ann/.local/share/cascade"},
    {"NeitherSet", nullptr, nullptr, "./cascade-data"},
    {"EmptyHome", nullptr, "", "./cascade-data"},
    {"XdgRelativeAndNoHome", "xdg/data", nullptr, "./cascade-data"},
};

// Sets the two variables for one case and puts the process's own values back afterwards.
class DataDirectoryTest : public ::testing::TestWithParam<EnvironmentCase> {
protected:
    void SetUp() override {
        Set("XDG_DATA_HOME", GetParam().xdgDataHome);
        Set("HOME", GetParam().home);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", m_Xdg);
        Restore("HOME", m_Home);
    }

private:
    static std::optional<std::string> Get(const char* name) {
        const char* value = getenv(name);
        // Copied at once, because a later setenv may invalidate the pointer getenv returned.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Set(const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        Set(name, value ? value->c_str() : nullptr);
    }

    // These initializers run before SetUp, so they still see the process's own values; nullopt
    // makes Restore unset the variable again.
    std::optional<std::string> m_Xdg = Get("XDG_DATA_HOME");
    std::optional<std::string> m_Home = Get("HOME");
};

TEST_P(DataDirectoryTest, FollowsTheEnvironment) {
    EXPECT_EQ(engine::DefaultDataDirectory(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Environments, DataDirectoryTest, ::testing::ValuesIn(c_Cases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
