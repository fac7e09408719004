// Regular files on a POSIX system: opening without blocking on a named pipe,
// refusing anything but a regular file, reading whole files under a cap,
// replacing a file's content as one step and clearing what killed saves left,
// and the log file.
#include "linux.h"

#include "../save_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace corvella {
namespace {

// Opens with O_NONBLOCK so that a named pipe without a writer cannot hold the
// call; for a regular file the flag changes nothing and is dropped again.
int OpenRegularFd(const char* path, int flags, bool truncate) {
    if (!path || !*path) return -1;
    int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncate && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::FILE* LinuxOpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

std::FILE* LinuxOpenRegularFile(const char* path, const char* mode) {
    if (!mode) return nullptr;
    bool write = std::strchr(mode, 'w') != nullptr;
    bool append = std::strchr(mode, 'a') != nullptr;
    bool update = std::strchr(mode, '+') != nullptr;
    int flags = write ? O_RDWR | O_CREAT : update ? O_RDWR : O_RDONLY;
    if (write && !update) flags = O_WRONLY | O_CREAT;
    if (append) flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    // "x": only a new file; whatever has the name already (a pipe or a link
    // included) is never opened.
    const bool exclusive = write && std::strchr(mode, 'x') != nullptr;
    if (exclusive) flags |= O_EXCL;
    int fd = OpenRegularFd(path, flags, write && !exclusive);
    if (fd < 0) return nullptr;
    std::string streamMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 'x') streamMode += *m;
    std::FILE* f = ::fdopen(fd, streamMode.c_str());
    if (!f) ::close(fd);
    return f;
}

int64_t LinuxFileSize(std::FILE* file) {
    struct stat st {};
    if (::fstat(::fileno(file), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool LinuxSeekFile(std::FILE* file, uint64_t offset) {
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

FileRefusal LinuxReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes) {
    if (!path || !*path || !bytes) return FileRefusal::Missing;
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FileRefusal::Missing;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileRefusal::NotRegular;
    }
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return FileRefusal::TooLarge;
    }
    // The size is taken from what is read, not from the directory entry: a
    // file that grows while it is read still stops at the cap.
    bytes->clear();
    bytes->reserve(static_cast<size_t>(st.st_size));
    uint8_t block[65536];
    FileRefusal result = FileRefusal::None;
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = FileRefusal::ReadError;
            break;
        }
        if (n == 0) break;
        if (bytes->size() + static_cast<size_t>(n) > maxSize) {
            result = FileRefusal::TooLarge;
            break;
        }
        bytes->insert(bytes->end(), block, block + n);
    }
    ::close(fd);
    if (result != FileRefusal::None) bytes->clear();
    return result;
}

namespace {

// The folder part of a path, for the new file and for syncing the rename.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string FolderPrefix(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates the new file of a save beside target. Its name is short and fixed
// in form, so it fits the folder even when target's own name takes all the
// room a name may have; the program's id in it tells a later start whether
// the writer is still running. -1 with errno when none can be made.
int CreateSaveFile(const std::string& target, std::string* name) {
    static std::atomic<unsigned> serial{0};
    const std::string prefix = FolderPrefix(target) + kSaveFilePrefix + std::to_string(::getpid()) + "-";
    // A file of the same name left by an earlier program of the same id is
    // stepped over rather than trusted or reused.
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = prefix + std::to_string(serial.fetch_add(1));
        int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The fallback for a folder that takes no new file: the file itself is
// opened (never created) and rewritten from its start.
int RewriteInPlace(const std::string& target, const void* bytes, size_t size) {
    int fd = OpenRegularFd(target.c_str(), O_WRONLY, true);
    if (fd < 0) return 0;
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(bytes), size) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    return ok ? static_cast<int>(size) : -1;
}

// True for a name exactly of the form ".saving-PID-N" whose PID is this
// program or one that no longer runs.
bool AbandonedSaveName(const char* name) {
    int64_t pid = 0;
    if (!ParseSaveFileName(name, &pid)) return false;
    if (pid == ::getpid()) return true;
    // No signal is sent: this only asks whether the process exists. A
    // process that exists but is not ours (EPERM) is still running.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveAbandonedSavesIn(const std::string& folder, int depth) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        std::string path = folder + "/" + name;
        struct stat st {};
        // Links are never followed: only what lies inside the folder counts.
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (depth > 0) RemoveAbandonedSavesIn(path, depth - 1);
        } else if (S_ISREG(st.st_mode) && AbandonedSaveName(name)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

} // namespace

int LinuxReplaceFile(const char* path, const void* bytes, size_t size) {
    if (!path || !*path || (size > 0 && !bytes)) return 0;
    struct stat old {};
    bool existed = ::stat(path, &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) return 0;
    // A symbolic link stays a link: the file it points to is the one replaced.
    std::string target = path;
    if (existed) {
        struct stat link {};
        if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
            char* resolved = ::realpath(path, nullptr);
            if (!resolved) return 0;
            target = resolved;
            std::free(resolved);
        }
    }
    // The new file sits in the same folder, so the rename stays on one file
    // system and is atomic.
    std::string temporary;
    int fd = CreateSaveFile(target, &temporary);
    if (fd < 0) {
        bool folderClosed = errno == EACCES || errno == EPERM;
        if (existed && folderClosed && ::access(target.c_str(), W_OK) == 0)
            return RewriteInPlace(target, bytes, size);
        return 0;
    }
    if (existed) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(bytes), size) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temporary.c_str());
        return -1;
    }
    // The rename itself reaches the disk with the folder's entry.
    int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return static_cast<int>(size);
}

void LinuxRemoveAbandonedSaves(const char* folder) {
    if (!folder || !*folder) return;
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // Deep enough for any folder layout a game makes, and bounded.
    RemoveAbandonedSavesIn(root, 16);
}

void LinuxSurviveFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

std::FILE* LinuxOpenLogFile(const char* path, bool* wrongKind) {
    *wrongKind = false;
    if (!path || !*path) return nullptr;
    // Without O_NONBLOCK a named pipe with no reader would hold the program
    // before its first frame; with it, such a pipe fails at once (ENXIO).
    // O_TRUNC is applied only once the file is known to be a regular one.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        *wrongKind = errno == ENXIO || errno == EISDIR;
        return nullptr;
    }
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool device = S_ISCHR(st.st_mode);
    if ((!regular && !device) || (regular && ::ftruncate(fd, 0) != 0)) {
        *wrongKind = !regular && !device;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "w");
    if (!f) ::close(fd);
    return f;
}

bool LinuxDeleteFile(const char* path) {
    // A folder, even an empty one, is never deleted; a link is, not its target.
    struct stat st {};
    if (!path || ::lstat(path, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return false;
    return ::unlink(path) == 0;
}

} // namespace corvella
