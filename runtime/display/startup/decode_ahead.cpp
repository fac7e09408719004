// Decoding ahead: the kept order, the worker and the hand-over.
//
// Each file of the kept order is claimed once, by the worker or by the
// game's thread, with a compare-and-swap on its entry; that claim is all the
// two threads share while the worker runs. The worker claims from the last
// file back and stops at the first one the game has claimed (they have
// met) or when told to stop. The game's thread claims a file when ImageAdd
// asks for it; finding it claimed by the worker, it joins the worker, and
// from then on every picture the worker decoded is its own to take or drop.
#include "decode_ahead.h"

#include "image_order.h"

#include "core/asset_path.h"
#include "core/limits.h"
#include "core/paths.h"
#include "display/codecs/picture_load.h"
#include "display/pictures/picture_budget.h"
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

namespace corvella {
namespace {

enum Claim : int { kUnclaimed, kWorker, kGame };

struct Entry {
    std::string name, path; // written before the worker starts, then only read
    std::atomic<int> claim{kUnclaimed};
    // The worker's results: written by the worker after it claimed the
    // entry, read by the game's thread only after the join.
    bool decoded = false;
    const uint8_t* bytes = nullptr; // the file as the worker read it (in Run::files)
    size_t size = 0;
    Picture picture;
};

// The bytes of the files the worker decoded, kept one after another in large
// buffers of the pixel store (backed by huge pages where the system gives
// them): a few hundred files kept in buffers of their own would cost a page
// fault for every 4 KB of them.
struct KeptFiles {
    static constexpr size_t kBuffer = 4u << 20;
    std::vector<PixelBytes> buffers;
    size_t used = 0; // of the last buffer

