#include "save_names.h"

#include <cstring>

namespace corvella {
namespace {

// A number written as std::to_string writes it: digits only, no leading zero
// unless it is 0 itself, at most max. Returns the character after it, or null.
const char* ParseNumber(const char* p, uint64_t max, uint64_t* value) {
    if (*p < '0' || *p > '9') return nullptr;
    if (*p == '0' && p[1] >= '0' && p[1] <= '9') return nullptr;
    uint64_t n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + static_cast<uint64_t>(*p - '0');
        if (n > max) return nullptr;
    }
    *value = n;
    return p;
}

} // namespace

bool ParseSaveFileName(const char* name, int64_t* pid) {
    const size_t prefix = sizeof kSaveFilePrefix - 1;
    if (!name || std::strncmp(name, kSaveFilePrefix, prefix) != 0) return false;
    uint64_t id = 0, serial = 0;
    const char* p = ParseNumber(name + prefix, INT32_MAX, &id);
    if (!p || *p != '-' || id == 0) return false;
    p = ParseNumber(p + 1, UINT32_MAX, &serial);
    if (!p || *p != '\0') return false;
    *pid = static_cast<int64_t>(id);
    return true;
}

} // namespace corvella
