// Bounded strings: every short string of the interface lives in a 100-byte
// buffer (99 characters and the terminator). Longer ones are cut and the cut
// is reported, never written past the buffer.
#include "core/limits.h"
#include "corvella.h"

namespace {

using corvella::kStrSize;

// Copies src to dest while the position stays below the limit. Returns the
// position reached: the index of the copied terminator, or kStrSize when the
// limit was reached without meeting it.
int CopyBounded(char* dest, int pos, const char* src) {
    if (!src) src = ""; // a null text is the empty text
    int i = 0;
    while (pos < kStrSize) {
        dest[pos] = src[i];
        if (src[i] == '\0') return pos;
        ++pos;
        ++i;
    }
    return kStrSize;
}

int EndOf(const char* s) {
    int n = 0;
    if (!s) return 0;
    while (n < kStrSize && s[n] != '\0')
        ++n;
    return n;
}
} // namespace

void StrCopy(char* dest, const char* src) {
    if (!dest) {
        DebugPrint("StrCopy - destination is null\n");
        return;
    }
    if (CopyBounded(dest, 0, src) == kStrSize) {
        dest[kStrSize - 1] = '\0';
        DebugPrint("StrCopy - string len greater than 100, chopped: %s\n", dest);
    }
}

int StrLength(const char* s) {
    int n = EndOf(s);
    if (n == kStrSize) DebugPrint("StrLength - string len greater than 100\n");
    return n;
}

static void AppendReporting(char* dest, const char* src, bool alreadyCut) {
    int end = EndOf(dest);
    if (alreadyCut || end == kStrSize || CopyBounded(dest, end, src) == kStrSize) {
        dest[kStrSize - 1] = '\0';
        DebugPrint("StrAppend - string len greater than 100, chopped: %s\n", dest);
    }
}

void StrAppend(char* dest, const char* src) {
    if (!dest) {
        DebugPrint("StrAppend - destination is null\n");
        return;
    }
    AppendReporting(dest, src, false);
}

void StrAppend(char* dest, const char* first, const char* second) {
    // The first string is copied without a message of its own; an overflow in
    // either string is reported once, by the append. A cut first string leaves
    // no room, so the second is not added.
    if (!dest) {
        DebugPrint("StrAppend - destination is null\n");
        return;
    }
    bool cut = CopyBounded(dest, 0, first) == kStrSize;
    if (cut) dest[kStrSize - 1] = '\0';
    AppendReporting(dest, second, cut);
}
