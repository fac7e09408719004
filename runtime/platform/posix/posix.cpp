/*
 * Answers the runtime's questions about its own path, the user's data folder and the calendar from
 * /proc, the environment and the C library. The path functions leave an empty string on failure.
 */
#include "posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace corvella {

void PlatformProgramPath(char* out, int size) {
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size) - 1);
    // readlink adds no terminator and returns -1 on failure, so the end is set here, at most at
    // size - 1.
    out[n > 0 ? n : 0] = '\0';
}

void PlatformMakeDir(const char* path) { mkdir(path, 0777); }

void PlatformUserFolder(char* out, int size) {
    out[0] = '\0';
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    // A relative XDG_DATA_HOME is to be ignored, as the desktop's rules say.
    if (data && data[0] == '/')
        base = data;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/share";
    else
        return;
    // Every missing folder on the way is made, as mkdir -p would.
    std::string folder = base + "/Corvella/";
    // Starts at 1 to skip the root slash; the trailing slash gets Corvella itself made. Folders
    // already there fail in mkdir, so only the stat below decides.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0777);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    std::snprintf(out, static_cast<size_t>(size), "%s", folder.c_str());
}

void PosixLocalTime(PlatformLocalTime* out) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    *out = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t PosixSecondsSince1970() { return static_cast<int64_t>(std::time(nullptr)); }

} // namespace corvella
