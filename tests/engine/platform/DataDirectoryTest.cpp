/*
 * Checks which folder the engine picks for its data under different values of XDG_DATA_HOME and
 * HOME. One parameterised test runs over a table of environments: the fixture keeps the process's
 * own values when it is built, puts the case's values in place before the test body and restores
 * the kept ones after it. The environment belongs to the whole process, so the order of save, set
 * and restore matters to other tests run in it.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

struct EnvironmentCase {
    const char* name;
    const char* xdgDataHome; // null: unset
    const char* home;        // null: unset
    const char* expected;    // null: under the account's home folder
};

// An absolute XDG_DATA_HOME wins. An empty or relative one is passed over for HOME, which is held
// to the same rule before the account's folder is used.
const EnvironmentCase c_Cases[] = {
    {"XdgAbsolute", "/xdg/data", "/home/ann", "/xdg/data/cascade"},
    {"XdgWithTrailingSlash", "/xdg/data/", "/home/ann", "/xdg/data/cascade"},
    {"XdgRelativeIsIgnored", "xdg/data", "/home/ann", "/home/ann/.local/share/cascade"},
    {"XdgEmptyIsIgnored", "", "/home/ann", "/home/ann/.local/share/cascade"},
    {"HomeOnly", nullptr, "/home/ann", "/home/ann/.local/share/cascade"},
    // Never the current folder: without HOME, the account's home as the XDG rules mean it.
    {"NeitherSet", nullptr, nullptr, nullptr},
    {"EmptyHome", nullptr, "", nullptr},
    {"RelativeHome", nullptr, "ann", nullptr},
    {"XdgRelativeAndNoHome", "xdg/data", nullptr, nullptr},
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
        // The text is copied because the pointer from getenv may stop being valid once the
        // variable is changed.
        const char* value = getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Set(const char* name, const char* value) {
        // Null removes the variable, which is a different case from setting it to an empty string.
        // The 1 lets setenv replace an existing value.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        Set(name, value ? value->c_str() : nullptr);
    }

    // These initialisers run when the fixture is constructed, before SetUp changes anything.
    // GoogleTest builds a new fixture for each case.
    std::optional<std::string> m_Xdg = Get("XDG_DATA_HOME");
    std::optional<std::string> m_Home = Get("HOME");
};

TEST_P(DataDirectoryTest, FollowsTheEnvironment) {
    // The account database is read directly, so the expected path does not depend on the HOME
    // value under test.
    const passwd* account = getpwuid(getuid());
    ASSERT_TRUE(account && account->pw_dir);
    const std::filesystem::path expected =
        GetParam().expected ? std::filesystem::path(GetParam().expected)
                            : std::filesystem::path(account->pw_dir) / ".local/share/cascade";
    EXPECT_EQ(engine::DefaultDataDirectory(), expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, DataDirectoryTest, ::testing::ValuesIn(c_Cases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
