// Regular files on Windows, every name through the wide-character calls:
// opening that refuses anything but a file on a disk (devices such as NUL
// and CON, pipes and folders are turned away), reading whole files under a
// cap, replacing a file's content as one step and clearing what killed saves
// left, and the log file.
#include "win32.h"

#include "../save_names.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace corvella {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A file on a disk that is not a folder: what every system here calls a
// regular file. Devices and pipes have other types.
bool IsRegular(HANDLE h) {
    if (GetFileType(h) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens path and keeps the handle only when it is a regular file; a file to
// be emptied is emptied only then, so a device or pipe of that name is never
// written to. Opening a pipe never waits for its server, whose instances
// being busy is an error at once.
HANDLE OpenRegularHandle(const std::wstring& path, DWORD access, DWORD creation, bool truncate) {
    HANDLE h =
        CreateFileW(path.c_str(), access, kShareAll, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return h;
    if (!IsRegular(h) || (truncate && !SetEndOfFile(h))) {
        CloseHandle(h);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

// The standard library's stream over a handle, which it then owns; null (and
// the handle closed) when none can be made.
std::FILE* StreamOf(HANDLE h, const char* mode, int flags) {
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, mode);
    if (!f) _close(fd);
    return f;
}

bool WriteAll(HANDLE h, const uint8_t* p, size_t size) {
    while (size > 0) {
        // One call writes at most a DWORD's worth; a gigabyte at a time.
        DWORD chunk = size > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr) || written == 0) return false;
        p += written;
        size -= written;
    }
    return true;
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Windows drops the dots and spaces that end a name, so "alias." and
// "alias " would reach the file "alias": a save would replace another file.
// Such names are refused, with a line, wherever they stand in the path.
bool RefusedAliasName(const std::wstring& path, const char* utf8) {
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !IsSeparator(path[i])) continue;
        const std::wstring part = path.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == L"." || part == L".." || (part.back() != L'.' && part.back() != L' '))
            continue;
        PlatformReport("the name %s ends in a dot or a space, which Windows drops; it is refused", utf8);
        return true;
    }
    return false;
}

} // namespace

std::FILE* Win32OpenFile(const char* path, const char* mode) {
    std::wstring wide, wideMode;
    if (!mode || !Win32Wide(path, &wide) || wide.empty() || !Win32Wide(mode, &wideMode)) return nullptr;
    return _wfopen(wide.c_str(), wideMode.c_str());
}

std::FILE* Win32OpenRegularFile(const char* path, const char* mode) {
    std::wstring wide;
    if (!mode || !Win32Wide(path, &wide) || wide.empty() || RefusedAliasName(wide, path)) return nullptr;
    bool write = std::strchr(mode, 'w') != nullptr;
    bool append = std::strchr(mode, 'a') != nullptr;
    bool update = std::strchr(mode, '+') != nullptr;
    // "x": only a new file; whatever has the name already is never opened.
    bool exclusive = write && std::strchr(mode, 'x') != nullptr;
    DWORD access = update ? GENERIC_READ | GENERIC_WRITE : (write || append) ? GENERIC_WRITE : GENERIC_READ;
    DWORD creation = exclusive ? CREATE_NEW : write || append ? OPEN_ALWAYS : OPEN_EXISTING;
    HANDLE h = OpenRegularHandle(wide, access, creation, write && !exclusive);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    int flags = 0;
    if (access == GENERIC_READ) flags |= _O_RDONLY;
    if (append) flags |= _O_APPEND;
    if (!std::strchr(mode, 'b')) flags |= _O_TEXT;
    std::string streamMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 'x') streamMode += *m;
    return StreamOf(h, streamMode.c_str(), flags);
}

int64_t Win32FileSize(std::FILE* file) {
    int fd = _fileno(file);
    if (fd < 0) return -1;
    __int64 size = _filelengthi64(fd);
    return size < 0 ? -1 : static_cast<int64_t>(size);
}

