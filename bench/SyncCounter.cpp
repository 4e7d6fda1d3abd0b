// A preload library for the start-up benchmark: every call that asks the disk to sync (fsync,
// fdatasync, syncfs, sync, sync_file_range, msync with MS_SYNC) writes one line,
// `sync-counter <call>`, straight to standard output before it goes on to the C library. Written
// unbuffered on the same descriptor as the game's own output, the lines fall in order with it, so
// a reader of the pipe counts the syncs made before any line the game prints. It needs no strace.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {

void Report(const char* call) {
    char line[64] = "sync-counter ";
    std::strncat(line, call, sizeof(line) - std::strlen(line) - 2);
    std::strcat(line, "\n");
    // Nothing to do if the write fails: the count is a measurement, the sync still happens.
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, std::strlen(line));
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int fsync(int fd) {
    Report("fsync");
    return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    Report("fdatasync");
    return Next<int (*)(int)>("fdatasync")(fd);
}

int syncfs(int fd) {
    Report("syncfs");
    return Next<int (*)(int)>("syncfs")(fd);
}

void sync() {
    Report("sync");
    Next<void (*)()>("sync")();
}

int sync_file_range(int fd, off_t offset, off_t bytes, unsigned int flags) {
    Report("sync_file_range");
    return Next<int (*)(int, off_t, off_t, unsigned int)>("sync_file_range")(fd, offset, bytes,
                                                                             flags);
}

int msync(void* address, size_t length, int flags) {
    if (flags & MS_SYNC) {
        Report("msync");
    }
    return Next<int (*)(void*, size_t, int)>("msync")(address, length, flags);
}

} // extern "C"
