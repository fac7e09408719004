// Installed fonts through GDI: the font mapper picks the face behind a family
// name at a weight and slant, as it would for any program, and GDI hands over
// the font file's bytes (the whole collection when the face lies in one), from
// which FreeType draws, so text looks the same as on every other system.
#include "win32.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace corvella {
namespace {

// The largest font file taken, as on every system: whole CJK collections stay
// well under it.
constexpr DWORD kMaxFontFileBytes = DWORD{256} << 20;

constexpr DWORD Tag(const char (&name)[5]) {
    // GDI takes a table's tag with its first character in the lowest byte.
    return static_cast<DWORD>(static_cast<unsigned char>(name[0])) |
           static_cast<DWORD>(static_cast<unsigned char>(name[1])) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(name[2])) << 16 |
           static_cast<DWORD>(static_cast<unsigned char>(name[3])) << 24;
}

uint32_t Be32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// A font selected into a memory drawing context, released in the reverse order.
class SelectedFont {
  public:
    explicit SelectedFont(const LOGFONTW& wanted) {
        font_ = CreateFontIndirectW(&wanted);
        dc_ = CreateCompatibleDC(nullptr);
        if (font_ && dc_) old_ = SelectObject(dc_, font_);
    }
    ~SelectedFont() {
        if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
        if (dc_) DeleteDC(dc_);
        if (font_) DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

    bool ok() const { return font_ && dc_ && old_ && old_ != HGDI_ERROR; }
    HDC dc() const { return dc_; }

  private:
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// One table of the selected face (the face's own, also within a
// collection); empty when the face has none.
std::vector<uint8_t> TableOf(HDC dc, DWORD tag) {
    DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0 || size > kMaxFontFileBytes) return {};
    std::vector<uint8_t> table(size);
    if (GetFontData(dc, tag, 0, table.data(), size) != size) return {};
    return table;
}

// Within a collection file, the face whose tables are the selected face's:
// GDI does not tell the index, but each face of a collection has its own
// naming table. 0 when no face matches.
int FaceIndexIn(const std::vector<uint8_t>& file, HDC dc) {
    if (file.size() < 12 || Be32(file.data()) != 0x74746366) return 0; // "ttcf"
    const std::vector<uint8_t> name = TableOf(dc, Tag("name"));
    const std::vector<uint8_t> head = TableOf(dc, Tag("head"));
    if (name.empty()) return 0;
    uint32_t faces = Be32(file.data() + 8);
    for (uint32_t i = 0; i < faces && 12 + 4 * static_cast<uint64_t>(i) + 4 <= file.size(); ++i) {
        uint64_t directory = Be32(file.data() + 12 + 4 * i);
        if (directory + 12 > file.size()) continue;
        uint16_t tables = Be16(file.data() + directory + 4);
        bool nameSame = false, headSame = head.empty();
        for (uint16_t t = 0; t < tables; ++t) {
            uint64_t record = directory + 12 + 16 * static_cast<uint64_t>(t);
            if (record + 16 > file.size()) break;
            uint32_t tag = Be32(file.data() + record);
            uint64_t offset = Be32(file.data() + record + 8);
            uint64_t length = Be32(file.data() + record + 12);
            if (offset + length > file.size()) continue;
            auto same = [&](const std::vector<uint8_t>& table) {
                return length == table.size() &&
                       std::memcmp(file.data() + offset, table.data(), table.size()) == 0;
            };
            if (tag == 0x6E616D65) nameSame = same(name); // "name"
            if (tag == 0x68656164) headSame = same(head); // "head"
        }
        if (nameSame && headSame) return static_cast<int>(i);
    }
    return 0;
}

// Whether the face's own file is bold or slanted, as its tables say: the
// weight class and selection flags of its OS/2 table and the style bits of
// its head table. What GDI would simulate does not count.
void OwnStyle(HDC dc, bool* bold, bool* italic) {
    *bold = *italic = false;
    const std::vector<uint8_t> os2 = TableOf(dc, Tag("OS/2"));
    if (os2.size() >= 6 && Be16(os2.data() + 4) >= 600) *bold = true;
    if (os2.size() >= 64) {
        uint16_t selection = Be16(os2.data() + 62);
        if (selection & 0x0020) *bold = true;
        if (selection & 0x0201) *italic = true; // italic, or oblique
    }
    const std::vector<uint8_t> head = TableOf(dc, Tag("head"));
    if (head.size() >= 46) {
        uint16_t macStyle = Be16(head.data() + 44);
        if (macStyle & 1) *bold = true;
        if (macStyle & 2) *italic = true;
    }
}

// The font files already handed over, so that two names the mapper answers
// with the same file share its bytes. Kept for the process, as the faces are.
std::shared_ptr<const std::vector<uint8_t>> Shared(std::vector<uint8_t>&& bytes) {
    static std::vector<std::shared_ptr<const std::vector<uint8_t>>> kept;
    for (const auto& k : kept)
        if (k->size() == bytes.size() && std::memcmp(k->data(), bytes.data(), bytes.size()) == 0) return k;
    kept.push_back(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
    return kept.back();
}

bool SameName(const std::wstring& a, const wchar_t* b) { return _wcsicmp(a.c_str(), b) == 0; }

// The generic families (and no family at all, the default face) name the
// desktop's usual face of each kind; the mapper takes the kind too, so a
// machine without that face gets another of the same kind.
void ChooseFace(std::wstring* name, BYTE* pitchAndFamily) {
    *pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    if (name->empty() || SameName(*name, L"sans-serif") || SameName(*name, L"sans")) {
        *name = L"Arial";
        *pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    } else if (SameName(*name, L"serif")) {
        *name = L"Times New Roman";
        *pitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    } else if (SameName(*name, L"monospace")) {
        *name = L"Courier New";
        *pitchAndFamily = FIXED_PITCH | FF_MODERN;
    }
}

std::string StringAt(const std::vector<uint8_t>& metrics, UINT_PTR offset) {
    // The names follow the metrics in the same block, at offsets from its start.
    if (offset == 0 || offset >= metrics.size()) return {};
    std::wstring text((metrics.size() - offset) / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), metrics.data() + offset, text.size() * sizeof(wchar_t));
    size_t length = text.find(L'\0');
    std::string utf8;
    if (length == std::wstring::npos || !Win32Utf8(text.c_str(), static_cast<int>(length), &utf8)) return {};
    return utf8;
}

} // namespace

