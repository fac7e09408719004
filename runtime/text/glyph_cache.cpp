// Font objects over FreeType. A face file is read into memory once per
// process and shared by every object made from it; each object renders a
// glyph the first time a character is drawn or measured and keeps the
// coverage, so no file is opened and no glyph is rendered again per frame.
#include "glyph_cache.h"

#include "face_lookup.h"
#include "platform/files.h"
#include "platform/windows1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvella {

namespace {

// Pixel sizes beyond this would only make huge glyphs nobody can see.
constexpr int kMaxEm = 400;
constexpr int kDefaultEm = 16;

uint32_t CodePointOf(unsigned char byte) { return Windows1252ToUnicode(byte); }

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// Face files by path, read once and kept for the process (FreeType reads the
// outlines from this memory for as long as a face uses it).
const std::vector<uint8_t>* FileBytes(const std::string& path) {
    static std::map<std::string, std::vector<uint8_t>> files;
    auto found = files.find(path);
    if (found != files.end()) return found->second.empty() ? nullptr : &found->second;
    // The file is read in one go; the largest installed faces (whole
    // CJK collections) stay well under the cap.
    constexpr size_t kMaxFontFileBytes = size_t{256} << 20;
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(path.c_str(), kMaxFontFileBytes, &bytes)) bytes.clear();
    auto& kept = files[path];
    kept.swap(bytes);
    return kept.empty() ? nullptr : &kept;
}

struct Glyph {
    bool ready = false;
    int left = 0; // from the pen to the coverage's first column
    int top = 0;  // from the baseline up to the coverage's first row
    int width = 0;
    int rows = 0;
    int advance = 0;               // pen step in whole pixels
    std::vector<uint8_t> coverage; // width x rows, 0 none .. 255 full
};

} // namespace

class FontFace {
  public:
    FT_Face face = nullptr;
    std::string path;
    // The bytes FreeType reads the outlines from, when the system handed
    // them over; kept until the face is done with them.
    std::shared_ptr<const std::vector<uint8_t>> data;
    bool embolden = false;
    int em = 0;
    int ascent = 0;
    int descent = 0;
    Glyph glyphs[256];

    ~FontFace() {
        if (face) FT_Done_Face(face);
    }

    const Glyph& GlyphOf(unsigned char byte) {
        Glyph& g = glyphs[byte];
        if (!g.ready) Render(byte, g);
        return g;
    }

  private:
    void Render(unsigned char byte, Glyph& g) {
        g.ready = true;
        FT_UInt index = FT_Get_Char_Index(face, CodePointOf(byte));
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return;
        FT_GlyphSlot slot = face->glyph;
        if (embolden) FT_GlyphSlot_Embolden(slot);
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
        // Grey levels other than 256 are scaled to the full 0..255 range.
        int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
        for (int r = 0; r < g.rows; ++r) {
            const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
            uint8_t* dst = g.coverage.data() + static_cast<size_t>(r) * g.width;
            if (levels == 255) {
                for (int c = 0; c < g.width; ++c)
                    dst[c] = src[c];
            } else {
                for (int c = 0; c < g.width; ++c)
                    dst[c] = static_cast<uint8_t>(src[c] * 255 / levels);
            }
        }
    }
};

