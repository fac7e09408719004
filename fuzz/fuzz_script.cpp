// Fuzzes the input-script parser: any text, as a script file would give it.
// A script that parses must come out in frame order with sane fields; one
// that does not must say which line is wrong.
#include "host/scripts/script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzzer is the game: the runtime's entry points are never called.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvella;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(text, "fuzz", &events, &error)) {
        if (error.rfind("fuzz:", 0) != 0) __builtin_trap();
        return 0;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& e = events[i];
        if (e.frame < 0 || e.line < 1 || (i > 0 && events[i - 1].frame > e.frame)) __builtin_trap();
        if (e.verb == ScriptVerb::Char && (e.code < 0 || e.code > 255)) __builtin_trap();
        if (e.verb == ScriptVerb::Shift && e.code != 0 && e.code != 1) __builtin_trap();
        if (e.verb == ScriptVerb::Shot && e.file.empty()) __builtin_trap();
    }
    return 0;
}
