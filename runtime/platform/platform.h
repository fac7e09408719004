// What the runtime needs of a platform, as two tables of operations: a window
// backend (window, events, clock, message box, display mode, with an audio
// device) and the operating system's services (files, folders, fonts, the
// desktop's handler, sockets, the calendar). Portable code reaches the
// platform only through them; backends never touch the runtime's tables,
// they only answer these calls and hand events to the host. A backend is
// found by name in the registry (platform/registry.cpp), so nothing here
// names one.
#pragma once

#include "corvella.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
    Expect,     // scripts: compare the window's picture with the PNG named in text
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

// The audio output a window backend offers: 44100 Hz, 16-bit stereo frames,
// asked for by the device's own thread. The mixing is ours
// (platform/audio_engine.h); the device only plays what render writes.
struct AudioDevice {
    // Opens the device and starts its thread, which calls render for every
    // block. False with a short reason when there is no device.
    bool (*open)(void (*render)(int16_t* out, int frames), const char** why);
    // Keep the device's thread out for a moment (never held long).
    void (*lock)();
    void (*unlock)();
    // False once the device has stopped working (unplugged, lost).
    bool (*alive)();
    // Stops the thread (waiting for it) and closes the device.
    void (*close)();
};

// What a window backend supplies: a window, its events, a clock, a message
// box and the display mode. Everything else comes from the system services.
struct WindowBackend {
    const char* name;

    // Window. create_window returns false and fills error (a short text) when
    // no window can be made, for example because there is no display.
    bool (*create_window)(int width, int height, const char* title, const char** error);
    void (*set_outline)(const PlatformRect* rects, int count);
    // Shows a 32-bit top-down picture of the area's size at the area in the
    // window: rows of stride bytes, pixels at its top-left pixel, each
    // pixel blue, green, red and a spare byte that is 0 (the layout of a
    // little-endian XRGB8888 surface or a 32-bit DIB), so rows can be copied
    // as they are. The host shows the device picture after a paint and the
    // screen buffer itself after a frame.
    void (*present)(const uint8_t* pixels, int stride, PlatformRect area);
    void (*begin_window_drag)();
    bool (*is_shift_held)();
    void (*close_window)();
    // Tells the user something and waits for OK. The desktop's backends
    // wait inside the call; a backend whose caller owns the loop may return
    // at once and hold the host's steps (return a wait, run no frame) until
    // the user has answered, which the program cannot tell apart.
    void (*message_box)(const char* caption, const char* text);

    // Events: moves every event waiting on the platform to push, without blocking.
    void (*pump_events)(PlatformPushFn push);
    // Asks for a Quit event with this exit code at the next pump, as a
    // program posts itself the quit message.
    void (*post_quit)(int code);
    // Waits until an event may be waiting, or at most timeout milliseconds.
    // Only the desktop's loop calls it, between the host's steps; a backend
    // whose caller owns the loop (a browser) never needs to block here.
    void (*wait_events)(uint32_t timeout);

    // Clock: a wrapping 32-bit millisecond clock.
    uint32_t (*ticks_ms)();

    // Switches the display to width x height for the rest of the program.
    // False when the display refuses the mode; a display whose settings
    // cannot be read is reported to the user by the backend, which then
    // leaves the mode alone and returns true.
    bool (*set_display_mode)(int width, int height);
    // Asks the desktop to open a URL or file with its default handler,
    // without waiting for it; false when it could not even be asked. A
    // backend on a desktop gives PlatformOpenWithDesktop, the system's handler.
    bool (*open_url)(const char* url);

    // The network's pace: how long, in real milliseconds, the loop's wait
    // between steps first watches a request in flight. A window's wait is
    // real time anyway (0); a virtual clock, which runs frames at once, asks
    // for real time while a request is in flight, so an answer arrives after
    // as many frames as in a window. The step's own look never waits.
    int net_wait_ms;

