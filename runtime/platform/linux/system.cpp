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

FolderAccess FolderAccessOf(const char* path) {
    // A folder's path often ends with '/', which would make a file of that
    // name look missing (ENOTDIR); the name is looked at without it.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    struct stat st {};
    if (stat(name.c_str(), &st) != 0) return FolderAccess::Missing;
    if (!S_ISDIR(st.st_mode)) return FolderAccess::NotFolder;
    return access(name.c_str(), W_OK | X_OK) == 0 ? FolderAccess::Writable : FolderAccess::ReadOnly;
}

void UserDataFolder(char* out, int size) {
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

void LocalTime(PlatformLocalTime* out) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    *out = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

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

// A program here always has the standard streams it was started with.
void KeepStartingStreams() {}

// Sockets need no start-up here.
bool NetworkStart() { return true; }
void NetworkStop() {}

} // namespace

extern const SystemServices kSystemServices;
const SystemServices kSystemServices = {
    .attach_console = KeepStartingStreams,
    // main's arguments are the bytes the system passed.
    .program_arguments = nullptr,
    .open_file = LinuxOpenFile,
    .open_regular_file = LinuxOpenRegularFile,
    .file_size = LinuxFileSize,
    .seek_file = LinuxSeekFile,
    .read_regular_file = LinuxReadRegularFile,
    .replace_file = LinuxReplaceFile,
    .remove_abandoned_saves = LinuxRemoveAbandonedSaves,
    .survive_file_size_limit = LinuxSurviveFileSizeLimit,
    .open_log_file = LinuxOpenLogFile,
    .delete_file = LinuxDeleteFile,
    .make_folder = MakeFolder,
    .folder_access = FolderAccessOf,
    .user_data_folder = UserDataFolder,
    .program_path = ProgramPathOfProcess,
    .find_font = LinuxFindFont,
    .open_with_desktop = LinuxOpenWithDesktop,
    .hold_stderr = HoldStderr,
    .network_start = NetworkStart,
    .network_stop = NetworkStop,
    .net_connect = LinuxNetConnect,
    .net_send = LinuxNetSend,
    .net_receive = LinuxNetReceive,
    .net_close = LinuxNetClose,
    .net_poll = LinuxNetPoll,
    .local_time = LocalTime,
};

} // namespace corvella
