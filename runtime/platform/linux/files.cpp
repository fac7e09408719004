// Regular files on a POSIX system: opening without blocking on a named pipe,
// refusing anything but a regular file, reading whole files under a cap, and
// replacing a file's content as one step.
#include "linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
    int fd = OpenRegularFd(path, flags, write);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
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
    // system and is atomic; the name is unique within this process and the
    // exclusive create refuses any file already there.
    static std::atomic<unsigned> serial{0};
    std::string temporary =
        target + ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return 0;
    if (existed) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(bytes), size) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temporary.c_str());
        return -1;
    }
    // The rename itself reaches the disk with the folder's entry.
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return static_cast<int>(size);
}

bool LinuxDeleteFile(const char* path) {
    // A folder, even an empty one, is never deleted; a link is, not its target.
    struct stat st {};
    if (!path || ::lstat(path, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return false;
    return ::unlink(path) == 0;
}

} // namespace corvella
