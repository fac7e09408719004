// JPEG decoding with libjpeg. Colour pictures become 24-bit pictures, grey
// ones 8-bit palette pictures with a grey ramp. A picture whose data ends
// early or is damaged is refused rather than shown half grey, at the first
// sign of damage. A progressive picture may take only a bounded number of
// scans, fewer the larger it is, so that a small file of thousands of scans
// over a huge frame cannot keep the decoder busy for long.
#include "picture_decoders.h"

#include "core/limits.h"

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace corvella {
namespace {

struct JpegErrors {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    bool damaged;
};

// Every scan of a progressive picture passes over the whole frame, so the
// work of a decode grows with scans x pixels. Real encoders write about ten
// scans; a picture may have kMaxScans, and a large one only as many as
// kScanPixelBudget allows (a picture of the largest size: 32 scans).
constexpr int kMaxScans = 100;
constexpr int64_t kScanPixelBudget = 32 * kMaxPixels;

struct JpegProgress {
    jpeg_progress_mgr mgr;
    int maxScans;
};

int ScanLimit(int64_t width, int64_t height) {
    int64_t byWork = kScanPixelBudget / (width * height);
    return static_cast<int>(byWork < kMaxScans ? byWork : kMaxScans);
}

// Called by libjpeg between rows of every scan it reads.
void OnProgress(j_common_ptr cinfo) {
    auto* progress = reinterpret_cast<JpegProgress*>(cinfo->progress);
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (progress->maxScans > 0 && decompress->input_scan_number > progress->maxScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
        errors->damaged = true;
        std::longjmp(errors->jump, 1);
    }
}

// libjpeg's fatal errors end here; the jump returns to DecodeJpeg.
[[noreturn]] void OnErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) that mean pixels are missing or wrong mark the picture
// damaged and end the decode at once: the rest of a damaged picture is never
// worked through. Other messages are dropped.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION: errors->damaged = true; std::longjmp(errors->jump, 1);
    default: break;
    }
}

// The body of the decode; it owns nothing, so a jump out of it leaks nothing.
bool ReadJpeg(jpeg_decompress_struct* cinfo, Picture* pic, std::vector<uint8_t>* scratch) {
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (!PictureSizeAllowed(cinfo->image_width, cinfo->image_height)) return false;
    reinterpret_cast<JpegProgress*>(cinfo->progress)->maxScans =
        ScanLimit(cinfo->image_width, cinfo->image_height);
    bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
    bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(cinfo);
    const int width = static_cast<int>(cinfo->output_width);
    const int height = static_cast<int>(cinfo->output_height);
    int components = cinfo->output_components;
    if ((grey && components != 1) || (cmyk && components != 4) || (!grey && !cmyk && components != 3))
        return false;
    // Every row is written by the loop below, or the picture is refused.
    pic->allocateRows(width, height, grey ? 8 : 24);
    if (grey) SetGreyRamp(pic, 256);
    if (cmyk) scratch->resize(static_cast<size_t>(width) * 4);
    // Adobe writes CMYK inverted; the marker tells which convention the file uses.
    bool inverted = cinfo->saw_Adobe_marker;
    while (cinfo->output_scanline < cinfo->output_height) {
        uint8_t* row = pic->row(height - 1 - static_cast<int>(cinfo->output_scanline));
        JSAMPROW target = cmyk ? scratch->data() : row;
        if (jpeg_read_scanlines(cinfo, &target, 1) != 1) return false;
        if (cmyk) {
            const uint8_t* in = scratch->data();
            for (int x = 0; x < width; ++x, in += 4, row += 3) {
                int c = in[0], m = in[1], y = in[2], k = in[3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                row[0] = static_cast<uint8_t>(y * k / 255);
                row[1] = static_cast<uint8_t>(m * k / 255);
                row[2] = static_cast<uint8_t>(c * k / 255);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Picture* out) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    Picture pic;
    std::vector<uint8_t> scratch;
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnErrorExit;
    errors.mgr.emit_message = OnMessage;
    errors.damaged = false;
    JpegProgress progress;
    std::memset(&progress, 0, sizeof progress);
    progress.mgr.progress_monitor = OnProgress;
    volatile bool ok = false;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        cinfo.progress = &progress.mgr;
        // The library's own buffers (a progressive picture keeps every
        // coefficient until its last scan) stay within the pictures' budget.
        cinfo.mem->max_memory_to_use = static_cast<long>(kPictureMemory);
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
        ok = ReadJpeg(&cinfo, &pic, &scratch);
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok || errors.damaged) return false;
    *out = std::move(pic);
    return true;
}

} // namespace corvella
