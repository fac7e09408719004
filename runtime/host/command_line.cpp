// The program entry's work: the command line, the log file, and the run.
#include "host.h"
#include "options.h"

#include "core/diag.h"
#include "platform/arguments.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <cstdio>

#ifndef CORVELLA_VERSION
#define CORVELLA_VERSION "0.0.0"
#endif

namespace corvella {

int HostMainOfProcess(int argc, char** argv) {
    // Names on the command line are UTF-8, as every name the runtime takes.
    ProgramArguments arguments(argc, argv);
    if (arguments.valid) return HostMain(arguments.argc, arguments.argv);
    System()->attach_console();
    DiagInit();
    DiagSay("the command line holds an argument that is not valid Unicode text");
    std::fputs(UsageText(nullptr).c_str(), stderr);
    return kExitUsage;
}

int HostMain(int argc, char** argv) {
    System()->attach_console();
    DiagInit();
    CommandLine cl;
    std::string error;
    switch (ParseOptions(argc, argv, &cl, &error)) {
    case OptionsResult::Help: std::fputs(UsageText(argv[0]).c_str(), stdout); return 0;
    case OptionsResult::Version: std::printf("Corvella %s\n", CORVELLA_VERSION); return 0;
    case OptionsResult::Error:
        DiagSay("%s", error.c_str());
        std::fputs(UsageText(argv[0]).c_str(), stderr);
        return kExitUsage;
    case OptionsResult::Run: break;
    }
    std::FILE* log = nullptr;
    if (!cl.logPath.empty()) {
        // A named pipe without a reader would hold the run before its first
        // frame, so only a regular file or a device such as a terminal is
        // taken, and the open never waits.
        bool wrongKind = false;
        log = OpenLogFile(cl.logPath.c_str(), &wrongKind);
        if (!log) {
            if (wrongKind)
                DiagSay("cannot write the log file %s: not a regular file or a terminal", cl.logPath.c_str());
            else
                DiagSay("cannot write the log file %s", cl.logPath.c_str());
            return kExitUsage;
        }
    }
    DiagSetLogFile(log);
    DiagSetQuiet(cl.quiet);
    // A program started by its user keeps the order of its pictures and
    // decodes them ahead at its next start; tests choose for themselves.
    cl.run.decodeAhead = true;
    int code = HostRun(cl.run);
    bool logFailed = DiagLogFailed();
    DiagSetLogFile(nullptr);
    if (log && std::fclose(log) != 0) logFailed = true;
    if (logFailed && code == 0) code = kExitOutputFailed;
    return code;
}

} // namespace corvella
