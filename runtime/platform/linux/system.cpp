// Linux's system services: the table, and the small services that need no
// file of their own (program path, folders, the calendar, standard error).
#include "linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace corvella {
namespace {

void ProgramPathOfProcess(char* out, int size) {
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size) - 1);
    out[n > 0 ? n : 0] = '\0';
}

bool MakeFolder(const char* path) { return mkdir(path, 0777) == 0; }

// $XDG_DATA_HOME/Corvella/, or ~/.local/share/Corvella/ where it is not set
// (a relative XDG_DATA_HOME counts as not set, as the desktop's rules say).
void UserFolder(char* out, int size) {
    out[0] = '\0';
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (data && data[0] == '/')
        folder = std::string(data) + "/Corvella/";
    else if (home && home[0] == '/')
        folder = std::string(home) + "/.local/share/Corvella/";
    else
        return;
    // Every missing folder on the way is made, as mkdir -p would.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0777);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    std::snprintf(out, static_cast<size_t>(size), "%s", folder.c_str());
}

void LocalTime(PlatformLocalTime* out) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    *out = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t SecondsSince1970() { return static_cast<int64_t>(std::time(nullptr)); }

// Standard error is pointed at /dev/null while held and given back after;
// the saved descriptor lives between the two calls.
int g_savedStderr = -1;

void HoldStderr(bool hold) {
    if (hold && g_savedStderr < 0) {
        std::fflush(stderr);
        g_savedStderr = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (g_savedStderr >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    } else if (!hold && g_savedStderr >= 0) {
        dup2(g_savedStderr, STDERR_FILENO);
        close(g_savedStderr);
        g_savedStderr = -1;
    }
}

} // namespace

extern const SystemServices kSystemServices;
const SystemServices kSystemServices = {
    .name = "linux",
    .open_file = LinuxOpenFile,
    .open_regular_file = LinuxOpenRegularFile,
    .file_size = LinuxFileSize,
    .seek_file = LinuxSeekFile,
    .read_regular_file = LinuxReadRegularFile,
    .replace_file = LinuxReplaceFile,
    .delete_file = LinuxDeleteFile,
    .make_folder = MakeFolder,
    .program_path = ProgramPathOfProcess,
    .user_folder = UserFolder,
    .find_font = LinuxFindFont,
    .open_with_desktop = LinuxOpenWithDesktop,
    .hold_stderr = HoldStderr,
    .net_connect = LinuxNetConnect,
    .net_send = LinuxNetSend,
    .net_receive = LinuxNetReceive,
    .net_close = LinuxNetClose,
    .net_poll = LinuxNetPoll,
    .local_time = LocalTime,
    .seconds_since_1970 = SecondsSince1970,
};

} // namespace corvella
