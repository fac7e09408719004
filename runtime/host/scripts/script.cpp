/*
 * Reads input scripts in two stages: LoadScript fetches a bounded regular file and ParseScript
 * turns its text into events. Each line is cut at '#', split at white space and looked up in
 * kVerbs, whose args word decides how many arguments are wanted and which ScriptEvent fields they
 * fill. The first bad line ends the parse. Events are sorted by frame at the end, so the lines of
 * a script may stand in any order.
 */
#include "script.h"

#include "core/game_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace corvella {
namespace {

bool ParseInt(const std::string& word, int* out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    // Trailing text such as "12x" fails the end test, errno catches what long cannot hold, and the
    // range test catches what int cannot hold where long is wider. On failure *out is left alone.
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

struct VerbInfo {
    const char* name;
    ScriptVerb verb;
    const char* args; // "xy", "code", "file" or "key"
};

// ParseScript wants two arguments for "xy" and one for the other kinds, and treats a kind it does
// not test for as a file name. A new kind therefore needs its own branch there, and its own
// wording in the count message.
const VerbInfo kVerbs[] = {
    {"down", ScriptVerb::Down, "xy"},         {"up", ScriptVerb::Up, "xy"},
    {"move", ScriptVerb::Move, "xy"},         {"tap", ScriptVerb::Tap, "xy"},
    {"char", ScriptVerb::Char, "code"},       {"shift", ScriptVerb::Shift, "code"},
    {"command", ScriptVerb::Command, "code"}, {"shot", ScriptVerb::Shot, "file"},
    {"expect", ScriptVerb::Expect, "file"},   {"key", ScriptVerb::Key, "key"},
};

// A function key's name, F1 to F12 (either case), as its number; 0 otherwise.
int FunctionKeyOf(const std::string& word) {
    int n = 0;
    // The test for a leading zero refuses "F01", which would otherwise parse as 1. "f12" gives 12;
    // "F13" parses but falls outside the range below.
    if (word.size() < 2 || word.size() > 3 || (word[0] != 'F' && word[0] != 'f') || word[1] == '0' ||
        !ParseInt(word.substr(1), &n))
        return 0;
    return n >= 1 && n <= 12 ? n : 0;
}

} // namespace

// Events collect in a local vector and reach the caller only on success, so a failed parse leaves
// *events as it was.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>* events,
                 std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    std::vector<ScriptEvent> out;
    auto fail = [&](const std::string& problem) {
        *error = name + ":" + std::to_string(lineNo) + ": " + problem;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and the whole line is kept. A '#' cuts inside a file name
        // too, and splitting at white space means a file name cannot contain spaces.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        // Blank and comment lines are skipped but already counted, so errors name the line an
        // editor shows.
        if (w.empty()) continue;
        ScriptEvent ev;
        ev.line = lineNo;
        if (!ParseInt(w[0], &ev.frame) || ev.frame < 0)
            return fail("expected a frame number, got \"" + w[0] + "\"");
        if (w.size() < 2) return fail("missing verb after the frame number");
        const VerbInfo* info = nullptr;
        for (const VerbInfo& v : kVerbs)
            if (w[1] == v.name) info = &v;
        if (!info) return fail("unknown verb \"" + w[1] + "\"");
        ev.verb = info->verb;
        std::string args = info->args;
        size_t want = args == "xy" ? 2 : 1;
        // The frame and the verb are the first two words: "10 tap 5 6" has four, leaving two. The
        // subtraction is unsigned and relies on the size check above.
        if (w.size() - 2 != want)
            return fail(std::string("\"") + info->name + "\" takes " +
                        (args == "xy"     ? "x and y"
                         : args == "code" ? "one number"
                         : args == "key"  ? "one function key, F1 to F12"
                                          : "one file name"));
        if (args == "xy") {
            if (!ParseInt(w[2], &ev.x) || !ParseInt(w[3], &ev.y))
                return fail("x and y must be whole numbers");
        } else if (args == "code") {
            if (!ParseInt(w[2], &ev.code)) return fail("\"" + w[2] + "\" is not a whole number");
            if (ev.verb == ScriptVerb::Char && (ev.code < 0 || ev.code > 255))
                return fail("a character code is 0 to 255");
            if (ev.verb == ScriptVerb::Shift && ev.code != 0 && ev.code != 1)
                return fail("shift takes 1 (hold) or 0 (let go)");
        } else if (args == "key") {
            ev.code = FunctionKeyOf(w[2]);
            if (ev.code == 0) return fail("\"" + w[2] + "\" is not a function key, F1 to F12");
        } else {
            ev.file = w[2];
        }
        out.push_back(ev);
    }
    // The sort must be stable: "5 shift 1" followed by "5 char 9" has to keep that order within
    // frame 5. The player also needs frame order, since it stops at the first event that is not
    // yet due.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    *events = std::move(out);
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error) {
    // Only a regular file of bounded size: /dev/zero, a named pipe or a
    // folder given as the script is refused before anything is read.
    std::vector<uint8_t> bytes;
    switch (ReadRegularFileWhy(path.c_str(), kMaxScriptSize, &bytes)) {
    case FileRefusal::None: break;
    case FileRefusal::NotRegular: *error = "the script " + path + " is not a regular file"; return false;
    case FileRefusal::TooLarge:
        *error = "the script " + path + " is larger than " + std::to_string(kMaxScriptSize >> 20) + " MB";
        return false;
    default: *error = "cannot read the script " + path; return false;
    }
    // The path serves as the script's name, so errors read "path:line: problem".
    return ParseScript(std::string(bytes.begin(), bytes.end()), path, events, error);
}

} // namespace corvella
