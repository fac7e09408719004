#include "posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace corvella {

void PlatformProgramPath(char* out, int size) {
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size) - 1);
    out[n > 0 ? n : 0] = '\0';
}

void PlatformMakeDir(const char* path) { mkdir(path, 0777); }

void PosixLocalTime(PlatformLocalTime* out) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    *out = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t PosixSecondsSince1970() { return static_cast<int64_t>(std::time(nullptr)); }

} // namespace corvella