bool Win32FindFont(const char* family, bool bold, bool italic, PlatformFontFile* out) {
    PlatformFontFile& face = *out;
    face = PlatformFontFile{};
    std::wstring name;
    if (family && !Win32Wide(family, &name)) return false;
    LOGFONTW wanted{};
    ChooseFace(&name, &wanted.lfPitchAndFamily);
    // A face name has room for 31 characters; a longer one names no face.
    if (name.size() >= LF_FACESIZE) return false;
    wanted.lfHeight = -32;
    wanted.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    wanted.lfItalic = italic ? TRUE : FALSE;
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Outline faces only: their bytes are what FreeType reads.
    wanted.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    wanted.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    wanted.lfQuality = DEFAULT_QUALITY;
    std::wcsncpy(wanted.lfFaceName, name.c_str(), LF_FACESIZE - 1);

    SelectedFont selected(wanted);
    if (!selected.ok()) return false;
    HDC dc = selected.dc();

    // The whole file: the collection when the face lies in one, else the
    // face's own file.
    DWORD table = Tag("ttcf");
    DWORD size = GetFontData(dc, table, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0) {
        table = 0;
        size = GetFontData(dc, table, 0, nullptr, 0);
    }
    if (size == GDI_ERROR || size == 0 || size > kMaxFontFileBytes) return false;
    std::vector<uint8_t> bytes(size);
    if (GetFontData(dc, table, 0, bytes.data(), size) != size) return false;
    face.index = table == 0 ? 0 : FaceIndexIn(bytes, dc);

    wchar_t matched[LF_FACESIZE] = {};
    int length = GetTextFaceW(dc, LF_FACESIZE, matched);
    if (length > 0) Win32Utf8(matched, -1, &face.family);
    UINT metricsSize = GetOutlineTextMetricsW(dc, 0, nullptr);
    if (metricsSize >= sizeof(OUTLINETEXTMETRICW)) {
        std::vector<uint8_t> metrics(metricsSize);
        auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
        if (GetOutlineTextMetricsW(dc, metricsSize, otm) != 0)
            face.style = StringAt(metrics, reinterpret_cast<UINT_PTR>(otm->otmpStyleName));
    }

    // When the face found has no bold or italic file, the outlines are
    // thickened or slanted instead, as GDI itself would draw them.
    bool fileBold = false, fileItalic = false;
    OwnStyle(dc, &fileBold, &fileItalic);
    face.embolden = bold && !fileBold;
    face.oblique = italic && !fileItalic;
    face.data = Shared(std::move(bytes));
    return true;
}

} // namespace corvella
