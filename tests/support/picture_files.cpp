// Picture files written in memory with libpng and libjpeg, for tests and
// benchmarks that need real PNG and JPEG bytes.
#include "picture_files.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace picturefiles {

namespace {
// libpng's write callback. The io pointer is the string EncodePng hands to png_set_write_fn, so
// each piece libpng emits lands at its end, in file order.
void AppendBytes(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// Nothing is buffered outside the string, so there is nothing to flush. A null callback would not
// do: libpng then falls back to a flush that treats the io pointer as a FILE.
void NoFlush(png_structp) {}
} // namespace

std::string EncodePng(const PngRecipe& s) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Colour types 0 and 3 both fall through to one sample per pixel, a grey level or a palette
    // index.
    int channels = s.colorType == 2 ? 3 : s.colorType == 6 ? 4 : s.colorType == 4 ? 2 : 1;
    // Rows are whole bytes, rounded up: 5 grey pixels at depth 1 give (5 + 7) / 8 = 1 byte, 3 RGB
    // pixels at depth 16 give 18.
    size_t rowBytes = (static_cast<size_t>(s.width) * channels * s.depth + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * s.height, 0);
    for (int y = 0; y < s.height; ++y) {
        uint8_t* row = rows.data() + rowBytes * y;
        for (int i = 0; i < s.width * channels; ++i) {
            // The index is not checked: samples must hold width * height * channels values.
            unsigned v = s.samples[static_cast<size_t>(y) * s.width * channels + i];
            if (s.depth == 16) {
                // PNG stores 16-bit samples high byte first.
                row[i * 2] = static_cast<uint8_t>(v >> 8);
                row[i * 2 + 1] = static_cast<uint8_t>(v);
            } else if (s.depth == 8) {
                row[i] = static_cast<uint8_t>(v);
            } else {
                int bit = i * s.depth;
                // The leftmost sample takes the highest bits: at depth 2, sample 1 starts at bit 2
                // and shifts by 8 - 2 - 2 = 4. The OR relies on the zeroed rows, and a value too
                // large for the depth would spill into its neighbour.
                row[bit / 8] |= static_cast<uint8_t>(v << (8 - s.depth - bit % 8));
            }
        }
    }
    std::vector<png_bytep> pointers(s.height);
    for (int y = 0; y < s.height; ++y)
        pointers[y] = rows.data() + rowBytes * y;
    std::vector<png_color> plte;
    for (uint32_t c : s.palette)
        plte.push_back(png_color{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    // libpng reports an error by jumping back here, where it becomes an exception. The vectors are
    // all built above this line, so the jump passes over no destructor.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng could not write the test picture");
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colorType,
                 s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!plte.empty()) png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
    // Holds both forms of the transparent colour; libpng reads gray for a grey picture and the
    // other three for RGB. It is used only when trnsAlpha is empty.
    png_color_16 trans{};
    trans.gray = s.trnsGrey;
    trans.red = s.trnsRed;
    trans.green = s.trnsGreen;
    trans.blue = s.trnsBlue;
    if (!s.trnsAlpha.empty())
        png_set_tRNS(png, info, s.trnsAlpha.data(), static_cast<int>(s.trnsAlpha.size()), nullptr);
    else if (s.trnsColour)
        png_set_tRNS(png, info, nullptr, 0, &trans);
    png_write_info(png, info);
    png_set_interlace_handling(png);
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Relies on the recipe's defaults, colour type 2 and depth 8. 0x123456 becomes the samples 0x12,
// 0x34, 0x56; the top byte is ignored.
std::string EncodeRgbPng(int w, int h, const std::vector<uint32_t>& rgb) {
    PngRecipe s;
    s.width = w;
    s.height = h;
    for (uint32_t c : rgb) {
        s.samples.push_back((c >> 16) & 255);
        s.samples.push_back((c >> 8) & 255);
        s.samples.push_back(c & 255);
    }
    return EncodePng(s);
}

std::vector<uint32_t> ReadRgbPng(const std::string& path, int* w, int* h) {
    *w = *h = 0;
    // libpng's simplified reader requires a zeroed structure with its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // The format must be chosen before PNG_IMAGE_SIZE, which computes the buffer size from it:
    // here three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which the i * 3 indexing below needs. With no
    // background given, libpng blends transparent pixels onto what the buffer holds, here zeros.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    std::vector<uint32_t> rgb(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<uint32_t>(bytes[i * 3]) << 16 | bytes[i * 3 + 1] << 8 | bytes[i * 3 + 2];
    *w = static_cast<int>(image.width);
    *h = static_cast<int>(image.height);
    return rgb;
}

std::string EncodeJpeg(int w, int h, const std::vector<uint32_t>& rgb, bool grey, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates one and may replace it as it grows, so buffer
    // and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would overwrite its tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // Sized for RGB; a grey picture uses only the first w bytes.
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = rgb[static_cast<size_t>(y) * w + x];
            if (grey) {
                row[x] = static_cast<uint8_t>(c >> 16);
            } else {
                row[x * 3] = static_cast<uint8_t>(c >> 16);
                row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
                row[x * 3 + 2] = static_cast<uint8_t>(c);
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor leaves the buffer to the caller, so it is copied and then freed
    // here.
    std::string out(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string EncodeProgressiveJpeg(int w, int h, uint8_t level, bool manyScans) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // cinfo keeps only a pointer to these entries, so the vector must outlive the compression and
    // must not grow once the pointer is taken.
    std::vector<jpeg_scan_info> scans;
    if (manyScans) {
        // The fields are component count, component indexes, first and last coefficient, then the
        // previous and the current low bit position. This scan sends the DC coefficient at full
        // precision.
        scans.push_back({1, {0}, 0, 0, 0, 0});
        for (int k = 1; k < 64; ++k) {
            // Each coefficient is sent without its low 10 bits, then refined one bit at a time:
            // (10, 9), (9, 8) down to (1, 0). That makes 1 + 63 * 11 = 694 scans.
            scans.push_back({1, {0}, k, k, 0, 10});
            for (int al = 9; al >= 0; --al)
                scans.push_back({1, {0}, k, k, al + 1, al});
        }
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    } else {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w), level);
    for (int y = 0; y < h; ++y) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return out;
}

// Walks the chunks from the front and returns the bytes unchanged when none has the type.
std::string BreakPngCrc(std::string png, const char* type) {
    // Chunks start after the 8-byte signature. Each is a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, hence 12 + length per step.
    size_t pos = 8;
    while (pos + 12 <= png.size()) {
        uint32_t length = (uint32_t(uint8_t(png[pos])) << 24) | (uint32_t(uint8_t(png[pos + 1])) << 16) |
                          (uint32_t(uint8_t(png[pos + 2])) << 8) | uint8_t(png[pos + 3]);
        if (png.compare(pos + 4, 4, type) == 0) {
            // XOR with a nonzero value is sure to change the byte. For IHDR at 8 with 13 data
            // bytes, the CRC starts at 29 and the next chunk at 33.
            png[pos + 8 + length] = static_cast<char>(png[pos + 8 + length] ^ 0x5A);
            return png;
        }
        pos += 12 + length;
    }
    return png;
}

} // namespace picturefiles
