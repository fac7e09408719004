// The sound table and its loaders. A failed load shows a message box and
// gives its index back; entries are never removed, only their samples freed
// and loaded again.
#include "sound_table.h"

#include "adpcm_file.h"
#include "core/file_digest.h"
#include "core/game_files.h"
#include "core/paths.h"
#include "corvella.h"
#include "mp3_loader.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace corvella {
namespace {

using Loader = SoundRecord* (*)(const char* name);

struct SoundEntry {
    char name[kSoundNameSize];
    SoundRecord* data;
    int channel;
    // Where the samples came from (SoundLoad keeps the entry's name but
    // loads another file), by which loader, and the file's bytes then: what
    // the developer's reload needs.
    char source[kSoundNameSize];
    Loader load;
    FileDigest digest;
};

SoundEntry g_sounds[kSoundTableSize];
int g_counter = 1;

bool ValidIndex(int index) { return index >= 1 && index < kSoundTableSize; }

std::string AssetPath(const char* name) { return std::string(AssetsFolder()) + name; }

void ShowNotFound(const char* caption, const char* name) {
    std::string text = "File not found: " + AssetPath(name);
    Platform()->message_box(caption, text.c_str());
}

SoundReleaseListener g_releaseListener = nullptr;

// Samples the stream player may be playing in place are taken from it first.
void FreeSamples(SoundEntry& e) {
    if (!e.data) return;
    if (g_releaseListener) g_releaseListener(e.data);
    SoundRecordFree(e.data);
    e.data = nullptr;
}

int FindByName(const char* name) {
    for (int i = 1; i < g_counter; ++i)
        if (std::strcmp(g_sounds[i].name, name) == 0) return i;
    return 0;
}

SoundRecord* LoadSnd(const char* name) { return AdpcmLoad(name); }

SoundRecord* LoadMp3(const char* name) {
    // The name stays inside Assets/, like every file the game names.
    if (!FileNameStaysInside(name)) return nullptr;
    return Mp3DecodeFile(AssetPath(name).c_str());
}

// Sound files larger than this are never hashed, and so never reloaded.
constexpr size_t kMostDigestedBytes = size_t{256} << 20;

void NoteSource(SoundEntry& e, const char* name, Loader load) {
    std::snprintf(e.source, sizeof e.source, "%s", name);
    e.load = load;
    e.digest =
        FileNameStaysInside(name) ? DigestOfFile(AssetPath(name).c_str(), kMostDigestedBytes) : FileDigest{};
}

// SoundAdd and Mp3Add differ only in the loader.
int AddSound(const char* call, const char* name, Loader load) {
    if (!name) name = "";
    if (g_counter >= kSoundTableSize) return 0;
    if (std::strlen(name) >= kSoundNameSize) {
        DebugPrint("%s - name too long\n", call);
        return 0;
    }
    int found = FindByName(name);
    if (found) return found;
    int index = g_counter++;
    SoundRecord* record = load(name);
    if (!record) {
        ShowNotFound("SoundAdd Error", name);
        --g_counter;
        return 0;
    }
    SoundEntry& e = g_sounds[index];
    FreeSamples(e);
    e.data = record;
    e.channel = 0;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    NoteSource(e, name, load);
    return index;
}

} // namespace

void SoundTableInit() {
    for (SoundEntry& e : g_sounds) {
        FreeSamples(e);
        e.name[0] = '\0';
        e.channel = 0;
        e.source[0] = '\0';
        e.load = nullptr;
        e.digest = FileDigest{};
    }
    g_counter = 1;
}

int SoundTableReload() {
    int replaced = 0;
    for (int i = 1; i < g_counter; ++i) {
        SoundEntry& e = g_sounds[i];
        // A sound the game unloaded stays unloaded.
        if (!e.data || !e.load || !e.digest.known) continue;
        const std::string path = AssetPath(e.source);
        const FileDigest now = DigestOfFile(path.c_str(), kMostDigestedBytes);
        if (SameDigest(now, e.digest)) continue;
        if (!now.known) {
            DebugPrint("SoundReload - File not found, the old sound stays: %s\n", path.c_str());
            continue;
        }
        // The loader says why a file does not load; the old samples stay.
        SoundRecord* record = e.load(e.source);
        if (!record) {
            DebugPrint("SoundReload - cannot load the changed file, the old sound stays: %s\n", path.c_str());
            continue;
        }
        FreeSamples(e);
        e.data = record;
        e.digest = now;
        ++replaced;
    }
    return replaced;
}

int SoundTableCounter() { return g_counter; }

const SoundRecord* SoundTableRecord(int index) { return ValidIndex(index) ? g_sounds[index].data : nullptr; }

int SoundTableChannel(int index) { return ValidIndex(index) ? g_sounds[index].channel : 0; }

void SoundTableSetChannel(int index, int channel) {
    if (ValidIndex(index)) g_sounds[index].channel = channel;
}

void SoundTableSetReleaseListener(SoundReleaseListener listener) { g_releaseListener = listener; }

} // namespace corvella

using namespace corvella;

int SoundAdd(const char* name) { return AddSound("SoundAdd", name, LoadSnd); }

int Mp3Add(const char* name) { return AddSound("Mp3Add", name, LoadMp3); }

int SoundLoad(int index, const char* name) {
    if (!ValidIndex(index)) return 0;
    // Indexes not handed out yet are refused: SoundAdd would later take the
    // index and lose these samples.
    if (index >= g_counter) {
        DebugPrint("SoundLoad - sound does not exist\n");
        return 0;
    }
    if (!name) name = "";
    // A name SoundAdd could not take is refused the same way, before the
    // samples go: a longer one only ever reached the user as the loader's
    // line cut at 255 characters, run together with the message box.
    if (std::strlen(name) >= kSoundNameSize) {
        DebugPrint("SoundLoad - name too long\n");
        return 0;
    }
    SoundEntry& e = g_sounds[index];
    FreeSamples(e);
    e.data = AdpcmLoad(name);
    if (!e.data) {
        ShowNotFound("SoundLoad Error", name);
        return 0;
    }
    NoteSource(e, name, LoadSnd);
    return index;
}

int SoundUnLoadMe(int index) {
    if (!ValidIndex(index)) {
        Platform()->message_box("SoundUnLoadMe Error", "SoundUnLoadMe - out of range");
        return 0;
    }
    SoundEntry& e = g_sounds[index];
    if (!e.data) {
        Platform()->message_box("SoundUnLoadMe Error", "SoundUnLoadMe - nothing to unload");
        return 0;
    }
    // A channel playing the sound goes on with its own copy.
    FreeSamples(e);
    return 0;
}
