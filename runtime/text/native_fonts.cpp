// The native font table. A font is requested by family and style; the face
// table turns the pair into a desktop face name, which the font objects of
// glyph_cache then find among the installed fonts.
#include "native_fonts.h"

#include "core/limits.h"
#include "core/screen.h"
#include "corvella.h"
#include "glyph_cache.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace corvella {
namespace {

// The default font and the measuring font: Arial, regular, 18 pixels high.
constexpr int kDefaultSize = 18;

struct NativeFont {
    int height;          // the negated size: a character height in pixels
    int colour;          // 0xRRGGBB
    char face[kStrSize]; // the face name chosen from the face table
    FontFace* font;      // made once, kept until the program ends
};

NativeFont g_fonts[kMaxNativeFonts];
int g_count = 1;
FontFace* g_measuring = nullptr;

// The families of the face table (lowered) and their desktop face names.
struct FaceRow {
    const char* family;
    const char* face;
};
constexpr FaceRow kFaceTable[] = {
    {"arial", "Arial"},     {"helvetica", "Arial"},       {"courier", "Courier New"},
    {"georgia", "Georgia"}, {"times", "Times New Roman"}, {"trebuchet", "Trebuchet MS"},
    {"verdana", "Verdana"},
};
// The style codes 0 to 3 (regular, bold, italic, bold italic) as face name endings.
constexpr const char* kStyleSuffix[] = {"", " Bold", " Italic", " Bold Italic"};

int StyleCode(const char* lowered) {
    if (std::strcmp(lowered, "bold") == 0) return 1;
    if (std::strcmp(lowered, "italic") == 0) return 2;
    if (std::strcmp(lowered, "bolditalic") == 0) return 3;
    return 0;
}

void Fill(int index, const char* family, const char* style, int size, int colour) {
    NativeFont& f = g_fonts[index];
    f.height = size == INT_MIN ? INT_MAX : -size;
    f.colour = colour;
    FontNativeChooseFace(family, style, f.face);
    f.font = FontFaceCreate(f.face, f.height);
}

} // namespace

void FontNativeChooseFace(const char* family, const char* style, char* face) {
    char lowered[kStrSize];
    StrCopyLower(lowered, style ? style : "");
    int code = StyleCode(lowered);
    // A family that the table does not know keeps the plain "Arial", whatever the style.
    StrCopy(face, "Arial");
    StrCopyLower(lowered, family ? family : "");
    for (const FaceRow& row : kFaceTable) {
        if (std::strcmp(lowered, row.family) == 0) {
            StrAppend(face, row.face, kStyleSuffix[code]);
            break;
        }
    }
}

FontFace* FontNativeGetFont(int index) {
    if (index < 0 || index >= g_count) {
        DebugPrint("FontNativeGetFont - font does not exist\n");
        return nullptr;
    }
    return g_fonts[index].font;
}

FontFace* NativeFontObject(int index) {
    return index >= 0 && index < g_count ? g_fonts[index].font : nullptr;
}

const char* FontNativeFaceName(int index) {
    if (index < 0 || index >= g_count) return "";
    return g_fonts[index].face;
}

void NativeFontsCreateMeasuringFont() { g_measuring = FontFaceCreate("Arial", -kDefaultSize); }

void NativeFontsCreateDefault() { Fill(0, "Arial", "Regular", kDefaultSize, 0); }

FontFace* MeasuringFont() { return g_measuring; }

void NativeFontsReset() {
    std::memset(g_fonts, 0, sizeof g_fonts);
    g_count = 1;
    g_measuring = nullptr;
    FontFacesRelease();
}

} // namespace corvella

using namespace corvella;

void StrCopyLower(char* dest, const char* src) {
    if (!dest) {
        DebugPrint("StrCopyLower - destination is null\n");
        return;
    }
    if (!src) src = "";
    int i = 0;
    for (; i < kStrSize; ++i) {
        dest[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(src[i])));
        if (src[i] == '\0') return;
    }
    dest[kStrSize - 1] = '\0';
    DebugPrint("StrCopyLower - string len greater than 100, chopped: %s\n", dest);
}

int FontNativeAdd(const char* family, const char* style, int size, int colour) {
    if (g_count >= kMaxNativeFonts) {
        DebugPrint("FontNativeAdd - Maximum number of fonts exceeded\n");
        return 0;
    }
    int index = g_count++;
    Fill(index, family, style, size, colour);
    return index;
}

int FontNativeGetColor(int index) {
    if (index < 0 || index >= g_count) {
        DebugPrint("FontNativeGetColor - font does not exist\n");
        return 0;
    }
    return g_fonts[index].colour;
}

int TextWidth(const char* text) {
    // Measured as on the skin buffer with the measuring font selected: with
    // no buffer or no font there is nothing to measure with.
    if (!text || !g_measuring || !SkinBuffer().bits) return 0;
    return FontFaceMeasure(g_measuring, text);
}
