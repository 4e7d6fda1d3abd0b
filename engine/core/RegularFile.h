#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Files the game reads or writes by name (tuning files, reports, dumps, pictures, logs) are
// used only when they are regular files: a FIFO, a device or a folder in their place is refused
// with a reason that names what it is, and no open ever waits (every open is non-blocking, and
// the kind is checked on the open file itself).

// What stands at `path` when it is not a regular file ("is a folder", "is a FIFO", "is a
// character device"...), following symlinks; empty when it is a regular file or nothing.
std::string NotRegularFileReason(const std::filesystem::path& path);

// Reads the whole of the regular file `path` into `text`. False, with `reason` set ("does not
// exist", "is a folder", "is larger than 4 MiB"...), when it is not a regular file, cannot be
// read, or holds more than `maxBytes`: reading stops there, whatever the file's size says.
bool ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                     std::string& reason);

// A regular file opened for writing, unbuffered: each Write reaches the file system at once, so
// that a full disk shows up at the write that hits it. Move-only; closes when it goes.
class OutputFile {
public:
    enum class Mode {
        Replace, // created if missing, emptied if not
        Append,  // created if missing, written at its end
    };
    // How the last component of the path is taken: a log kept beside the store refuses a
    // symlink (someone else's file would grow), a file named on the command line follows it.
    enum class Links { Follow, Refuse };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens `path`; a closed file, with `reason` set, when it is not a regular file or cannot be
    // opened (a missing folder, a folder in its place, no permission).
    static OutputFile Open(const std::filesystem::path& path, Mode mode, std::string& reason,
                           Links links = Links::Follow);

    bool IsOpen() const { return m_Fd >= 0; }
    // Writes all of `bytes`; false with `reason` set (a full disk, an I/O error) otherwise.
    bool Write(std::string_view bytes, std::string& reason);
    // Closes the file; false with `reason` set when the close reports a failed write.
    bool Close(std::string& reason);

private:
    explicit OutputFile(int fd)
        : m_Fd(fd) {}

    int m_Fd = -1;
};

// Writes `bytes` as the whole content of the regular file `path`; false with `reason` set.
bool WriteRegularFile(const std::filesystem::path& path, std::string_view bytes,
                      std::string& reason);

} // namespace engine
