#include "posix.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace corvella {
namespace {

// Children that have not been waited for yet. They are collected at the next
// start, so finished ones do not linger.
constexpr int kMaxChildren = 16;
pid_t g_children[kMaxChildren];
int g_childCount = 0;

void ReapChildren() {
    int kept = 0;
    for (int i = 0; i < g_childCount; ++i) {
        int status = 0;
        if (waitpid(g_children[i], &status, WNOHANG) == 0) g_children[kept++] = g_children[i];
    }
    g_childCount = kept;
}

} // namespace

bool PosixSpawnDetached(const char* program, const char* arg) {
    ReapChildren();
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    if (g_childCount < kMaxChildren) g_children[g_childCount++] = pid;
    return true;
}

} // namespace corvella
