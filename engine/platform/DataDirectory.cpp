#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) {
            return base / "cascade";
        }
    }
    // Without HOME, the home folder of the account, as the XDG rules take HOME to be; never the
    // current folder, where a store would be lost from one start to the next.
    std::filesystem::path home;
    if (const char* variable = std::getenv("HOME"); variable && *variable == '/') {
        home = variable;
    } else if (const passwd* account = ::getpwuid(::getuid());
               account && account->pw_dir && *account->pw_dir == '/') {
        home = account->pw_dir;
    }
    return home.empty() ? home : home / ".local" / "share" / "cascade";
}

std::filesystem::path InstalledFolder() {
    // Passing an error code makes a failed lookup return an empty path instead of throwing.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) {
        return {};
    }
    // The first parent drops the program's name, the second its folder: /opt/game/bin/cascade
    // gives /opt/game/share/cascade.
    std::filesystem::path folder = program.parent_path().parent_path() / "share" / "cascade";
    return std::filesystem::is_directory(folder / "assets", error) ? folder
                                                                   : std::filesystem::path();
}

} // namespace engine