namespace {

std::vector<std::unique_ptr<FontFace>>& Objects() {
    static std::vector<std::unique_ptr<FontFace>> objects;
    return objects;
}

// Opens a face from its file, or from the bytes the system handed over;
// null when FreeType cannot read it.
FT_Face OpenFace(const FaceFile& file) {
    if (!file.Found() || !Library()) return nullptr;
    const std::vector<uint8_t>* bytes = file.data ? file.data.get() : FileBytes(file.path);
    if (!bytes || bytes->empty()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), bytes->data(), static_cast<FT_Long>(bytes->size()), file.index,
                           &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

int CeilDiv(long long a, long long b) { return static_cast<int>((a + b - 1) / b); }

} // namespace

FontFace* FontFaceCreate(const char* faceName, int height) {
    const FaceFile* file = &FaceLookup(faceName);
    FT_Face face = OpenFace(*file);
    if (!face) {
        file = &FaceLookupSans();
        face = OpenFace(*file);
    }
    if (!face) return nullptr;

    auto font = std::make_unique<FontFace>();
    font->face = face;
    font->path = file->path;
    font->data = file->data;
    font->embolden = file->embolden;
    if (file->oblique) {
        // The slant that the configuration asks for when no italic file exists.
        FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
    }

    // The desktop's measures of a face: ascent and descent are the face's
    // Windows metrics when it has them, which is what places a text cell.
    long long upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    long long winAscent = face->ascender, winDescent = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            winAscent = os2->usWinAscent;
            winDescent = os2->usWinDescent;
        }
    }
    if (winAscent + winDescent <= 0) {
        winAscent = upem * 4 / 5;
        winDescent = upem / 5;
    }
    int em = kDefaultEm;
    if (height < 0)
        em = height < -kMaxEm ? kMaxEm : -height;
    else if (height > 0)
        em = static_cast<int>((static_cast<long long>(height) * upem + (winAscent + winDescent) / 2) /
                              (winAscent + winDescent));
    if (em < 1) em = 1;
    if (em > kMaxEm) em = kMaxEm;
    font->em = em;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
    font->ascent = CeilDiv(winAscent * em, upem);
    font->descent = CeilDiv(winDescent * em, upem);

    Objects().push_back(std::move(font));
    return Objects().back().get();
}

void FontFacesRelease() { Objects().clear(); }

int FontFaceAscent(const FontFace* font) { return font ? font->ascent : 0; }
int FontFaceDescent(const FontFace* font) { return font ? font->descent : 0; }
int FontFaceEm(const FontFace* font) { return font ? font->em : 0; }

int FontFaceMeasure(FontFace* font, const char* text) {
    if (!font || !text) return 0;
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        width += font->GlyphOf(*p).advance;
    return width;
}

void FontFaceDraw(FontFace* font, const char* text, int x, int y, uint32_t rgb, const TextTarget& target) {
    if (!font || !text || !target.bits || target.width <= 0 || target.height <= 0) return;
    const int red = (rgb >> 16) & 0xff, green = (rgb >> 8) & 0xff, blue = rgb & 0xff;
    const long long baseline = static_cast<long long>(y) + font->ascent;
    long long pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const Glyph& g = font->GlyphOf(*p);
        long long gx = pen + g.left, gy = baseline - g.top;
        pen += g.advance;
        if (g.coverage.empty()) continue;
        // The part of the glyph's box that lies on the target.
        long long x0 = gx < 0 ? 0 : gx, y0 = gy < 0 ? 0 : gy;
        long long x1 = gx + g.width, y1 = gy + g.rows;
        if (x1 > target.width) x1 = target.width;
        if (y1 > target.height) y1 = target.height;
        if (x0 >= x1 || y0 >= y1) continue;
        const int cols = static_cast<int>(x1 - x0);
        for (long long row = y0; row < y1; ++row) {
            const uint8_t* cov = g.coverage.data() + static_cast<size_t>(row - gy) * g.width + (x0 - gx);
            uint8_t* dst =
                target.bits + static_cast<size_t>(row) * target.stride + static_cast<size_t>(x0) * 4;
            for (int c = 0; c < cols; ++c, dst += 4) {
                const int a = cov[c];
                if (a == 0) continue;
                if (a == 255) {
                    dst[0] = static_cast<uint8_t>(blue);
                    dst[1] = static_cast<uint8_t>(green);
                    dst[2] = static_cast<uint8_t>(red);
                    dst[3] = 0;
                    continue;
                }
                // Exact rounding of (colour * a + old * (255 - a)) / 255.
                const int na = 255 - a;
                int t = blue * a + dst[0] * na + 128;
                dst[0] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
                t = green * a + dst[1] * na + 128;
                dst[1] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
                t = red * a + dst[2] * na + 128;
                dst[2] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
            }
        }
    }
}

} // namespace corvella
