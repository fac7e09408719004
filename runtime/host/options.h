// The command line every Corvella program takes.
#pragma once

#include "host.h"

#include <string>

namespace corvella {

enum class OptionsResult { Run, Help, Version, Error };

struct CommandLine {
    RunOptions run;
    std::string logPath; // --log FILE
    bool quiet = false;  // --quiet
};

// Parses argv. On Error, error holds a one-line message.
OptionsResult ParseOptions(int argc, char** argv, CommandLine* out, std::string* error);

// The usage text for --help and after an error.
std::string UsageText(const char* program);

} // namespace corvella
