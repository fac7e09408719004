/*
 * Replays a script as platform events. ScriptPlayerLoad fills the single g_player,
 * ScriptPlayerInject pushes whatever is due by the given frame, and ScriptPlayerFinished tells
 * when nothing is left. EventOf converts one script line and, for a tap, also queues the release
 * that a later ScriptPlayerInject pushes. Golden pictures can be checked once the script is
 * loaded, and expect lines the run did not reach can be listed afterwards.
 */
#include "script_player.h"

#include "core/geometry.h"
#include "core/saturate.h"
#include "screen_check.h"
#include "script.h"

#include <deque>
#include <vector>

namespace corvella {
namespace {

// A tap's release, due before the frame after its press.
struct PendingUp {
    int32_t frame;
    int x, y;
};

struct ScriptPlayer {
    std::vector<ScriptEvent> events; // in frame order
    size_t next = 0;                 // the first event not yet handed over
    std::vector<PendingUp> pendingUps;
    // Events carry bare pointers into these strings. A deque leaves its elements in place when it
    // grows at the end; a vector could move them and leave those pointers dangling.
    std::deque<std::string> shotNames; // keeps shot and expect file names alive while queued
    bool shift = false;
    std::string path; // the script's file, for lines that name its lines
    bool loaded = false;
};

ScriptPlayer g_player;

// Call it once per event: a tap adds to pendingUps, and shot and expect add to shotNames.
PlatformEvent EventOf(const ScriptEvent& s, int32_t frame) {
    PlatformEvent e;
    e.x = s.x;
    e.y = s.y;
    e.code = s.code;
    switch (s.verb) {
    case ScriptVerb::Down: e.type = EventType::MouseDown; break;
    case ScriptVerb::Up: e.type = EventType::MouseUp; break;
    case ScriptVerb::Move: e.type = EventType::MouseMove; break;
    case ScriptVerb::Tap: {
        // A tap is given in screen pixels: press in this frame, release in the next.
        const DeviceGeometry& d = Geometry();
        e.type = EventType::MouseDown;
        // The screen's offset turns screen into window pixels: with the screen at x 20, a tap at 5
        // presses at 25. A script may give any int, so a plain sum could overflow.
        e.x = AddSaturated(s.x, d.screenX);
        e.y = AddSaturated(s.y, d.screenY);
        g_player.pendingUps.push_back({frame + 1, e.x, e.y});
        break;
    }
    case ScriptVerb::Char: e.type = EventType::Char; break;
    case ScriptVerb::Shift: e.type = EventType::Shift; break;
    case ScriptVerb::Command: e.type = EventType::Command; break;
    case ScriptVerb::Key: e.type = EventType::FunctionKey; break;
    case ScriptVerb::Shot:
        e.type = EventType::Screenshot;
        g_player.shotNames.push_back(s.file);
        e.text = g_player.shotNames.back().c_str();
        break;
    case ScriptVerb::Expect:
        e.type = EventType::Expect;
        g_player.shotNames.push_back(s.file);
        e.text = g_player.shotNames.back().c_str();
        break;
    }
    return e;
}

} // namespace

// Frees the names in shotNames, so no event still waiting to be handled may point at them.
void ScriptPlayerReset() { g_player = ScriptPlayer{}; }

bool ScriptPlayerLoad(const std::string& path, std::string* error) {
    ScriptPlayerReset();
    g_player.path = path;
    g_player.loaded = LoadScript(path, &g_player.events, error);
    return g_player.loaded;
}

bool ScriptPlayerLoaded() { return g_player.loaded; }

std::vector<std::string> ScriptPlayerExpectsNotReached(size_t checked, int32_t lastFrame) {
    std::vector<std::string> lines;
    size_t seen = 0;
    for (const ScriptEvent& e : g_player.events) {
        // seen counts expect lines only, because the verb is tested first. With checked at 2, the
        // expects that see 0 and 1 are skipped and the third is reported.
        if (e.verb != ScriptVerb::Expect || seen++ < checked) continue;
        lines.push_back(g_player.path + ":" + std::to_string(e.line) + ": the run ended after frame " +
                        std::to_string(lastFrame) + ", before this expect line of frame " +
                        std::to_string(e.frame) + " could compare " + e.file);
    }
    return lines;
}

bool ScriptPlayerCheckGoldens(const std::string& path, std::string* error) {
    for (const ScriptEvent& e : g_player.events) {
        if (e.verb != ScriptVerb::Expect) continue;
        std::string problem = GoldenProblem(e.file);
        if (!problem.empty()) {
            *error = path + ":" + std::to_string(e.line) + ": " + problem + " (--update-expected writes it)";
            return false;
        }
    }
    return true;
}

bool ScriptPlayerInject(int32_t frame, PlatformPushFn push) {
    bool any = false;
    std::vector<PendingUp>& ups = g_player.pendingUps;
    // Releases go out before this frame's new events, so one tap ends before the next begins.
    // After an erase the next element slides into position i, hence no increment there.
    for (size_t i = 0; i < ups.size();) {
        if (ups[i].frame <= frame) {
            PlatformEvent e;
            e.type = EventType::MouseUp;
            e.x = ups[i].x;
            e.y = ups[i].y;
            push(e);
            ups.erase(ups.begin() + static_cast<long>(i));
            any = true;
        } else {
            ++i;
        }
    }
    // Comparing with <= catches up after skipped frames: a tap of frame 10 injected at frame 12 is
    // released at 13, as EventOf counts from the frame passed in.
    while (g_player.next < g_player.events.size() && g_player.events[g_player.next].frame <= frame) {
        push(EventOf(g_player.events[g_player.next++], frame));
        any = true;
    }
    return any;
}

// A tap in the script's last frame still owes its release, so the script is not over until one
// more call has pushed it.
bool ScriptPlayerFinished() { return g_player.next >= g_player.events.size() && g_player.pendingUps.empty(); }

bool ScriptShiftHeld() { return g_player.shift; }
void ScriptSetShift(bool held) { g_player.shift = held; }

} // namespace corvella
