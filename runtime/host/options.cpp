/*
 * Turns argv into a CommandLine and builds the usage text. ParseOptions walks the arguments once
 * from left to right, writing straight into the caller's CommandLine, and stops at the first help,
 * version or bad argument; the one rule that joins two options waits until the walk is over. The
 * platform layer supplies the backend names for the usage text and decides whether a given name
 * exists. Nothing here prints or exits: the outcome goes back as an OptionsResult, with any
 * message in error.
 */
#include "options.h"

#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace corvella {

std::string UsageText(const char* program) {
    std::string name = program ? program : "game";
    // The program's own name, without its folder (Windows gives the whole
    // path, with either separator).
    size_t slash = name.find_last_of("/\\");
    // With no separator the name stays whole. "bin/pong" has its last one at index 3, so the text
    // from index 4 on, "pong", is kept.
    if (slash != std::string::npos) name = name.substr(slash + 1);
    return "usage: " + name +
           " [options]\n"
           "  --headless                 run without a window, on a virtual clock\n"
           "  --backend NAME             the window backend: " +
           WindowBackendNames() +
           " (the first by default)\n"
           "  --frames N                 end after N frames (no AppShutdown)\n"
           "  --script FILE              play the input script FILE\n"
           "  --record FILE              write what the user does in the window as a script\n"
           "  --screenshot FILE          write the window's picture as PNG when the run ends\n"
           "  --profile phone|tablet     device profile (phone by default)\n"
           "  --update-expected          a script's expect lines write their pictures\n"
           "  --log FILE                 also write every diagnostic line to FILE\n"
           "  --quiet                    no diagnostics on standard error\n"
           "  --help                     show this text\n"
           "  --version                  show the runtime's version\n"
           "\n"
           "Keys in the window for the game's developer (the game never sees them):\n"
           "  F1    touch regions and views over the screen (again: hide)\n"
           "  F2    pause: no frames, timers or sound; input is held until F2 resumes\n"
           "  F3    while paused, run exactly one frame\n"
           "  F4    the game's pace: 1x, 2x, 4x, 1/4x, 1/2x in turn (Shift+F4: back)\n"
           "  F5    frame budget graph with counters (again: hide)\n"
           "  F12   screenshot to Screenshots/NAME-YYYYMMDD-HHMMSS.png beside the program\n";
}

// Fields set before an early return stay set in out, so out is a complete command line only when
// the result is Run. A repeated option overwrites the earlier one: "--profile tablet --profile
// phone" ends as phone.
OptionsResult ParseOptions(int argc, char** argv, CommandLine* out, std::string* error) {
    // Takes i by reference, so that using up the value also moves the main loop past it. An empty
    // argument counts as a missing value; anything else is taken as it stands, even when it starts
    // with dashes.
    auto value = [&](int& i, const char* option, std::string* into) {
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            *error = std::string(option) + " needs a value";
            return false;
        }
        *into = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        std::string v;
        // Returns at once, so mistakes further right are never looked at, while one further left
        // has already ended the parse.
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) return OptionsResult::Help;
        if (!std::strcmp(a, "--version")) return OptionsResult::Version;
        if (!std::strcmp(a, "--headless")) {
            out->run.headless = true;
        } else if (!std::strcmp(a, "--update-expected")) {
            out->run.updateExpected = true;
        } else if (!std::strcmp(a, "--quiet")) {
            out->quiet = true;
        } else if (!std::strcmp(a, "--frames")) {
            if (!value(i, a, &v)) return OptionsResult::Error;
            // strtol sets errno on overflow but never clears it, so a value left by an earlier
            // call would look like a failure here.
            errno = 0;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // end stands at the first character not read: "12x" leaves it at the x and is refused.
            // The INT_MAX test matters where long is wider than int, and keeps the cast below
            // exact.
            if (*end != '\0' || errno != 0 || n < 1 || n > INT_MAX) {
                *error = "--frames takes a whole number of frames from 1 up, not \"" + v + "\"";
                return OptionsResult::Error;
            }
            out->run.frames = static_cast<int>(n);
        } else if (!std::strcmp(a, "--script")) {
            if (!value(i, a, &out->run.scriptPath)) return OptionsResult::Error;
        } else if (!std::strcmp(a, "--record")) {
            if (!value(i, a, &out->run.recordPath)) return OptionsResult::Error;
        } else if (!std::strcmp(a, "--screenshot")) {
            if (!value(i, a, &out->run.screenshotPath)) return OptionsResult::Error;
        } else if (!std::strcmp(a, "--log")) {
            if (!value(i, a, &out->logPath)) return OptionsResult::Error;
        } else if (!std::strcmp(a, "--backend")) {
            if (!value(i, a, &v)) return OptionsResult::Error;
            if (!FindWindowBackend(v.c_str())) {
                *error = "--backend takes " + WindowBackendNames() + ", not \"" + v + "\"";
                return OptionsResult::Error;
            }
            // "headless" becomes the flag rather than a backend name, so the --record check after
            // the loop treats "--backend headless" just like --headless.
            if (v == "headless")
                out->run.headless = true;
            else
                out->run.backend = v;
        } else if (!std::strcmp(a, "--profile")) {
            if (!value(i, a, &v)) return OptionsResult::Error;
            if (v == "phone")
                out->run.tablet = false;
            else if (v == "tablet")
                out->run.tablet = true;
            else {
                *error = "--profile takes phone or tablet, not \"" + v + "\"";
                return OptionsResult::Error;
            }
        } else {
            *error = std::string("unknown option \"") + a + "\"";
            return OptionsResult::Error;
        }
    }
    // Checked only after the loop, because the two options may come in either order.
    if (!out->run.recordPath.empty() && out->run.headless) {
        *error = "--record needs a window; it cannot be used with --headless";
        return OptionsResult::Error;
    }
    return OptionsResult::Run;
}

} // namespace corvella
