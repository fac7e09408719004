/*
 * Finds the running program's path through /proc/self/exe, empty on failure, and makes single
 * folders.
 */
#include "platform.h"

#include <sys/stat.h>
#include <unistd.h>

namespace corvella {

void PlatformProgramPath(char* out, int size) {
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size) - 1);
    out[n > 0 ? n : 0] = '\0';
}

void PlatformMakeDir(const char* path) { mkdir(path, 0777); }

} // namespace corvella
