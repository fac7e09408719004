// The headless backend linked alone: its own file and the platform layer's
// reporter, without the system services or any other part of the runtime.
// That it links at all shows the backend makes no call of its own to the
// system (no sockets, no spawning, no files); headless_alone_symbols.sh then
// reads the program's imports to be sure. The checks run without a test
// framework, so nothing but the backend brings in calls of the system.
#include "platform/headless/headless.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace corvella {
extern const WindowBackend kHeadlessBackend;
}

using namespace corvella;

namespace {

int g_failures = 0;

void Expect(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    ++g_failures;
}

std::string g_lines;
void Capture(const char* line) { g_lines += std::string(line) + "\n"; }

PlatformEvent g_event;
int g_events = 0;
void Take(const PlatformEvent& e) {
    g_event = e;
    ++g_events;
}

} // namespace

int main() {
    const WindowBackend& b = kHeadlessBackend;
    PlatformSetReporter(Capture);
    Expect(std::strcmp(b.name, "headless") == 0, "the table is named headless");
    Expect(b.audio == nullptr, "there is no audio device");
    const char* error = nullptr;
    Expect(b.create_window(320, 480, "Corvella", &error), "a window is always made");

    // The clock is virtual: it moves exactly as far as the program waits, or
    // as far as time is said to pass outside its waits.
    HeadlessSetClock(1000);
    HeadlessAdvanceClock(33);
    b.wait_events(7);
    Expect(b.ticks_ms() == 1040, "the clock moved by the time passed and the wait");

    // A posted quit comes back from the next pump with its code, once.
    b.pump_events(Take);
    Expect(g_events == 0, "no event comes by itself");
    b.post_quit(3);
    b.pump_events(Take);
    b.pump_events(Take);
    Expect(g_events == 1 && g_event.type == EventType::Quit && g_event.code == 3,
           "one quit event with code 3");

    // The desktop's services say what they would have done.
    b.message_box("Caption", "text");
    Expect(b.open_url("http://example.invalid/"), "a URL is accepted");
    Expect(b.set_display_mode(800, 600), "the display mode is accepted");
    Expect(g_lines == "message box: Caption: text\n"
                      "open url: http://example.invalid/\n"
                      "display mode: 800 x 600\n",
           "the services report what they would have done");

    PlatformRect rects[2] = {{0, 0, 10, 10}, {5, 5, 20, 20}};
    b.set_outline(rects, 2);
    const PlatformRect* got = nullptr;
    Expect(HeadlessOutline(&got) == 2 && got == rects, "the outline is kept for tests");
    b.close_window();

    if (g_failures == 0) std::printf("headless alone: all checks passed\n");
    return g_failures == 0 ? 0 : 1;
}
