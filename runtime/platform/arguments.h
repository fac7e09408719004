// The program's command line as the runtime reads it: UTF-8, like every
// other name it takes, whatever form the system hands it to the C entry in.
#pragma once

#include <string>
#include <vector>

namespace corvella {

struct ProgramArguments {
    int argc = 0;
    char** argv = nullptr; // argc entries and a null, as the C entry's
    bool valid = true;     // false: an argument is no valid text (argc is then 0)

    // The system's own arguments where it keeps them apart (platform.h's
    // program_arguments); otherwise the C entry's, as they are.
    ProgramArguments(int entryArgc, char** entryArgv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

} // namespace corvella
