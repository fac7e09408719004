// The start-up anchor: reads and decodes picture files one after another
// with plain libpng and libjpeg-turbo, each into a buffer of its own that is
// kept to the end, as a program that loads them would. PNG rows come out as
// blue, green, red (and alpha) bytes; JPEG as blue, green, red. Folders are
// walked for .png and .jpg files.
//   plain_decode <file or folder>...
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Memory {
    const unsigned char* data;
    size_t size, pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* m = static_cast<Memory*>(png_get_io_ptr(png));
    if (n > m->size - m->pos) png_error(png, "short");
    std::memcpy(out, m->data + m->pos, n);
    m->pos += n;
}

// The decoded pixels, or null on a damaged file.
unsigned char* DecodePng(const std::vector<unsigned char>& file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Memory m{file.data(), file.size(), 0};
    unsigned char* volatile pixels = nullptr;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &m, ReadFromMemory);
        png_read_info(png, info);
        png_set_strip_16(png);
        png_set_packing(png);
        png_set_bgr(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const size_t rowBytes = png_get_rowbytes(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = pixels + rowBytes * y;
        png_read_image(png, rows.data());
    } else {
        std::free(pixels);
        pixels = nullptr;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

unsigned char* DecodeJpeg(const std::vector<unsigned char>& file) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = cinfo.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const size_t rowBytes = size_t(cinfo.output_width) * cinfo.output_components;
    auto* pixels = static_cast<unsigned char*>(std::malloc(rowBytes * cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + rowBytes * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

void Collect(const std::filesystem::path& path, std::vector<std::filesystem::path>* files) {
    if (!std::filesystem::is_directory(path)) {
        files->push_back(path);
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg")) files->push_back(entry.path());
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i)
        Collect(argv[i], &files);
    std::vector<unsigned char*> kept;
    int failed = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        unsigned char* pixels = path.extension() == ".jpg" ? DecodeJpeg(bytes) : DecodePng(bytes);
        if (!pixels) ++failed;
        kept.push_back(pixels);
    }
    for (unsigned char* p : kept)
        std::free(p);
    if (failed)
        std::fprintf(stderr, "plain_decode: %d of %zu files could not be decoded\n", failed, files.size());
    return failed ? 1 : 0;
}
