// What the runtime needs of a platform: a window, an event source, a clock
// and a few desktop services. Portable code reaches the platform only through
// the table of operations below; backends never touch the runtime's tables,
// they only answer these calls and hand events to the host.
#pragma once

#include <cstdint>
#include <string>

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
    // A function key, F1..F12 by its number in code: the developer's tools
    // take these, and the game never sees them.
    FunctionKey,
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

// Network events (EventType::Net) carry the socket in x, the error number in
// y (0 for none) and one of these in code.
constexpr int kNetEventConnect = 1; // the connection attempt ended, made or failed
constexpr int kNetEventRead = 2;    // bytes (or the end, or an error) wait to be received
constexpr int kNetEventClose = 3;   // the peer ended the connection or it broke

// Receives events that a backend takes from its platform.
using PlatformPushFn = void (*)(const PlatformEvent& event);

struct PlatformBackend {
    const char* name;

    // Window. create_window returns false and fills error (a short text) when
    // no window can be made, for example because there is no display.
    bool (*create_window)(int width, int height, const char* title, const char** error);
    void (*set_outline)(const PlatformRect* rects, int count);
    // Shows one rectangle of a window-sized 24-bit top-down picture (blue,
    // green, red bytes, rows of stride bytes) at the same place in the window.
    void (*present)(const uint8_t* bgr, int stride, PlatformRect area);
    void (*begin_window_drag)();
    bool (*is_shift_held)();
    void (*close_window)();
    void (*message_box)(const char* caption, const char* text);

    // Events: moves every event waiting on the platform to push, without blocking.
    void (*pump_events)(PlatformPushFn push);
    // Asks for a Quit event with this exit code at the next pump, as a
    // program posts itself the quit message.
    void (*post_quit)(int code);

    // Time: a wrapping 32-bit millisecond clock and a sleep on the same clock.
    uint32_t (*ticks_ms)();
    void (*sleep_ms)(uint32_t ms);
    // Waits until an event may be waiting, or at most timeout milliseconds.
    void (*wait_events)(uint32_t timeout);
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

    // --- Network (HTTP requests). Sockets are numbers from 1 that are never
    // handed out twice, so an event for a closed socket cannot reach a newer
    // one. Only the name lookup waits; everything else returns at once.
    // Looks the name up (IPv4), then starts connecting to port on its first
    // address. 0 when the name is not found or no socket can be made.
    int (*net_connect)(const char* name, int port);
    // Bytes sent, or -1 when the socket cannot send.
    int (*net_send)(int socket, const void* data, int size);
    // Bytes received; 0 at the end of the stream; -1 when nothing is waiting
    // or on an error. A receive asks for the next read event.
    int (*net_receive)(int socket, void* data, int size);
    void (*net_close)(int socket);
    // Turns readiness into events, as a window would post them: one connect
    // event per socket, one read event per receive, one close event. Called
    // by the main loop when no other event waits; never from another thread.
    void (*net_poll)(PlatformPushFn push);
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

// The clock the game observes (its elapsed time, and the silent sound device
// that plays in step with it): the backend's own clock unless the host sets
// another, which it does so that the developer can pause or slow the game.
uint32_t PlatformGameTicks();
void PlatformSetGameClock(uint32_t (*clock)()); // null: the backend's ticks_ms

// Headless controls for the runner and for tests: the virtual clock's value,
// and the outline the window was last given.
void HeadlessSetClock(uint32_t ms);
int HeadlessOutline(const PlatformRect** rects);

} // namespace corvella

namespace corvella {

// What the platform layer has to tell the user (a message box shown as a
// line, a URL opened without a desktop) goes to one reporter, which the
// runtime's diagnostic channel installs; until then lines go to standard
// error. The line has no line end.
void PlatformSetReporter(void (*report)(const char* line));
void PlatformReport(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Files and folders (the same for every backend on one operating system).
// The program file's full path, or an empty string when it cannot be found.
void PlatformProgramPath(char* out, int size);
// Creates one folder; a failure (for example because it exists) is ignored.
void PlatformMakeDir(const char* path);
// The user's own folder for files of the runtime, ending with its separator
// and created if missing (on Linux $XDG_DATA_HOME/Corvella/, by default
// ~/.local/share/Corvella/); an empty string when there is none.
void PlatformUserFolder(char* out, int size);

// Fonts: the installed font file that the system's configuration gives for a
// family at a weight and slant (an empty family asks for the default face).
struct PlatformFontFile {
    std::string path;   // font file; empty when nothing could be found
    int index = 0;      // face within the file
    std::string family; // what the configuration matched, for reports
    std::string style;
    bool embolden = false; // the file lacks the bold weight: thicken the outlines
    bool oblique = false;  // the file lacks the slant: slant the outlines
};
bool PlatformFindFont(const char* family, bool bold, bool italic, PlatformFontFile* out);

} // namespace corvella
