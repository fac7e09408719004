// Reading an HTTP answer as its bytes arrive: where the header ends, how long
// the body is, and the chunked body decoded in place. A pure function of the
// bytes received so far: it owns nothing, never reads past the received
// bytes, and refuses an answer that could only complete beyond the limit
// before anything is allocated for it.
#pragma once

#include <cstdint>

namespace corvella {

// The most bytes an answer (header and body) may have.
constexpr int32_t kHttpAnswerLimit = 64 * 1024 * 1024;

// Where the reading of one answer stands. Start from a value-initialised
// record with the limit set; every field is then kept by HttpAnswerAdvance.
struct HttpAnswer {
    int32_t limit = kHttpAnswerLimit;
    int32_t headerLength = 0;  // header and its blank line; 0 until found
    int32_t headerScanned = 0; // bytes already searched for the header end
    int32_t contentLength = 0; // body length once known
    bool chunked = false;      // no Content-Length: the body is chunked
    // Chunked decoding, in place: decoded bytes go to write, coded bytes are
    // taken from read (write <= read). size is the open chunk's size (0: no
    // chunk open, a size line comes next); taken counts its bytes taken,
    // then the two bytes of the line end that follows its data.
    int32_t write = 0;
    int32_t read = 0;
    int32_t size = 0;
    int32_t taken = 0;
    int32_t lineScanned = 0; // bytes of the size line searched for its line feed
};

enum class HttpProgress {
    Waiting,  // the answer is not complete yet
    Complete, // the body is contentLength bytes from headerLength
    TooLarge, // the answer would pass the limit
    BadChunk, // a chunk size line does not start with a hexadecimal digit
};

// Takes in the bytes received so far (data[0 .. received), the earlier ones
// as this call left them) and says whether the answer is complete. Chunked
// bodies are decoded in place, so data is written to.
HttpProgress HttpAnswerAdvance(HttpAnswer* answer, uint8_t* data, int32_t received);

} // namespace corvella