bool Win32SeekFile(std::FILE* file, uint64_t offset) {
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

FileRefusal Win32ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes) {
    std::wstring wide;
    if (!bytes || !Win32Wide(path, &wide) || wide.empty() || RefusedAliasName(wide, path))
        return FileRefusal::Missing;
    // A folder opens too (with backup semantics), so that it is refused as
    // not a regular file rather than as missing.
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FileRefusal::Missing;
    if (!IsRegular(h)) {
        CloseHandle(h);
        return FileRefusal::NotRegular;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size) || size.QuadPart < 0 || static_cast<uint64_t>(size.QuadPart) > maxSize) {
        CloseHandle(h);
        return FileRefusal::TooLarge;
    }
    // The size is taken from what is read, not from the directory entry: a
    // file that grows while it is read still stops at the cap.
    bytes->clear();
    bytes->reserve(static_cast<size_t>(size.QuadPart));
    std::vector<uint8_t> block(65536);
    FileRefusal result = FileRefusal::None;
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(h, block.data(), static_cast<DWORD>(block.size()), &n, nullptr)) {
            result = FileRefusal::ReadError;
            break;
        }
        if (n == 0) break;
        if (bytes->size() + n > maxSize) {
            result = FileRefusal::TooLarge;
            break;
        }
        bytes->insert(bytes->end(), block.data(), block.data() + n);
    }
    CloseHandle(h);
    if (result != FileRefusal::None) bytes->clear();
    return result;
}

