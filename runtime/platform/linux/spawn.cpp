#include "linux.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace corvella {
namespace {

// The first executable regular file named `program` in a folder of PATH.
bool FindOnPath(const char* program, std::string* out) {
    const char* path = std::getenv("PATH");
    if (!path || !*path) path = "/usr/local/bin:/usr/bin:/bin";
    for (const char* p = path;;) {
        const char* end = p;
        while (*end && *end != ':')
            ++end;
        char candidate[4096];
        int folder = static_cast<int>(end - p);
        int n = folder == 0 ? std::snprintf(candidate, sizeof candidate, "./%s", program)
                            : std::snprintf(candidate, sizeof candidate, "%.*s/%s", folder, p, program);
        struct stat st {};
        if (n > 0 && n < static_cast<int>(sizeof candidate) && ::stat(candidate, &st) == 0 &&
            S_ISREG(st.st_mode) && ::access(candidate, X_OK) == 0) {
            *out = candidate;
            return true;
        }
        if (!*end) return false;
        p = end + 1;
    }
}

// Starts program (searched on PATH) with arg as its only argument, directly
// and never through a shell, without waiting for it; false when it could not
// be started or when arg starts with '-' (it would be read as an option).
// The program is not left a child of this process, so nothing needs to be
// collected later.
bool SpawnDetached(const char* program, const char* arg) {
    // The argument is data, never an option of the program.
    if (!program || !arg || arg[0] == '-') return false;
    std::string file;
    if (!FindOnPath(program, &file)) return false;
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg), nullptr};
    // A double start: the middle process starts the program and ends at
    // once, and is collected here right away. The program itself is then no
    // child of ours; the system collects it when it ends, so nothing lingers
    // however long it runs. Between the starts only calls that are safe
    // after a start from a program with threads are made.
    pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
        ::setsid(); // its own session: a Ctrl-C meant for the game does not reach it
        pid_t handler = ::fork();
        if (handler == 0) {
            ::execve(file.c_str(), argv, environ);
            ::_exit(127);
        }
        ::_exit(handler < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// The desktop's handler is started directly with the URL as its only
// argument, never through a shell, so no character of the URL is special.
bool LinuxOpenWithDesktop(const char* url) { return SpawnDetached("xdg-open", url); }

} // namespace corvella
