// Names between the runtime's UTF-8 and the system's UTF-16.
#include "win32.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace corvella {

// The out string is emptied first, so a failed conversion leaves nothing in it. Empty text
// succeeds with an empty result, so a caller that needs a name must test for that too.
bool Win32Wide(const char* utf8, std::wstring* out) {
    out->clear();
    if (!utf8) return false;
    size_t length = std::strlen(utf8);
    // The conversion call returns 0 for a zero length as it does for an error, so empty text is
    // settled before it.
    if (length == 0) return true;
    if (length > static_cast<size_t>(INT_MAX)) return false;
    // Ill-formed bytes are refused rather than turned into replacement
    // characters, which would name a different file.
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(length), nullptr, 0);
    if (n <= 0) return false;
    out->resize(static_cast<size_t>(n));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(length), out->data(), n) !=
        n) {
        out->clear();
        return false;
    }
    return true;
}

bool Win32Utf8(const wchar_t* wide, int length, std::string* out) {
    out->clear();
    if (!wide) return false;
    // A negative length means the text ends with a NUL and is measured here.
    if (length < 0) {
        size_t n = std::wcslen(wide);
        if (n > static_cast<size_t>(INT_MAX)) return false;
        length = static_cast<int>(n);
    }
    if (length == 0) return true;
    // This call only measures: a lone "ü" gives 2 bytes. An unpaired surrogate makes it fail.
    int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    out->resize(static_cast<size_t>(n));
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, out->data(), n, nullptr, nullptr) !=
        n) {
        out->clear();
        return false;
    }
    return true;
}

bool Win32CopyOut(const std::string& text, char* out, int size) {
    if (!out || size <= 0) return false;
    // The size includes the closing NUL: with size 4, "abc" fits, while "abcd" is refused whole
    // and leaves an empty string.
    if (text.size() >= static_cast<size_t>(size)) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

} // namespace corvella