namespace {

constexpr wchar_t kSavePrefix[] = L".saving-";

std::wstring FolderPrefix(const std::wstring& path) {
    size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The names Windows keeps for devices in every folder (CON, NUL, COM1 and
// the like, with or without an extension): a save to one would reach the
// device, whether or not a look at the name shows one there.
bool IsDeviceName(const std::wstring& path) {
    size_t start = path.find_last_of(L"/\\:");
    std::wstring name = path.substr(start == std::wstring::npos ? 0 : start + 1);
    size_t dot = name.find(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (name == device) return true;
    bool numbered = name.size() == 4 && (name.compare(0, 3, L"COM") == 0 || name.compare(0, 3, L"LPT") == 0);
    return numbered && name[3] >= L'1' && name[3] <= L'9';
}

// What stands at a save's target: nothing, a regular file, or something
// else (a folder, a device such as NUL or CON, a pipe).
enum class TargetKind { Missing, Regular, Other };

// Looks at the target through a handle, so that a device name is known for
// one. A link stays a link: the file it points to is the one replaced, so
// its final name is given in *target.
TargetKind ExamineTarget(const std::wstring& path, std::wstring* target) {
    *target = path;
    if (IsDeviceName(path)) return TargetKind::Other;
    HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return TargetKind::Missing;
    bool regular = IsRegular(h);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (regular && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        std::wstring final(32768, L'\0');
        DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0 || n >= final.size()) {
            CloseHandle(h);
            return TargetKind::Other;
        }
        final.resize(n);
        *target = final;
    }
    CloseHandle(h);
    return regular ? TargetKind::Regular : TargetKind::Other;
}

// Creates the new file of a save beside target. Its name is short and fixed
// in form, so it fits the folder even when target's own name takes all the
// room a name may have; the program's id in it tells a later start whether
// the writer is still running. The handle is not inherited by programs this
// one starts. INVALID_HANDLE_VALUE with the system's error when none can be
// made.
HANDLE CreateSaveFile(const std::wstring& target, std::wstring* name) {
    static std::atomic<unsigned> serial{0};
    const std::wstring prefix =
        FolderPrefix(target) + kSavePrefix + std::to_wstring(GetCurrentProcessId()) + L"-";
    // A file of the same name left by an earlier program of the same id is
    // stepped over rather than trusted or reused.
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = prefix + std::to_wstring(serial.fetch_add(1));
        HANDLE h =
            CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return h;
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return h;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// The fallback for a folder that takes no new file: the file itself is
// opened (never created) and rewritten from its start.
int RewriteInPlace(const std::wstring& target, const void* bytes, size_t size) {
    HANDLE h = OpenRegularHandle(target, GENERIC_WRITE, OPEN_EXISTING, true);
    if (h == INVALID_HANDLE_VALUE) return 0;
    bool ok = WriteAll(h, static_cast<const uint8_t*>(bytes), size) && FlushFileBuffers(h);
    if (!CloseHandle(h)) ok = false;
    return ok ? static_cast<int>(size) : -1;
}

// True for a name exactly of the form ".saving-PID-N" whose PID is this
// program or one that no longer runs.
bool AbandonedSaveName(const wchar_t* name) {
    std::string utf8;
    int64_t pid = 0;
    if (!Win32Utf8(name, -1, &utf8) || !ParseSaveFileName(utf8.c_str(), &pid)) return false;
    if (pid == static_cast<int64_t>(GetCurrentProcessId())) return true;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // No such process is an invalid parameter; one that is not ours to ask
    // (access denied) is still running.
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    // A process whose exit code cannot be read is taken to be running.
    bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return !running;
}

// A symbolic link or a junction: never followed, never counted as a file.
bool IsLink(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK || entry.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

void RemoveAbandonedSavesIn(const std::wstring& folder, int depth) {
    const std::wstring base = IsSeparator(folder.back()) ? folder : folder + L"\\";
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW((base + L"*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const wchar_t* name = entry.cFileName;
        if (std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0 || IsLink(entry)) continue;
        std::wstring path = base + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (depth > 0) RemoveAbandonedSavesIn(path, depth - 1);
        } else if (AbandonedSaveName(name)) {
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

} // namespace

int Win32ReplaceFile(const char* path, const void* bytes, size_t size) {
    std::wstring wide;
    if (!Win32Wide(path, &wide) || wide.empty() || (size > 0 && !bytes) || RefusedAliasName(wide, path))
        return 0;
    std::wstring target;
    TargetKind kind = ExamineTarget(wide, &target);
    // A folder, a device or a pipe is never written to nor replaced.
    if (kind == TargetKind::Other) return 0;
    bool existed = kind == TargetKind::Regular;
    // The new file sits in the same folder, so the move stays on one volume
    // and replaces the old file as one step.
    std::wstring temporary;
    HANDLE h = CreateSaveFile(target, &temporary);
    if (h == INVALID_HANDLE_VALUE) {
        if (existed && GetLastError() == ERROR_ACCESS_DENIED) return RewriteInPlace(target, bytes, size);
        return 0;
    }
    bool ok = WriteAll(h, static_cast<const uint8_t*>(bytes), size) && FlushFileBuffers(h);
    if (!CloseHandle(h)) ok = false;
    // The document keeps the marks its user gave it (hidden, read-only and
    // the like): the new file takes them before it takes the old one's place.
    constexpr DWORD kKeptMarks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    DWORD marks = existed ? GetFileAttributesW(target.c_str()) : INVALID_FILE_ATTRIBUTES;
    if (ok && marks != INVALID_FILE_ATTRIBUTES && (marks & kKeptMarks))
        ok = SetFileAttributesW(temporary.c_str(), marks & kKeptMarks) != 0;
    // Write-through: the move itself has reached the disk when it returns.
    if (ok &&
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ok = false;
    if (!ok) {
        // A read-only mark would keep the new file from being deleted.
        SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(temporary.c_str());
        return -1;
    }
    return static_cast<int>(size);
}

void Win32RemoveAbandonedSaves(const char* folder) {
    std::wstring wide;
    if (!Win32Wide(folder, &wide) || wide.empty()) return;
    // Deep enough for any folder layout a game makes, and bounded.
    RemoveAbandonedSavesIn(wide, 16);
}

// Windows has no file-size signal: a write past a limit fails with an error.
void Win32SurviveFileSizeLimit() {}

std::FILE* Win32OpenLogFile(const char* path, bool* wrongKind) {
    *wrongKind = false;
    std::wstring wide;
    if (!Win32Wide(path, &wide) || wide.empty()) return nullptr;
    // The file is emptied only once it is known to be a regular one; a pipe
    // whose instances are all busy fails at once instead of waiting.
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        DWORD attributes = GetFileAttributesW(wide.c_str());
        *wrongKind = error == ERROR_PIPE_BUSY ||
                     (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
        return nullptr;
    }
    // A console or the null device takes the log as it comes.
    bool regular = IsRegular(h);
    bool device = GetFileType(h) == FILE_TYPE_CHAR;
    if ((!regular && !device) || (regular && !SetEndOfFile(h))) {
        *wrongKind = !regular && !device;
        CloseHandle(h);
        return nullptr;
    }
    // Binary, as on every system: the log's bytes are the same everywhere.
    return StreamOf(h, "wb", 0);
}

bool Win32DeleteFile(const char* path) {
    std::wstring wide;
    if (!Win32Wide(path, &wide) || wide.empty() || RefusedAliasName(wide, path)) return false;
    WIN32_FIND_DATAW entry{};
    // A name with wildcards would find other files: only the one named counts.
    if (wide.find_first_of(L"*?") != std::wstring::npos) return false;
    HANDLE find = FindFirstFileW(wide.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    // A folder, even an empty one, is never deleted; a link to one is, and
    // only the link, never what it points to.
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return IsLink(entry) && RemoveDirectoryW(wide.c_str()) != 0;
    return DeleteFileW(wide.c_str()) != 0;
}

} // namespace corvella