    // The audio output; null when the backend has none, and then sound runs
    // on the silent device in step with ticks_ms.
    const AudioDevice* audio;
};

// Why a whole-file read refused a path, for messages that must say it.
enum class FileRefusal { None, Missing, NotRegular, TooLarge, ReadError };

// Whether a folder is there, and whether this user may create files in it;
// NotFolder when something else (a file, a pipe) has its name.
enum class FolderAccess { Missing, ReadOnly, Writable, NotFolder };

// Fonts: the installed font file that the system's configuration gives for a
// family at a weight and slant (an empty family asks for the default face).
// A system that hands over a font's bytes rather than its file's name gives
// them in data, shared, so that they stay alive as long as any face made from
// them.
struct PlatformFontFile {
    std::string path; // font file; empty when nothing could be found, or the bytes are in data
    std::shared_ptr<const std::vector<uint8_t>> data; // the font file's bytes, when there is no path
    int index = 0;                                    // face within the file
    std::string family;                               // what the configuration matched, for reports
    std::string style;
    bool embolden = false; // the file lacks the bold weight: thicken the outlines
    bool oblique = false;  // the file lacks the slant: slant the outlines

    bool Found() const { return !path.empty() || (data && !data->empty()); }
};

// What the operating system supplies, the same under every window backend:
// files, folders, fonts, the desktop's handler, sockets and the calendar.
// Every name is UTF-8; each system converts to its own form in one place.
struct SystemServices {
    // --- Standard streams. A windowed program started from a console has
    // no standard output or error of its own; this gives it that console's
    // for the streams it lacks (its usage, version and diagnostics then show
    // there). Called first by the program entry; nothing where a program
    // always has the streams it was started with.
    void (*attach_console)();
    // The program's arguments (its name first) in UTF-8, read from where the
    // system keeps them: on Windows the wide command line, since the C entry
    // gets them in the ANSI code page, which cannot name every file. False
    // when an argument is no valid text. Null where the C entry's arguments
    // are already the system's own bytes (POSIX).
    bool (*program_arguments)(std::vector<std::string>* out);

    // --- Files (platform/files.h has the runtime's wrappers and their rules).
    // Opens any file the user named (log, recording, screenshot), as fopen.
    std::FILE* (*open_file)(const char* path, const char* mode);
    // Opens only a regular file, never blocking on a named pipe; a "w" mode
    // empties it only after it has been found to be a regular file.
    std::FILE* (*open_regular_file)(const char* path, const char* mode);
    // The size of an open file, and a move to a byte offset from its start,
    // both over the whole 64-bit range; -1 and false on failure.
    int64_t (*file_size)(std::FILE* file);
    bool (*seek_file)(std::FILE* file, uint64_t offset);
    // Reads a whole regular file of at most maxSize bytes.
    FileRefusal (*read_regular_file)(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);
    // Replaces a file's content as one step; bytes written, 0 when the new
    // file cannot be made, -1 on a write error.
    int (*replace_file)(const char* path, const void* bytes, size_t size);
    // Removes, from folder and its sub-folders, the new files of saves whose
    // program was killed while saving (named as replace_file names them).
    void (*remove_abandoned_saves)(const char* folder);
    // Makes a write past the process's file-size limit fail with an error
    // rather than end the program.
    void (*survive_file_size_limit)();
    // Opens the log for writing from its start, never waiting: a regular
    // file or a character device; *wrongKind when the path is anything else.
    std::FILE* (*open_log_file)(const char* path, bool* wrongKind);
    // Deletes a regular file or a link, never a folder.
    bool (*delete_file)(const char* path);
    // Creates one folder; false when it cannot (for example, it exists).
    bool (*make_folder)(const char* path);
    // Whether a folder exists and takes new files (it may be another user's,
    // or lie on a read-only file system).
    FolderAccess (*folder_access)(const char* path);
    // The user's own folder for programs' data, ending with '/'; empty when
    // the environment names none.
    void (*user_data_folder)(char* out, int size);
    // The program file's full path, or an empty string when it cannot be found.
    void (*program_path)(char* out, int size);

