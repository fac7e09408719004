// Face names: "Arial Bold" becomes the family "Arial" at bold weight, and the
// platform's font configuration picks the installed file (a metric-compatible
// face where one is installed, the sans face otherwise).
#include "face_lookup.h"

#include "platform/platform.h"

#include <cctype>
#include <cstring>
#include <map>

namespace corvella {
namespace {

// The answers already found, by face name. Kept for the whole process: the
// installed fonts do not change while a game runs.
std::map<std::string, FaceFile>& Cache() {
    static std::map<std::string, FaceFile> cache;
    return cache;
}

// Removes a trailing " word" (any case) from the name; true when it was there.
bool TakeTrailingWord(std::string& name, const char* word) {
    size_t n = std::strlen(word);
    if (name.size() < n + 1) return false;
    size_t at = name.size() - n;
    if (name[at - 1] != ' ') return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[at + i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    name.resize(at - 1);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return true;
}

FaceFile Match(const std::string& family, bool bold, bool italic) {
    FaceFile face;
    if (!System()->find_font(family.c_str(), bold, italic, &face)) face = FaceFile{};
    return face;
}

} // namespace

const FaceFile& FaceLookupSans() {
    static const FaceFile sans = Match("sans-serif", false, false);
    return sans;
}

const FaceFile& FaceLookup(const char* faceName) {
    std::string key = faceName ? faceName : "";
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;

    // Weight and slant are carried by the face name's last words.
    std::string family = key;
    bool italic = TakeTrailingWord(family, "Italic");
    bool bold = TakeTrailingWord(family, "Bold");
    FaceFile face = Match(family, bold, italic);
    if (!face.Found()) face = FaceLookupSans();
    return Cache().emplace(key, face).first->second;
}

} // namespace corvella