    const uint8_t* Keep(const std::vector<uint8_t>& file) {
        if (buffers.empty() || buffers.back().size() - used < file.size()) {
            buffers.emplace_back();
            buffers.back().resize(std::max(kBuffer, file.size()));
            used = 0;
        }
        uint8_t* at = buffers.back().data() + used;
        std::memcpy(at, file.data(), file.size());
        used += file.size();
        return at;
    }
};

struct Run {
    std::string orderPath;
    std::vector<uint8_t> keptBytes; // the kept order's file as it was read
    std::unique_ptr<Entry[]> entries;
    size_t count = 0;
    std::unordered_map<std::string, size_t> index; // name -> entry; the game's thread only
    int64_t room = 0;                              // the room the worker decodes with
    std::atomic<bool> stop{false};
    std::thread worker;
    bool joined = true;
    int decoded = 0; // the worker's count, read after the join
    KeptFiles files; // the worker's, read after the join
    std::vector<std::string> asked;
};

// Set-up is one thread's work, so this is touched by the game's thread only.
// A program that ends inside AppInit leaves the run as it is: a joinable
// thread destroyed at exit would abort the program.
Run* g_run = nullptr;
bool g_waitForWorker = false;
DecodeAheadCounts g_counts;

void Work(Run* run) {
    // Every file is decoded with the room the pictures had when the worker
    // started (see DecodeAheadTake); what the worker keeps in all, files
    // and pictures, stays within it too.
    int64_t left = run->room;
    // One buffer reads every file, so reading takes no fresh memory.
    std::vector<uint8_t> file;
    for (size_t i = run->count; i-- > 0;) {
        if (run->stop.load(std::memory_order_relaxed)) return;
        Entry& e = run->entries[i];
        int unclaimed = kUnclaimed;
        if (!e.claim.compare_exchange_strong(unclaimed, kWorker)) return;
        // A file that cannot be read or decoded is the game's to find out
        // about, as usual.
        if (!PictureReadFile(e.path.c_str(), &file) ||
            !PictureDecodeFile(e.path.c_str(), file, &e.picture, run->room))
            continue;
        e.bytes = run->files.Keep(file);
        e.size = file.size();
        e.decoded = true;
        ++run->decoded;
        left -= PictureBytes(e.picture) + static_cast<int64_t>(file.size());
        if (left <= 0) return;
    }
}

void Join(Run* run) {
    if (run->joined) return;
    run->stop.store(true, std::memory_order_relaxed);
    run->worker.join();
    run->joined = true;
}

void Start(Run* run) {
    if (run->count == 0) return;
    try {
        run->worker = std::thread(Work, run);
        run->joined = false;
    } catch (const std::system_error&) {
        // No second thread to be had: the game decodes everything itself.
        return;
    }
    if (g_waitForWorker) {
        run->worker.join();
        run->joined = true;
    }
}

// Joins the worker and frees the run with every picture left in it.
void Drop() {
    if (!g_run) return;
    Join(g_run);
    delete g_run;
    g_run = nullptr;
}

} // namespace

void DecodeAheadSetWaitForWorker(bool wait) { g_waitForWorker = wait; }
DecodeAheadCounts DecodeAheadLastCounts() { return g_counts; }

void DecodeAheadReset() {
    Drop();
    g_counts = {};
}

void DecodeAheadBegin() {
    DecodeAheadReset();
    char folder[kPathSize];
    if (!PathsUserProgramFolder(folder, sizeof folder)) return;
    auto run = std::make_unique<Run>();
    run->orderPath = std::string(folder) + kImageOrderFile;
    std::vector<std::string> names;
    if (!ReadRegularFile(run->orderPath.c_str(), kImageOrderMaxBytes, &run->keptBytes) ||
        !ImageOrderParse(run->keptBytes.data(), run->keptBytes.size(), &names))
        names.clear();
    // Only names ImageAdd itself would read are read ahead: a kept order
    // that names a file outside the Assets folder names nothing.
    run->entries = std::make_unique<Entry[]>(names.size());
    for (std::string& name : names) {
        char path[kPathSize];
        if (!ImageAssetPath(name.c_str(), path, sizeof path)) continue;
        Entry& e = run->entries[run->count];
        e.path = path;
        e.name = std::move(name);
        run->index.emplace(e.name, run->count++);
    }
    g_counts.listed = static_cast<int>(run->count);
    run->room = PictureMemoryRoom();
    g_run = run.release();
    Start(g_run);
}

void DecodeAheadNote(const char* name) {
    if (g_run && name) g_run->asked.emplace_back(name);
}

bool DecodeAheadTake(const char* name, const char* path, const std::vector<uint8_t>& bytes, int64_t room,
                     Picture* out) {
    if (!g_run || !name || !path || !out) return false;
    const auto found = g_run->index.find(name);
    if (found == g_run->index.end()) return false;
    Entry& e = g_run->entries[found->second];
    int claim = kUnclaimed;
    if (e.claim.compare_exchange_strong(claim, kGame) || claim == kGame) return false;
    // The worker has come this far: it is done, or finishing its last file.
    Join(g_run);
    e.claim.store(kGame, std::memory_order_relaxed);
    if (!e.decoded) return false;
    // The same bytes give the same picture. The room only decides whether a
    // decoder refuses a picture of its size, so with a room no larger than
    // the worker's every decoder the worker saw fail fails here too, and the
    // one that succeeded succeeds here too when its picture fits.
    const bool same =
        e.path == path && e.size == bytes.size() && std::memcmp(e.bytes, bytes.data(), e.size) == 0;
    const bool fits = room <= g_run->room && PictureKeptBytes(e.picture.width, e.picture.height) <= room;
    if (same && fits) {
        *out = std::move(e.picture);
        ++g_counts.taken;
    }
    e.decoded = false;
    e.picture.clear();
    return same && fits;
}

void DecodeAheadEnd() {
    Run* run = g_run;
    if (!run) return;
    Join(run);
    g_counts.decoded = run->decoded;
    // The order is written only when it changed, through a whole-file
    // replace, so a start that is killed leaves the old order whole.
    const std::string text = ImageOrderText(run->asked);
    const bool same =
        text.size() == run->keptBytes.size() && std::equal(text.begin(), text.end(), run->keptBytes.begin());
    if (!same) g_counts.written = ReplaceFileContent(run->orderPath.c_str(), text.data(), text.size()) > 0;
    Drop();
}

} // namespace corvella