    // --- Fonts.
    bool (*find_font)(const char* family, bool bold, bool italic, PlatformFontFile* out);

    // --- The desktop's handler: starts it with url as its only argument,
    // never through a shell, without waiting; false when it could not be
    // started or url starts with '-'.
    bool (*open_with_desktop)(const char* url);
    // Holds back (true) or lets through again (false) what libraries print on
    // the process's standard error, around calls that are known to chatter.
    void (*hold_stderr)(bool hold);

    // --- Sockets (HTTP requests). The network is started once before the
    // window is made (false when the system's sockets cannot be used) and
    // stopped at the end of the teardown, which closes any socket still open.
    bool (*network_start)();
    void (*network_stop)();
    // Sockets are numbers from 1 that are never
    // handed out twice, so an event for a closed socket cannot reach a newer
    // one. Only the name lookup waits; everything else returns at once.
    // Looks the name up (IPv4), then starts connecting to port on its first
    // address. 0 when the name is not found or no socket can be made. The
    // desktop systems look the name up inside the call (a moment, on a step
    // of the loop); a system that must never wait may return the socket at
    // once and report a failed lookup as its connect event with an error.
    int (*net_connect)(const char* name, int port);
    // Bytes sent, or -1 when the socket cannot send.
    int (*net_send)(int socket, const void* data, int size);
    // Bytes received; 0 at the end of the stream; -1 when nothing is waiting
    // or on an error. A receive asks for the next read event.
    int (*net_receive)(int socket, void* data, int size);
    void (*net_close)(int socket);
    // Turns readiness into events, as a window would post them: one connect
    // event per socket, one read event per receive, one close event. When a
    // socket waits for the network and no event is due, waits up to waitMs.
    // Called by the main loop only; never from another thread.
    void (*net_poll)(PlatformPushFn push, int waitMs);

    // --- Calendar.
    void (*local_time)(PlatformLocalTime* out);
};

// The window backends this build has, by name ("headless" is always there).
// Null for a name the build does not have.
const WindowBackend* FindWindowBackend(const char* name);
// The best window backend for a real window: the first of the registry.
const WindowBackend* BestWindowBackend();
// The names of every window backend, best first, separated by ", ".
std::string WindowBackendNames();

// The system's desktop handler (System()->open_with_desktop), as the
// open_url of a backend that runs on a desktop.
bool PlatformOpenWithDesktop(const char* url);

// Clips a presented area to a window of width x height: the area shrinks to
// what lies inside, and pixels moves past what is cut off its top and left
// (bytesPerPixel each). False when nothing is left to show.
bool PlatformClipPresent(PlatformRect* area, const uint8_t** pixels, int stride, int bytesPerPixel, int width,
                         int height);

// The window backend in use; the host selects it before anything else runs.
// Until then (and after PlatformSelect(nullptr)) it is the headless one.
const WindowBackend* Platform();
void PlatformSelect(const WindowBackend* backend);

// The clock the game observes (its elapsed time, and the silent sound device
// that plays in step with it): the backend's own clock unless the host sets
// another, which it does so that the developer can pause or slow the game.
uint32_t PlatformGameTicks();
void PlatformSetGameClock(uint32_t (*clock)()); // null: the backend's ticks_ms

// This operating system's services; tests may put a changed copy in place
// (SystemSelect(nullptr) restores the system's own).
const SystemServices* System();
void SystemSelect(const SystemServices* services);

} // namespace corvella

namespace corvella {

// What the platform layer has to tell the user (a message box shown as a
// line, a URL opened without a desktop) goes to one reporter, which the
// runtime's diagnostic channel installs; until then lines go to standard
// error. The line has no line end.
void PlatformSetReporter(void (*report)(const char* line));
void PlatformReport(const char* format, ...) CORVELLA_PRINTF(1, 2);

} // namespace corvella
