// The winmm audio device: the default wave output at 44100 Hz, 16-bit
// stereo, fed by a thread of ours that keeps a few blocks queued and fills
// each block the output has finished with from the runtime's mixer. The
// output signals an event for every finished block, so the thread sleeps
// until there is work.
#include "../platform.h"

#include <windows.h>

#include <mmsystem.h>

#include <atomic>
#include <cstdio>

namespace corvella {
namespace {

// Four blocks of 1024 frames: about 93 ms of sound queued, enough to ride
// out a busy moment of the system while a change of sound is heard soon.
constexpr int kBlocks = 4;
constexpr int kBlockFrames = 1024;
constexpr DWORD kBlockMs = kBlockFrames * 1000 / 44100;

// The thread holds this around every render; lock and unlock keep it out.
// It is made when the program starts, so lock works whenever it is called.
struct RenderLock {
    CRITICAL_SECTION section;
    RenderLock() { InitializeCriticalSection(&section); }
    RenderLock(const RenderLock&) = delete;
    RenderLock& operator=(const RenderLock&) = delete;
};
RenderLock g_lock;

struct Device {
    HWAVEOUT wave = nullptr;
    HANDLE blockDone = nullptr; // set by the output when it finishes a block
    HANDLE stop = nullptr;      // set by close to end the thread
    HANDLE thread = nullptr;
    WAVEHDR headers[kBlocks] = {};
    bool prepared[kBlocks] = {};
    bool written[kBlocks] = {};  // handed to the output at least once
    bool rendered[kBlocks] = {}; // holds sound not yet handed to the output
    int next = 0;                // the block the output finishes next
    void (*render)(int16_t* out, int frames) = nullptr;
};

Device g_device;
int16_t g_samples[kBlocks][kBlockFrames * 2];
// False once the output has been found gone; read by the runtime's thread.
std::atomic<bool> g_alive{false};

// The reasons open gives, which must outlive the call.
char g_why[256];

const char* Reason(const char* what, MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = L"";
    char utf8[MAXERRORLENGTH * 3] = "";
    if (waveOutGetErrorTextW(result, text, MAXERRORLENGTH) == MMSYSERR_NOERROR)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (utf8[0])
        std::snprintf(g_why, sizeof g_why, "%s: %s", what, utf8);
    else
        std::snprintf(g_why, sizeof g_why, "%s: error %u", what, static_cast<unsigned>(result));
    return g_why;
}

// The results that mean the output is no longer there (unplugged, its
// driver gone), as against a passing refusal.
bool DeviceGone(MMRESULT result) {
    return result == MMSYSERR_NODRIVER || result == MMSYSERR_BADDEVICEID || result == MMSYSERR_INVALHANDLE;
}

// Fills every block the output has finished with, in the order it plays
// them, and queues it again. True when the output refused a block for a
// passing reason, which is then tried again a block's time later: the
// output signals only for the blocks it has.
bool RefillBlocks() {
    for (int n = 0; n < kBlocks && g_alive.load(std::memory_order_relaxed); ++n) {
        const int i = g_device.next;
        WAVEHDR& header = g_device.headers[i];
        if (g_device.written[i] && !(header.dwFlags & WHDR_DONE)) return false;
        // A block that was refused keeps its sound for the next try, so
        // nothing the mixer wrote is skipped.
        if (!g_device.rendered[i]) {
            EnterCriticalSection(&g_lock.section);
            g_device.render(g_samples[i], kBlockFrames);
            LeaveCriticalSection(&g_lock.section);
            g_device.rendered[i] = true;
        }
        header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        const MMRESULT result = waveOutWrite(g_device.wave, &header, sizeof header);
        if (result != MMSYSERR_NOERROR) {
            header.dwFlags |= WHDR_DONE;
            if (!DeviceGone(result)) return true;
            g_alive.store(false, std::memory_order_release);
            return false;
        }
        g_device.rendered[i] = false;
        g_device.written[i] = true;
        g_device.next = (i + 1) % kBlocks;
    }
    return false;
}

DWORD WINAPI AudioThread(void*) {
    // The output must not wait behind the game's frames on a busy machine.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    const HANDLE waits[2] = {g_device.stop, g_device.blockDone};
    for (;;) {
        const DWORD timeout = RefillBlocks() ? kBlockMs : INFINITE;
        // A gone output signals nothing more: only the stop is waited for.
        const DWORD count = g_alive.load(std::memory_order_acquire) ? 2 : 1;
        const DWORD woke = WaitForMultipleObjects(count, waits, FALSE, timeout);
        if (woke == WAIT_OBJECT_0 + 1 || woke == WAIT_TIMEOUT) continue;
        // The stop, or a wait that failed: then the output is fed no more,
        // and the runtime is told so.
        if (woke != WAIT_OBJECT_0) g_alive.store(false, std::memory_order_release);
        break;
    }
    return 0;
}

void Close() {
    Device& d = g_device;
    if (d.thread) {
        SetEvent(d.stop);
        WaitForSingleObject(d.thread, INFINITE);
        CloseHandle(d.thread);
        d.thread = nullptr;
    }
    if (d.wave) {
        // Reset hands every queued block back, so each can be unprepared.
        waveOutReset(d.wave);
        for (int i = 0; i < kBlocks; ++i)
            if (d.prepared[i]) waveOutUnprepareHeader(d.wave, &d.headers[i], sizeof d.headers[i]);
        waveOutClose(d.wave);
        d.wave = nullptr;
    }
    if (d.blockDone) CloseHandle(d.blockDone);
    if (d.stop) CloseHandle(d.stop);
    d = Device{};
    g_alive.store(false, std::memory_order_release);
}

bool Open(void (*render)(int16_t* out, int frames), const char** why) {
    static const char* ignored = nullptr;
    if (!why) why = &ignored;
    Close();
    if (!render) {
        *why = "nothing to play";
        return false;
    }
    if (waveOutGetNumDevs() == 0) {
        *why = "the system has no wave output device";
        return false;
    }
    Device& d = g_device;
    d.render = render;
    d.blockDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    d.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!d.blockDone || !d.stop) {
        *why = "the audio thread's events could not be made";
        Close();
        return false;
    }

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100 * 4;
    MMRESULT result = waveOutOpen(&d.wave, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(d.blockDone), 0,
                                  CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        d.wave = nullptr;
        *why = Reason("the wave output would not open", result);
        Close();
        return false;
    }
    for (int i = 0; i < kBlocks; ++i) {
        WAVEHDR& header = d.headers[i];
        header.lpData = reinterpret_cast<LPSTR>(g_samples[i]);
        header.dwBufferLength = sizeof g_samples[i];
        result = waveOutPrepareHeader(d.wave, &header, sizeof header);
        if (result != MMSYSERR_NOERROR) {
            *why = Reason("the wave output would not take a block", result);
            Close();
            return false;
        }
        d.prepared[i] = true;
    }

    // The thread fills and queues the first blocks itself, so render is
    // only ever called on it.
    g_alive.store(true, std::memory_order_release);
    d.thread = CreateThread(nullptr, 0, AudioThread, nullptr, 0, nullptr);
    if (!d.thread) {
        *why = "the audio thread could not be started";
        Close();
        return false;
    }
    return true;
}

void Lock() { EnterCriticalSection(&g_lock.section); }
void Unlock() { LeaveCriticalSection(&g_lock.section); }
bool Alive() { return g_alive.load(std::memory_order_acquire); }

} // namespace

extern const AudioDevice kWinmmAudio;
const AudioDevice kWinmmAudio = {
    .open = Open,
    .lock = Lock,
    .unlock = Unlock,
    .alive = Alive,
    .close = Close,
};

} // namespace corvella
