// Installed fonts through fontconfig: the configuration's aliases pick the
// file behind a family name at a weight and slant.
#include "linux.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace corvella {
namespace {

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

} // namespace

bool LinuxFindFont(const char* family, bool bold, bool italic, PlatformFontFile* out) {
    PlatformFontFile& face = *out;
    face = PlatformFontFile{};
    if (!ConfigurationLoaded()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    if (family && *family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;

    face.path = StringOf(match, FC_FILE);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    face.family = StringOf(match, FC_FAMILY);
    face.style = StringOf(match, FC_STYLE);
    // When the installed family has no bold or italic file, the configuration
    // asks for the regular outlines to be thickened or slanted instead.
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
        face.embolden = embolden == FcTrue;
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix)
        face.oblique = matrix->xy != 0;
    FcPatternDestroy(match);
    return !face.path.empty();
}

} // namespace corvella
