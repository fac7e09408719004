// The program's arguments from the wide command line. The C entry's argv is
// in the ANSI code page, where "Übung.txt" loses its letter and "日本.png"
// becomes "??.png"; the wide command line holds every name as typed.
#include "win32.h"

#include <windows.h>

#include <shellapi.h>

namespace corvella {

bool Win32ProgramArguments(std::vector<std::string>* out) {
    out->clear();
    int count = 0;
    // The system's own splitting, the one the C runtime follows for argv.
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return false;
    bool valid = true;
    for (int i = 0; i < count && valid; ++i) {
        std::string word;
        // A lone surrogate has no UTF-8 form, and a name made up for it
        // would be another file's.
        valid = Win32Utf8(words[i], -1, &word);
        out->push_back(std::move(word));
    }
    LocalFree(words);
    if (!valid) out->clear();
    return valid;
}

} // namespace corvella
