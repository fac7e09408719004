// Fuzzes the reading of HTTP answers: random answers arrive in pieces cut at
// random points, each piece in a buffer of exactly the bytes received so far
// (as the receive buffer is), so a read past them is caught. An answer that
// fits in its limit must give the same outcome whole and in pieces, unless
// it holds the long header ending, which is looked for first in the bytes at
// hand and so may end the header at another place.
#include "services/http_answer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The fuzzer is the game: the runtime's entry points are never called.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

using corvella::HttpAnswer;
using corvella::HttpAnswerAdvance;
using corvella::HttpProgress;

struct Result {
    HttpProgress progress = HttpProgress::Waiting;
    std::string body;
};

Result Feed(const uint8_t* data, size_t size, std::vector<size_t> ends, int32_t limit) {
    ends.push_back(size);
    std::sort(ends.begin(), ends.end());
    HttpAnswer a;
    a.limit = limit;
    std::vector<uint8_t> buffer;
    Result r;
    for (size_t end : ends) {
        if (end < buffer.size()) continue;
        // A new buffer of exactly the received bytes, keeping what the
        // parser wrote into the old one.
        std::vector<uint8_t> grown(buffer);
        grown.insert(grown.end(), data + buffer.size(), data + end);
        buffer.swap(grown);
        r.progress = HttpAnswerAdvance(&a, buffer.data(), static_cast<int32_t>(buffer.size()));
        if (r.progress == HttpProgress::Complete) {
            if (a.headerLength <= 0 || a.contentLength < 0 ||
                static_cast<size_t>(a.headerLength) + static_cast<size_t>(a.contentLength) > buffer.size())
                __builtin_trap();
            r.body.assign(reinterpret_cast<const char*>(buffer.data()) + a.headerLength,
                          static_cast<size_t>(a.contentLength));
        }
        if (r.progress != HttpProgress::Waiting) break;
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes of limit, one of cut count, two per cut, then the answer.
    if (size < 3) return 0;
    int32_t limit = 1 + ((data[0] << 8) | data[1]);
    size_t cuts = data[2] % 16;
    if (size < 3 + cuts * 2) return 0;
    const uint8_t* answer = data + 3 + cuts * 2;
    size_t length = size - 3 - cuts * 2;
    std::vector<size_t> ends;
    for (size_t i = 0; i < cuts; ++i) {
        size_t at = static_cast<size_t>((data[3 + i * 2] << 8) | data[4 + i * 2]);
        ends.push_back(length ? at % (length + 1) : 0);
    }

    Result pieces = Feed(answer, length, ends, limit);
    std::vector<size_t> everyByte;
    if (length <= 512)
        for (size_t i = 1; i < length; ++i)
            everyByte.push_back(i);
    Result bytes = Feed(answer, length, everyByte, limit);
    Result whole = Feed(answer, length, {}, limit);

    static const char kLong[] = "\r\r\n\r\r\n";
    bool hasLong = std::search(answer, answer + length, kLong, kLong + 6) != answer + length;
    if (!hasLong && length <= static_cast<size_t>(limit)) {
        if (pieces.progress != whole.progress || pieces.body != whole.body) __builtin_trap();
        if (bytes.progress != whole.progress || bytes.body != whole.body) __builtin_trap();
    }
    return 0;
}
