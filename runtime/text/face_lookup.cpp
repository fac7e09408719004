// Face names through fontconfig: "Arial Bold" becomes the family "Arial" at
// bold weight, and the configuration's aliases pick the installed file (a
// metric-compatible face where one is installed, the sans face otherwise).
#include "face_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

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
    if (name[at - 1] != ' ' || strcasecmp(name.c_str() + at, word) != 0) return false;
    name.resize(at - 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return true;
}

std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// Loads the font configuration once. It is released when the program ends,
// so that its memory is not reported as lost.
bool ConfigurationLoaded() {
    static const bool loaded = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    return loaded;
}

FaceFile Match(const std::string& family, bool bold, bool italic) {
    FaceFile face;
    if (!ConfigurationLoaded()) return face;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return face;
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return face;

    face.path = StringOf(match, FC_FILE);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    face.family = StringOf(match, FC_FAMILY);
    face.style = StringOf(match, FC_STYLE);
    // When the installed family has no bold or italic file, the configuration
    // asks for the regular outlines to be thickened or slanted instead.
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) face.embolden = embolden == FcTrue;
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) face.oblique = matrix->xy != 0;
    FcPatternDestroy(match);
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
    if (face.path.empty()) face = FaceLookupSans();
    return Cache().emplace(key, face).first->second;
}

} // namespace corvella
