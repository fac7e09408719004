// The name rule for every file name a game gives.
#include "game_files.h"

namespace corvella {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

} // namespace

bool FileNameStaysInside(const char* name) {
    if (!name || name[0] == '\0' || IsSeparator(name[0])) return false;
    // A drive letter ("C:") makes a name absolute on the desktop it came from.
    bool letter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
    if (letter && name[1] == ':') return false;
    const char* part = name;
    for (const char* p = name;; ++p) {
        if (*p == '\0' || IsSeparator(*p)) {
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
            if (*p == '\0') return true;
            part = p + 1;
        }
    }
}

} // namespace corvella
