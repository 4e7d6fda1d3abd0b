#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace test {

// A fresh folder that belongs to one test alone: created empty under the system temp folder,
// named after the running test (cascade-test-<pid>-Suite.Name-XXXXXX) so that a leftover is
// easy to trace, and removed with everything in it when this object goes. Tests that touch
// files work only in here, so that cases run side by side never share a path.
class ScratchFolder {
public:
    // A folder named after the running test. Throws std::system_error when it cannot be made.
    ScratchFolder()
        : ScratchFolder(TestName()) {}
    // A folder whose name shows `label` in place of the test's name.
    explicit ScratchFolder(const std::string& label)
        : m_Owner(getpid()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (Prefix(m_Owner) + Plain(label) + "-XXXXXX"))
                .string();
        if (!mkdtemp(pattern.data())) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        }
        m_Path = pattern;
    }
    // Only the process that made the folder removes it, not a forked child that returns.
    ~ScratchFolder() {
        if (getpid() == m_Owner) {
            Remove(m_Path);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // Where a test keeps the pictures a person looks at: the folder CASCADE_ARTIFACTS names (the
    // build's artifacts/ under ctest), else this folder. Created if need be.
    std::filesystem::path Artifacts() const {
        const char* folder = std::getenv("CASCADE_ARTIFACTS");
        const std::filesystem::path path = folder && *folder ? folder : m_Path;
        std::filesystem::create_directories(path);
        return path;
    }
    // A path inside the folder (nothing is created).
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return m_Path / name;
    }

    // Removes the folders left by test processes that have ended without removing them (killed
    // by a timeout or by hand); folders of running processes are left alone.
    static void RemoveLeftovers() {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        for (std::filesystem::directory_iterator it(temp, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(c_Prefix, 0) != 0) {
                continue;
            }
            char* stop = nullptr;
            const long pid = std::strtol(name.c_str() + std::strlen(c_Prefix), &stop, 10);
            if (pid > 0 && *stop == '-' && kill(static_cast<pid_t>(pid), 0) != 0 &&
                errno == ESRCH) {
                Remove(it->path());
            }
        }
    }

private:
    static constexpr const char* c_Prefix = "cascade-test-";

    static std::string Prefix(pid_t pid) { return c_Prefix + std::to_string(pid) + "-"; }
    // "Suite.Name" of the running test, or "no-test" outside one.
    static std::string TestName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    }
    // `name` with anything but letters, digits, '.', '_' and '-' replaced (parameterised test
    // names hold '/'), kept short enough for any file system.
    static std::string Plain(std::string name) {
        for (char& c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
            c = plain ? c : '_';
        }
        return name.substr(0, 120);
    }
    static void Remove(const std::filesystem::path& folder) {
        std::error_code error;
        if (std::filesystem::remove_all(folder, error) == static_cast<std::uintmax_t>(-1)) {
            // A test that locked a subfolder and then failed before unlocking it: reopen the
            // whole tree to its owner and try once more.
            Unlock(folder);
            std::filesystem::remove_all(folder, error);
        }
    }
    static void Unlock(const std::filesystem::path& folder) {
        std::error_code error;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error)) {
                Unlock(it->path());
            }
        }
    }

    pid_t m_Owner;
    std::filesystem::path m_Path;
};

} // namespace test
