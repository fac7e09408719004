// The program's command line in UTF-8.
#include "arguments.h"

#include "platform.h"

namespace corvella {

ProgramArguments::ProgramArguments(int entryArgc, char** entryArgv) : argc(entryArgc), argv(entryArgv) {
    const SystemServices* system = System();
    if (!system->program_arguments) return;
    if (!system->program_arguments(&words_)) {
        valid = false;
        // The code below still runs, giving argc 0 and an argv holding just the null.
        words_.clear();
    }
    // Pointers are taken only once words_ is complete, since growing it could move the strings and
    // leave argv dangling.
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
    argc = static_cast<int>(words_.size());
    argv = pointers_.data();
}

} // namespace corvella
