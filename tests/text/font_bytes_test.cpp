// A system whose font lookup hands over a font's bytes rather than its
// file's name (as GDI does) gives the same text as one that names the file:
// FreeType reads the face from those bytes, which stay alive with it.
#include "platform/platform.h"
#include "test_system.h"
#include "text/face_lookup.h"
#include "text/glyph_cache.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace corvella;

namespace {

const SystemServices* g_real = nullptr;
int g_lookups = 0;
bool g_garbage = false; // hand over bytes that are no font

// The real lookup, with the file's bytes handed over in its place.
bool BytesInsteadOfPath(const char* family, bool bold, bool italic, PlatformFontFile* out) {
    ++g_lookups;
    if (!g_real->find_font(family, bold, italic, out)) return false;
    std::vector<uint8_t> bytes;
    if (g_garbage) {
        bytes.assign(64, 0x5A);
    } else {
        std::ifstream file(out->path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    out->data = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    out->path.clear();
    return true;
}

#ifdef _WIN32
// Windows' own lookup hands over the bytes already; the other way round is
// checked there: the same bytes written to a file, and that file named.
std::string g_fontFolder;

bool PathInsteadOfBytes(const char* family, bool bold, bool italic, PlatformFontFile* out) {
    ++g_lookups;
    if (!g_real->find_font(family, bold, italic, out) || !out->data) return false;
    const std::string path = g_fontFolder + "/face-" + std::to_string(g_lookups) + ".ttf";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out->data->data()),
               static_cast<std::streamsize>(out->data->size()));
    out->path = path;
    out->data.reset();
    return true;
}
#endif

std::vector<uint8_t> Drawn(FontFace* font, const char* text) {
    constexpr int kWidth = 160, kHeight = 40;
    std::vector<uint8_t> bits(kWidth * 4 * kHeight, 0);
    FontFaceDraw(font, text, 2, 2, 0xFFFFFF, TextTarget{bits.data(), kWidth * 4, kWidth, kHeight});
    return bits;
}

// The faces the tests read twice, once from a file and once from its bytes,
// and the text they draw.
const char* const kFaces[] = {"Arial", "Arial Bold Italic", "Times New Roman Italic", "Verdana Bold"};
const char* const kText = "Hag Wolf 0123";

// The same name in capitals: a name of its own to the lookup's memory, the
// same face to the system's font matching.
std::string Capitals(const char* face) {
    std::string capitals = face;
    for (char& c : capitals)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return capitals;
}

// Two faces that must be one: the same measures and the same pixels.
void ExpectSameFace(FontFace* fromBytes, FontFace* fromFile) {
    EXPECT_EQ(FontFaceAscent(fromBytes), FontFaceAscent(fromFile));
    EXPECT_EQ(FontFaceDescent(fromBytes), FontFaceDescent(fromFile));
    EXPECT_EQ(FontFaceMeasure(fromBytes, kText), FontFaceMeasure(fromFile, kText));
    EXPECT_TRUE(Drawn(fromBytes, kText) == Drawn(fromFile, kText));
}

class FontBytesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_real = System();
        g_lookups = 0;
        g_garbage = false;
        bytesOnly_ = *g_real;
        bytesOnly_.find_font = BytesInsteadOfPath;
    }
    void TearDown() override { SystemSelect(nullptr); }
    SystemServices bytesOnly_{};
};

#ifdef _WIN32
TEST_F(FontBytesTest, FacesFromHandedOverBytesDrawAsFacesFromFiles) {
    // Each face twice: by a name looked up on the bytes the system hands
    // over, and by the same name in capitals (a name of its own to the
    // lookup's memory, the same face to the font mapper) looked up on a file
    // that holds those bytes.
    const std::string folder = testsys::MakeTemporaryFolder("corvella-fonts");
    ASSERT_NE(folder, "");
    g_fontFolder = folder;
    SystemServices pathOnly = *g_real;
    pathOnly.find_font = PathInsteadOfBytes;
    for (const char* face : kFaces) {
        SCOPED_TRACE(face);
        const std::string capitals = Capitals(face);
        SystemSelect(nullptr);
        FontFace* fromBytes = FontFaceCreate(face, -20);
        ASSERT_NE(fromBytes, nullptr);
        ASSERT_TRUE(FaceLookup(face).data);
        SystemSelect(&pathOnly);
        int before = g_lookups;
        FontFace* fromFile = FontFaceCreate(capitals.c_str(), -20);
        ASSERT_NE(fromFile, nullptr);
        EXPECT_EQ(g_lookups, before + 1);
        const FaceFile& file = FaceLookup(capitals.c_str());
        EXPECT_FALSE(file.data);
        EXPECT_NE(file.path, "");
        ExpectSameFace(fromBytes, fromFile);
    }
    // The faces keep their files open for the rest of the program, so the
    // folder stays.
}
#else
TEST_F(FontBytesTest, FacesFromHandedOverBytesDrawAsFacesFromFiles) {
    // Each face twice: by a name looked up on the files, and by the same name
    // in capitals (a name of its own to the lookup's memory, the same face to
    // the font configuration) looked up on handed-over bytes.
    for (const char* face : kFaces) {
        SCOPED_TRACE(face);
        const std::string capitals = Capitals(face);
        SystemSelect(nullptr);
        FontFace* fromFile = FontFaceCreate(face, -20);
        ASSERT_NE(fromFile, nullptr);
        SystemSelect(&bytesOnly_);
        int before = g_lookups;
        FontFace* fromBytes = FontFaceCreate(capitals.c_str(), -20);
        ASSERT_NE(fromBytes, nullptr);
        EXPECT_EQ(g_lookups, before + 1);
        const FaceFile& file = FaceLookup(capitals.c_str());
        EXPECT_TRUE(file.path.empty());
        ASSERT_TRUE(file.data);
        EXPECT_GT(file.data->size(), 10000u);
        ExpectSameFace(fromBytes, fromFile);
    }
}
#endif

// Bytes that FreeType cannot read give the system's sans face, as a file
// that cannot be read does.
TEST_F(FontBytesTest, UnreadableBytesFallBackToTheSansFace) {
    SystemSelect(nullptr);
    // The sans face is looked up once per program: here, on the files.
    ASSERT_TRUE(FaceLookupSans().Found());
    FontFace* sans = FontFaceCreate("No Such Face Anywhere", -20);
    ASSERT_NE(sans, nullptr);
    SystemSelect(&bytesOnly_);
    g_garbage = true;
    FontFace* font = FontFaceCreate("GARBAGE BYTES FACE", -20);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(g_lookups, 1);
    ASSERT_TRUE(FaceLookup("GARBAGE BYTES FACE").data);
    EXPECT_EQ(FontFaceMeasure(font, "Sans face"), FontFaceMeasure(sans, "Sans face"));
    EXPECT_TRUE(Drawn(font, "Sans face") == Drawn(sans, "Sans face"));
}

} // namespace
