// File storage: a table of 30 slots of open files. Slot 0 is never handed
// out; an open takes the lowest free slot from 1 and a close frees it again.
// Every transfer is binary. No operation prints anything: the results say
// what happened.
#include "files.h"

#include "core/game_files.h"
#include "core/paths.h"
#include "corvella.h"

#include <cstdio>
#include <cstring>

namespace corvella {
namespace {

// The standard library wants a positioning call between a read and a write
// on the same file (either way round), so each slot remembers which way the
// last transfer went and repositions in place before the direction changes.
enum class LastTransfer { None, Read, Write };

struct FileSlot {
    std::FILE* file = nullptr;
    LastTransfer last = LastTransfer::None;
    // Opened for reading only (an asset). A write to it is refused before
    // it reaches the stream: some C libraries mark the stream as failed on
    // such a write, and its close would then report an error.
    bool readOnly = false;
};

FileSlot g_files[kMaxFiles];

int LowestFreeSlot() {
    for (int i = 1; i < kMaxFiles; ++i)
        if (!g_files[i].file) return i;
    return 0;
}

FileSlot* SlotOf(int handle) {
    if (handle < 1 || handle >= kMaxFiles || !g_files[handle].file) return nullptr;
    return &g_files[handle];
}

// Opens folder + name in the given mode in the lowest free slot. A full
// table returns 0 before the file system is touched.
int OpenInSlot(const char* folder, const char* name, const char* mode) {
    int slot = LowestFreeSlot();
    if (slot == 0) return 0;
    if (!FileNameStaysInside(name)) return 0;
    char path[kPathSize * 2];
    int n = std::snprintf(path, sizeof path, "%s%s", folder, name);
    if (n < 0 || n >= static_cast<int>(sizeof path)) return 0;
    // Only regular files: a folder would fail only at the first read, and a
    // named pipe or a device would block or never end.
    std::FILE* f = OpenRegularFile(path, mode);
    if (!f) return 0;
    g_files[slot] = {f, LastTransfer::None, !std::strchr(mode, 'w') && !std::strchr(mode, '+')};
    return slot;
}

// Prepares a slot for a transfer in the given direction.
void TurnTo(FileSlot& s, LastTransfer next) {
    if (s.last != LastTransfer::None && s.last != next) std::fseek(s.file, 0, SEEK_CUR);
    s.last = next;
}

} // namespace

void FileTableEmpty() {
    for (FileSlot& s : g_files) {
        if (s.file) std::fclose(s.file);
        s = FileSlot{};
    }
}

} // namespace corvella

using corvella::FileSlot;
using corvella::LastTransfer;

int FileOpenAsset(const char* name) { return corvella::OpenInSlot(corvella::AssetsFolder(), name, "rb"); }

int FileOpen(const char* name) { return corvella::OpenInSlot(corvella::DocumentsFolder(), name, "rb+"); }

int FileCreate(const char* name) { return corvella::OpenInSlot(corvella::DocumentsFolder(), name, "wb+"); }

int FileDelete(const char* name) {
    if (!corvella::FileNameStaysInside(name)) return -1;
    char path[corvella::kPathSize * 2];
    int n = std::snprintf(path, sizeof path, "%s%s", corvella::DocumentsFolder(), name);
    if (n < 0 || n >= static_cast<int>(sizeof path)) return -1;
    // Documents only: a folder, even an empty one, is never deleted.
    return corvella::DeleteRegularFile(path) ? 0 : -1;
}

int FileRead(int handle, void* buffer, int count) {
    FileSlot* s = corvella::SlotOf(handle);
    if (!s || count <= 0 || !buffer) return 0;
    corvella::TurnTo(*s, LastTransfer::Read);
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), s->file));
}

int FileWrite(int handle, const void* buffer, int count) {
    FileSlot* s = corvella::SlotOf(handle);
    if (!s || count <= 0 || !buffer || s->readOnly) return 0;
    corvella::TurnTo(*s, LastTransfer::Write);
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(count), s->file));
}

int FileSeek(int handle, int offset) {
    FileSlot* s = corvella::SlotOf(handle);
    if (!s) return 0;
    if (std::fseek(s->file, offset, SEEK_SET) != 0) return 0;
    // A positioning call allows either direction next.
    s->last = LastTransfer::None;
    return 1;
}

int FileClose(int handle) {
    FileSlot* s = corvella::SlotOf(handle);
    if (!s) return 0;
    // The slot is free afterwards even when the close reports an error.
    int failed = std::fclose(s->file);
    *s = FileSlot{};
    return failed == 0 ? 1 : 0;
}
