/*
 * Writes window events as script lines to one file, held in g_file from RecorderOpen to
 * RecorderClose. Failed writes are not noticed line by line; the stream's error flag keeps them
 * until RecorderClose reports them.
 */
#include "recorder.h"

#include "platform/files.h"

#include <cstdio>

namespace corvella {
namespace {

std::FILE* g_file = nullptr;
bool g_shift = false; // Shift as last written

} // namespace

bool RecorderOpen(const std::string& path) {
    g_file = OpenUserFile(path.c_str(), "w");
    if (!g_file) return false;
    g_shift = false;
    std::fprintf(g_file, "# input recorded from a window; replay with --headless --script\n");
    return true;
}

void RecorderWrite(const PlatformEvent& e, int32_t frame) {
    if (!g_file) return;
    switch (e.type) {
    case EventType::MouseDown: std::fprintf(g_file, "%d down %d %d\n", frame, e.x, e.y); break;
    case EventType::MouseUp: std::fprintf(g_file, "%d up %d %d\n", frame, e.x, e.y); break;
    case EventType::MouseMove: std::fprintf(g_file, "%d move %d %d\n", frame, e.x, e.y); break;
    case EventType::Char: {
        // Shift is sampled only at characters, and a change is written before the character it
        // affects: "40 shift 1", then "40 char 9".
        bool shift = Platform()->is_shift_held();
        if (shift != g_shift) {
            std::fprintf(g_file, "%d shift %d\n", frame, shift ? 1 : 0);
            g_shift = shift;
        }
        std::fprintf(g_file, "%d char %d\n", frame, e.code);
        break;
    }
    case EventType::Command: std::fprintf(g_file, "%d command %d\n", frame, e.code); break;
    default: break;
    }
}

bool RecorderClose(int32_t lastFrame) {
    if (!g_file) return true;
    // The replay ends where the recording ended.
    std::fprintf(g_file, "# ended after frame %d\n", lastFrame);
    bool ok = std::ferror(g_file) == 0;
    // Closing flushes buffered lines, so a full disk may show only here.
    if (std::fclose(g_file) != 0) ok = false;
    g_file = nullptr;
    return ok;
}

} // namespace corvella
