// The font table. A bitmap font loads the pictures F032.png to F126.png of
// its folder through the image store (which reuses pictures already loaded
// under the same name); a native font only records the native font made for it.
#include "bitmap_fonts.h"

#include "corvella.h"

#include <cstring>

namespace corvella {
namespace {

constexpr int kGlyphCodes = 128;

struct FontSlot {
    int nativeFont;              // native font index; 0 for a bitmap font
    int glyphImage[kGlyphCodes]; // image per character code; codes 32 to 126 filled
};

FontSlot g_fonts[kMaxFonts];
int g_count = 1;

} // namespace

bool FontInTable(int font) { return font >= 0 && font < kMaxFonts; }

int FontNativeIndex(int font) { return FontInTable(font) ? g_fonts[font].nativeFont : 0; }

int FontGlyphImage(int font, unsigned char code) {
    if (!FontInTable(font) || code >= kGlyphCodes) return 0;
    return g_fonts[font].glyphImage[code];
}

void BitmapFontsReset() {
    std::memset(g_fonts, 0, sizeof g_fonts);
    g_count = 1;
}

} // namespace corvella

using namespace corvella;

int FontAdd(const char* folder) {
    if (g_count >= kMaxFonts) {
        DebugPrint("FontAdd - Maximum number of fonts exceeded\n");
        return 0;
    }
    FontSlot& f = g_fonts[g_count];
    for (int code = 32; code <= 126; ++code) {
        // The folder followed by "/F048.png" with the code's three digits in it.
        char file[] = "/F048.png";
        file[2] = static_cast<char>('0' + code / 100);
        file[3] = static_cast<char>('0' + code / 10 % 10);
        file[4] = static_cast<char>('0' + code % 10);
        char name[kStrSize];
        StrAppend(name, folder ? folder : "", file);
        f.glyphImage[code] = ImageAdd(name);
    }
    f.nativeFont = 0;
    return g_count++;
}

int FontAdd(const char* face, const char* style, int size, int colour) {
    if (g_count >= kMaxFonts) {
        DebugPrint("FontAdd - Maximum number of fonts exceeded\n");
        return 0;
    }
    int font = g_count++;
    g_fonts[font].nativeFont = FontNativeAdd(face, style, size, colour);
    return font;
}
