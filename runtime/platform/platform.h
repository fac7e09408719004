// What the runtime needs of a platform: a window, an event source, a clock
// and a few desktop services. Portable code reaches the platform only through
// the table of operations below; backends never touch the runtime's tables,
// they only answer these calls and hand events to the host.
#pragma once

#include <cstdint>

namespace corvella {

struct PlatformRect {
    int left, top, right, bottom; // window pixels, right and bottom excluded
};

enum class EventType : int {
    None = 0,
    Quit,       // the window was closed by the desktop (no AppShutdown)
    MouseDown,  // left button pressed at (x, y) in window pixels
    MouseUp,    // left button released
    MouseMove,  // mouse moved
    Char,       // a character code as a Windows message loop delivers it
    Shift,      // Shift held (code 1) or let go (code 0); scripts use it
    Command,    // command message with id in code
    Net,        // network event: socket in x, event word in code
    Screenshot, // scripts: write a screenshot to the file named in text
};

struct PlatformEvent {
    EventType type = EventType::None;
    int x = 0, y = 0;
    int code = 0;
    const char* text = nullptr; // points into storage owned by the producer
};

struct PlatformLocalTime {
    int year, month, day; // calendar year, month 1..12, day 1..31
    int hour, minute, second;
};

// Receives events that a backend takes from its platform.
using PlatformPushFn = void (*)(const PlatformEvent& event);

struct PlatformBackend {
    const char* name;

    // Window. create_window returns false and fills error (a short text) when
    // no window can be made, for example because there is no display.
    bool (*create_window)(int width, int height, const char* title, const char** error);
    void (*set_outline)(const PlatformRect* rects, int count);
    // Shows width x height pixels of a 24-bit top-down picture (blue, green,
    // red bytes) at the window's top-left corner.
    void (*present)(const uint8_t* bgr, int width, int height, int stride);
    void (*begin_window_drag)();
    bool (*is_shift_held)();
    void (*close_window)();
    void (*message_box)(const char* caption, const char* text);

    // Events: moves every event waiting on the platform to push, without blocking.
    void (*pump_events)(PlatformPushFn push);

    // Time: a wrapping 32-bit millisecond clock and a sleep on the same clock.
    uint32_t (*ticks_ms)();
    void (*sleep_ms)(uint32_t ms);
    void (*local_time)(PlatformLocalTime* out);
    int64_t (*seconds_since_1970)();

    // Shell: asks the desktop to open a URL or file with its default handler,
    // without waiting for it; false when it could not even be asked.
    bool (*open_url)(const char* url);
    // Switches the display to width x height for the rest of the program.
    // False when the display refuses the mode; a display whose settings
    // cannot be read is reported to the user by the backend, which then
    // leaves the mode alone and returns true.
    bool (*set_display_mode)(int width, int height);

    // --- Audio (sound family). The device plays the runtime's own mix
    // (platform/audio_engine.h): channel buffers of 22050 Hz mono samples,
    // each with its own copy, and a stream of 44100 Hz stereo frames played
    // in place. audio_open is false when no device could be opened; every
    // other call then still works, on a silent device that consumes samples
    // in step with the backend's clock.
    bool (*audio_open)();
    void (*audio_close)();
    int (*audio_buffer_create)(const int16_t* samples, int count); // a copy; 0 on failure
    bool (*audio_buffer_play)(int buffer, bool loop);              // from the start
    void (*audio_buffer_stop)(int buffer);
    bool (*audio_buffer_playing)(int buffer);
    bool (*audio_buffer_set_volume)(int buffer, int hundredthsDb); // -10000..0, else refused
    void (*audio_buffer_release)(int buffer);
    bool (*audio_stream_open)();
    bool (*audio_stream_write)(const int16_t* frames, int count, bool loop); // plays until reset
    void (*audio_stream_reset)(); // stops at once; the frames are no longer read
    void (*audio_stream_close)();
};

// The backends. The headless one is always built.
const PlatformBackend* PlatformHeadless();
const PlatformBackend* PlatformSdl();

// The backend in use; the host selects it before anything else runs.
const PlatformBackend* Platform();
void PlatformSelect(const PlatformBackend* backend);

// Headless controls for the runner and for tests: the virtual clock's value,
// and the outline the window was last given.
void HeadlessSetClock(uint32_t ms);
int HeadlessOutline(const PlatformRect** rects);

} // namespace corvella

namespace corvella {

// Files and folders (the same for every backend on one operating system).
// The program file's full path, or an empty string when it cannot be found.
void PlatformProgramPath(char* out, int size);
// Creates one folder; a failure (for example because it exists) is ignored.
void PlatformMakeDir(const char* path);

} // namespace corvella
