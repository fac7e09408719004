// Input scripts: lines of "<frame> <verb> <args>", '#' starts a comment. An
// event is handled as a window message before frame <frame> runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace corvella {

enum class ScriptVerb { Down, Up, Move, Tap, Char, Shift, Command, Shot, Expect, Key };

struct ScriptEvent {
    int frame = 0;
    ScriptVerb verb = ScriptVerb::Down;
    int x = 0, y = 0; // down, up, move: window pixels; tap: screen pixels
    int code = 0;     // char, shift, command; key: the function key's number
    std::string file; // shot, expect
    int line = 0;
};

// Parses a script's text. On a malformed line returns false with an error
// naming the line ("<name>:<line>: <problem>"); events come out in frame order.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>* events,
                 std::string* error);

// The largest script file read; a longer one is refused unread.
constexpr size_t kMaxScriptSize = 16u << 20;

// Reads and parses a script file: a regular file of at most kMaxScriptSize bytes.
bool LoadScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error);

} // namespace corvella
