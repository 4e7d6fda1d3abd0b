/*
 * Reads and writes files through POSIX descriptors, and turns failures into phrases that read on
 * from a file name. A path is looked at before it is opened and again on the open descriptor,
 * since what the name leads to can change in between. An OutputFile owns one descriptor, goes from
 * Open through Write to Close, and holds -1 once closed or moved from.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// What a file of this mode is, for messages; empty for a regular file.
std::string KindReason(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    // The link case arises only through lstat, as stat and fstat report what a link leads to.
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO (a named pipe)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISLNK(mode)  ? "a symbolic link"
                                        : "something other than a file";
    return std::string("is ") + kind + ", not a regular file";
}

std::string OpenFailure(const std::filesystem::path& path, int error) {
    if (error == ENOENT) {
        const std::filesystem::path folder = path.parent_path();
        struct stat status {};
        // ENOENT covers a missing file and a missing folder alike, so the folder is looked up to
        // tell them apart; a bare file name has no folder part and skips this.
        if (!folder.empty() && ::stat(folder.c_str(), &status) != 0) {
            return "is in a folder that does not exist (" + folder.string() + ")";
        }
        return "does not exist";
    }
    if (error == ELOOP) {
        return "is a symbolic link, which is not followed here";
    }
    return std::string("cannot be opened: ") + std::strerror(error);
}

// Opens without waiting (a FIFO or a device would block a plain open) and checks the kind on
// the open file, which no rename can swap any more.
int OpenRegular(const std::filesystem::path& path, int flags, std::string& reason) {
    // The mode 0644 counts only when O_CREAT makes the file. O_CLOEXEC keeps the descriptor from
    // programs started later.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = OpenFailure(path, errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        reason = std::string("cannot be examined: ") + std::strerror(errno);
    } else {
        reason = KindReason(status.st_mode);
    }
    if (!reason.empty()) {
        ::close(fd);
        return -1;
    }
    // Reads and writes of a regular file never wait anyway; the flag is dropped for clarity.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

std::string NotRegularFileReason(const std::filesystem::path& path) {
    struct stat status {};
    // A failed lookup is not reported here; in ReadRegularFile the open that follows then gives
    // the reason.
    if (::stat(path.c_str(), &status) != 0) {
        return {};
    }
    return KindReason(status.st_mode);
}

bool ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                     std::string& reason) {
    text.clear();
    // Looked at first: even a non-blocking open of a device can act on it.
    reason = NotRegularFileReason(path);
    if (!reason.empty()) {
        return false;
    }
    const int fd = OpenRegular(path, O_RDONLY, reason);
    if (fd < 0) {
        return false;
    }
    char buffer[16384];
    bool read = true;
    while (read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            read = false;
        } else if (got == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            // Tested before appending, so text never exceeds maxBytes. With a limit of 20000,
            // reads of 16384 and 3616 bytes just fit; one byte more is refused.
            reason = "is larger than " + std::to_string(maxBytes) + " bytes, the most read here";
            read = false;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!read) {
        text.clear();
    }
    return read;
}

OutputFile::~OutputFile() {
    // A failed close goes unreported here; a writer that needs to know calls Close itself.
    std::string ignored;
    Close(ignored);
}

// Leaves -1 behind, so only one object closes the descriptor.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : m_Fd(std::exchange(other.m_Fd, -1)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        std::string ignored;
        Close(ignored);
        m_Fd = std::exchange(other.m_Fd, -1);
    }
    return *this;
}

OutputFile OutputFile::Open(const std::filesystem::path& path, Mode mode, std::string& reason,
                            Links links) {
    struct stat status {};
    // lstat sees the link itself, so Refuse turns it down here; O_NOFOLLOW below makes the open
    // fail if a link takes the name's place after this check.
    const int found =
        links == Links::Follow ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    if (found == 0) {
        reason = KindReason(status.st_mode);
        if (!reason.empty()) {
            return {};
        }
    }
    int flags = O_WRONLY | O_CREAT | (mode == Mode::Append ? O_APPEND : 0);
    flags |= links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = OpenRegular(path, flags, reason);
    if (fd < 0) {
        return {};
    }
    // Emptied only once it is known to be a regular file.
    if (mode == Mode::Replace && ::ftruncate(fd, 0) != 0) {
        reason = std::string("cannot be emptied: ") + std::strerror(errno);
        ::close(fd);
        return {};
    }
    reason.clear();
    return OutputFile(fd);
}

bool OutputFile::Write(std::string_view bytes, std::string& reason) {
    if (m_Fd < 0) {
        reason = "is not open";
        return false;
    }
    // A write may take only a part: of 100 bytes, 60 written leave 40 for the next round. A result
    // of 0 counts as an I/O error, since retrying it might never end. After a failure, the earlier
    // parts are already in the file.
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_Fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            reason = std::string("cannot be written: ") + std::strerror(written < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::Close(std::string& reason) {
    if (m_Fd < 0) {
        return true;
    }
    // m_Fd becomes -1 whatever the result, so a later Close or the destructor cannot close a
    // number since given to another file. EINTR is not retried for the same reason.
    const int closed = ::close(std::exchange(m_Fd, -1));
    if (closed != 0 && errno != EINTR) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteRegularFile(const std::filesystem::path& path, std::string_view bytes,
                      std::string& reason) {
    OutputFile file = OutputFile::Open(path, OutputFile::Mode::Replace, reason);
    // Stops at the first failure and keeps its reason; the destructor closes a file still open.
    // The old content is gone once Open succeeds, even if Write then fails.
    return file.IsOpen() && file.Write(bytes, reason) && file.Close(reason);
}

} // namespace engine
