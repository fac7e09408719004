#include "posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace corvella {

void PlatformProgramPath(char* out, int size) {
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size) - 1);
    out[n > 0 ? n : 0] = '\0';
}

void PlatformMakeDir(const char* path) { mkdir(path, 0777); }

bool PlatformFolderWritable(const char* path) { return access(path, W_OK | X_OK) == 0; }

bool PlatformFolderReadOnly(const char* path) {
    return access(path, F_OK) == 0 && !PlatformFolderWritable(path);
}

void PlatformUserDataFolder(char* out, int size) {
    // An XDG_DATA_HOME that is not absolute is to be ignored, as the base
    // directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/')
        std::snprintf(out, static_cast<size_t>(size), "%s/", xdg);
    else if (home && home[0] == '/')
        std::snprintf(out, static_cast<size_t>(size), "%s/.local/share/", home);
    else
        out[0] = '\0';
}

void PosixLocalTime(PlatformLocalTime* out) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    *out = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t PosixSecondsSince1970() { return static_cast<int64_t>(std::time(nullptr)); }

} // namespace corvella
