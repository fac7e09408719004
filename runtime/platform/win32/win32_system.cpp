// Windows' system services: the table, and the small services that need no
// file of their own (program path, folders, the calendar, standard error,
// the desktop's handler).
#include "win32.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvella {
namespace {

void ProgramPathOfProcess(char* out, int size) {
    out[0] = '\0';
    // The buffer grows until the whole name fits: a name cut short would be
    // another file's. Long paths reach 32767 characters.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return;
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        if (name.size() >= 32768) return;
        name.resize(name.size() * 2);
    }
    std::string utf8;
    if (Win32Utf8(name.c_str(), static_cast<int>(name.size()), &utf8)) Win32CopyOut(utf8, out, size);
}

bool MakeFolder(const char* path) {
    std::wstring wide;
    return Win32Wide(path, &wide) && !wide.empty() && CreateDirectoryW(wide.c_str(), nullptr) != 0;
}

// Whether the folder takes new files is learned by making one: rights that
// the folder's access list gives through a group, a share or a read-only
// volume all show in the attempt, and in nothing simpler. The probe file is
// deleted by the system when its handle closes.
FolderAccess FolderAccessOf(const char* path) {
    std::wstring folder;
    if (!Win32Wide(path, &folder) || folder.empty()) return FolderAccess::Missing;
    // A folder's path often ends with a separator, with which a file of that
    // name is not found at all (the path is not found); it is looked at
    // without it, except where it makes a drive's root.
    std::wstring name = folder;
    while (name.size() > 1 && (name.back() == L'/' || name.back() == L'\\') && name[name.size() - 2] != L':')
        name.pop_back();
    DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return FolderAccess::Missing;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FolderAccess::NotFolder;
    if (folder.back() != L'/' && folder.back() != L'\\') folder += L'\\';
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::wstring probe =
            folder + L".probe-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(serial++);
        HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                               nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return FolderAccess::Writable;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return FolderAccess::ReadOnly;
}

// The user's folder for programs' data is the local application data folder
// the environment names. A value that is not an absolute path (a drive and a
// separator, or a network share) is ignored, as a relative one would depend
// on the current folder.
void UserDataFolder(char* out, int size) {
    out[0] = '\0';
    std::wstring folder(32768, L'\0');
    DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), static_cast<DWORD>(folder.size()));
    if (n == 0 || n >= folder.size()) return;
    folder.resize(n);
    bool drive = folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/');
    bool share = folder.size() >= 3 && (folder[0] == L'\\' || folder[0] == L'/') &&
                 (folder[1] == L'\\' || folder[1] == L'/');
    if (!drive && !share) return;
    std::string utf8;
    if (!Win32Utf8(folder.c_str(), static_cast<int>(folder.size()), &utf8)) return;
    if (utf8.back() != '/' && utf8.back() != '\\') utf8 += '/';
    Win32CopyOut(utf8, out, size);
}

void LocalTime(PlatformLocalTime* out) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    *out = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// The games are windowed programs: started from a console, they get no
// standard handles, so the streams they lack are opened on the console of
// the program that started them (when it has one). Streams the starter
// handed over (a redirection, a pipe) are kept as they are.
bool HasStandardHandle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The system handle under a C stream, so that GetStdHandle finds it too.
HANDLE StreamHandle(std::FILE* stream) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))); }

// The console shows the bytes written to it in its output code page, and
// the runtime writes UTF-8 (names the user typed, such as "Übung.txt"); the
// starter's code page is given back when the program ends.
UINT g_startingCodePage = 0;

void GiveBackCodePage() { SetConsoleOutputCP(g_startingCodePage); }

void AttachStartingConsole() {
    const bool output = HasStandardHandle(STD_OUTPUT_HANDLE), error = HasStandardHandle(STD_ERROR_HANDLE);
    if (output && error) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    g_startingCodePage = GetConsoleOutputCP();
    if (g_startingCodePage != 0 && g_startingCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(GiveBackCodePage);
    if (!output && std::freopen("CONOUT$", "w", stdout))
        SetStdHandle(STD_OUTPUT_HANDLE, StreamHandle(stdout));
    if (!error && std::freopen("CONOUT$", "w", stderr)) SetStdHandle(STD_ERROR_HANDLE, StreamHandle(stderr));
}

// Standard error is pointed at the null device while held and given back
// after; the saved descriptor lives between the two calls. A program without
// a console has no standard error, and then nothing is held.
int g_savedStderr = -1;
int g_heldStderr = -1; // the descriptor under stderr while held

void HoldStderr(bool hold) {
    if (hold && g_savedStderr < 0) {
        std::fflush(stderr);
        // Standard error opened on the starting console may lie on another
        // descriptor than 2.
        const int fd = _fileno(stderr);
        if (fd < 0) return;
        int saved = _dup(fd);
        if (saved < 0) return;
        int null = _wopen(L"NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (null < 0 || _dup2(null, fd) != 0) {
            if (null >= 0) _close(null);
            _close(saved);
            return;
        }
        _close(null);
        g_savedStderr = saved;
        g_heldStderr = fd;
    } else if (!hold && g_savedStderr >= 0) {
        std::fflush(stderr);
        _dup2(g_savedStderr, g_heldStderr);
        _close(g_savedStderr);
        g_savedStderr = -1;
    }
}

// The desktop's handler for the URL, without waiting for it. A text that
// starts with '-' is refused as on every system, and so is one that is not
// well-formed UTF-8. The shell may hand the URL to an extension that needs
// COM on this thread, so COM is started around the call (and left as it was
// when the thread had it already in another mode).
bool OpenWithDesktop(const char* url) {
    if (!url || !*url || url[0] == '-') return false;
    std::wstring wide;
    if (!Win32Wide(url, &wide)) return false;
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    HINSTANCE result = ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
    // Values above 32 mean the handler was started.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace

extern const SystemServices kSystemServices;
const SystemServices kSystemServices = {
    .attach_console = AttachStartingConsole,
    .program_arguments = Win32ProgramArguments,
    .open_file = Win32OpenFile,
    .open_regular_file = Win32OpenRegularFile,
    .file_size = Win32FileSize,
    .seek_file = Win32SeekFile,
    .read_regular_file = Win32ReadRegularFile,
    .replace_file = Win32ReplaceFile,
    .remove_abandoned_saves = Win32RemoveAbandonedSaves,
    .survive_file_size_limit = Win32SurviveFileSizeLimit,
    .open_log_file = Win32OpenLogFile,
    .delete_file = Win32DeleteFile,
    .make_folder = MakeFolder,
    .folder_access = FolderAccessOf,
    .user_data_folder = UserDataFolder,
    .program_path = ProgramPathOfProcess,
    .find_font = Win32FindFont,
    .open_with_desktop = OpenWithDesktop,
    .hold_stderr = HoldStderr,
    .network_start = Win32NetworkStart,
    .network_stop = Win32NetworkStop,
    .net_connect = Win32NetConnect,
    .net_send = Win32NetSend,
    .net_receive = Win32NetReceive,
    .net_close = Win32NetClose,
    .net_poll = Win32NetPoll,
    .local_time = LocalTime,
};

} // namespace corvella
