// Plays an input script: its events are handed to the loop as waiting
// events before the frame they name, as if the window had delivered them.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvella {

// Forgets any script; nothing is played.
void ScriptPlayerReset();

// Reads and parses a script file; on failure error holds "file:line: problem".
bool ScriptPlayerLoad(const std::string& path, std::string* error);

// Checks that every "expect" line's golden picture is a PNG file that can be
// read; otherwise error holds "file:line: problem" for the first that is not.
bool ScriptPlayerCheckGoldens(const std::string& path, std::string* error);

// Pushes every event due before the given frame. Returns true when it pushed
// any, so that they are handled before the frame runs.
bool ScriptPlayerInject(int32_t frame, PlatformPushFn push);

// True when every event of the script has been handed over (or there is none).
bool ScriptPlayerFinished();

// Whether a script was loaded for this run.
bool ScriptPlayerLoaded();

// The lines that name the "expect" lines after the first `checked` ones, in
// the script's order: those the run ended before ("file:line: ..."), one a
// line without its end; empty when the run reached every one.
std::vector<std::string> ScriptPlayerExpectsNotReached(size_t checked, int32_t lastFrame);

// Shift as the script holds it ("shift 1" / "shift 0").
bool ScriptShiftHeld();
void ScriptSetShift(bool held);

} // namespace corvella
