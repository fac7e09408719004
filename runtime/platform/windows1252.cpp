/*
 * Converts between Windows-1252 bytes and Unicode code points, and UTF-8 text into Windows-1252
 * codes. One table is indexed by byte in one direction and searched by value in the other; the
 * UTF-8 decoder passes each assembled code point through that search.
 */
#include "windows1252.h"

namespace corvella {
namespace {

// Code points of the bytes 0x80 to 0x9F; the other bytes are Latin-1.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

uint32_t Windows1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToWindows1252(uint32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    // Code points 0x80 to 0x9F get here too: 0x81 finds itself in the table, while 0x80 has no
    // entry and gives -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == codePoint) return 0x80 + i;
    return -1;
}

int Utf8ToWindows1252(const char* text, int* codes, int max) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    while (*p && n < max) {
        uint32_t cp;
        int extra;
        if (*p < 0x80) {
            cp = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else {
            ++p; // a stray continuation byte
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            // The terminating zero fails this test too, so a sequence cut by the end of the text
            // is not read past it.
            if ((*p & 0xC0) != 0x80) {
                ok = false; // a cut sequence: what follows is read afresh
                break;
            }
            // Each step adds six bits: E2 82 AC gives 0x02, 0x82, then 0x20AC, stored as code
            // 0x80.
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        if (!ok) continue;
        int code = UnicodeToWindows1252(cp);
        if (code >= 0) codes[n++] = code;
    }
    return n;
}

} // namespace corvella
