// The answer parser. Every search resumes where the previous call stopped,
// so an answer that trickles in costs time in proportion to its size.
#include "http_answer.h"

#include <cstring>

namespace corvella {
namespace {

int HexValue(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Position of the first `pattern` in data[from, end), or -1.
int32_t Find(const uint8_t* data, int32_t from, int32_t end, const char* pattern, int32_t length) {
    for (int32_t i = from; i + length <= end; ++i)
        if (std::memcmp(data + i, pattern, static_cast<size_t>(length)) == 0) return i;
    return -1;
}

// The header ends at "\r\r\n\r\r\n" if the bytes hold it anywhere, otherwise
// at "\r\n\r\n". Earlier calls found neither, so only a pattern reaching into
// the new bytes can be there: the search starts a pattern's length before them.
bool FindHeaderEnd(HttpAnswer* a, const uint8_t* data, int32_t received) {
    int32_t from = a->headerScanned > 5 ? a->headerScanned - 5 : 0;
    a->headerScanned = received;
    int32_t at = Find(data, from, received, "\r\r\n\r\r\n", 6);
    if (at >= 0) {
        a->headerLength = at + 6;
        return true;
    }
    at = Find(data, from, received, "\r\n\r\n", 4);
    if (at >= 0) {
        a->headerLength = at + 4;
        return true;
    }
    return false;
}

// "Content-Length: " anywhere in the header, letters compared without regard
// to case; the number after it skips leading blanks and stops at the first
// non-digit, and takes no more digits once it has passed 99999999.
bool FindContentLength(const uint8_t* header, int32_t length, int32_t* value) {
    static const char kName[] = "content-length: ";
    constexpr int32_t kNameLength = sizeof kName - 1;
    for (int32_t i = 0; i + kNameLength <= length; ++i) {
        int32_t k = 0;
        while (k < kNameLength) {
            uint8_t c = header[i + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
            if (c != static_cast<uint8_t>(kName[k])) break;
            ++k;
        }
        if (k < kNameLength) continue;
        int32_t p = i + kNameLength;
        while (p < length && header[p] == ' ')
            ++p;
        int32_t n = 0;
        while (p < length && header[p] >= '0' && header[p] <= '9' && n <= 99999999)
            n = n * 10 + (header[p++] - '0');
        *value = n;
        return true;
    }
    return false;
}

HttpProgress Dechunk(HttpAnswer* a, uint8_t* data, int32_t received) {
    for (;;) {
        if (a->size == 0) {
            // A size line: the hexadecimal number at its start, the rest of
            // the line (extensions, the carriage return) skipped with its
            // line feed, which must have arrived.
            int32_t p = a->read + a->lineScanned;
            while (p < received && data[p] != '\n')
                ++p;
            if (p >= received) {
                a->lineScanned = p - a->read;
                return HttpProgress::Waiting;
            }
            int32_t q = a->read;
            if (HexValue(data[q]) < 0) return HttpProgress::BadChunk;
            int64_t size = 0;
            for (; q < p && HexValue(data[q]) >= 0; ++q) {
                size = size * 16 + HexValue(data[q]);
                if (size > a->limit) return HttpProgress::TooLarge;
            }
            a->read = p + 1;
            a->lineScanned = 0;
            if (size == 0) {
                a->contentLength = a->write - a->headerLength;
                return HttpProgress::Complete;
            }
            // Its data can only arrive behind the read position, so a chunk
            // that does not fit in the limit from the write position never will.
            if (a->write + size > a->limit) return HttpProgress::TooLarge;
            a->size = static_cast<int32_t>(size);
            a->taken = 0;
        }
        int32_t available = received - a->read;
        if (a->taken < a->size) {
            int32_t n = a->size - a->taken < available ? a->size - a->taken : available;
            std::memmove(data + a->write, data + a->read, static_cast<size_t>(n));
            a->write += n;
            a->read += n;
            a->taken += n;
            available -= n;
        }
        // The chunk's data is followed by a line end, skipped as it arrives.
        int32_t skip = a->size + 2 - a->taken;
        if (skip > available) skip = available;
        a->read += skip;
        a->taken += skip;
        if (a->taken < a->size + 2) return HttpProgress::Waiting;
        a->size = 0;
        a->taken = 0;
    }
}

} // namespace

HttpProgress HttpAnswerAdvance(HttpAnswer* a, uint8_t* data, int32_t received) {
    if (received > a->limit) return HttpProgress::TooLarge;
    if (a->headerLength == 0) {
        if (!FindHeaderEnd(a, data, received)) return HttpProgress::Waiting;
        int32_t length = 0;
        if (FindContentLength(data, a->headerLength, &length)) {
            if (static_cast<int64_t>(a->headerLength) + length > a->limit) return HttpProgress::TooLarge;
            a->contentLength = length;
        } else {
            a->chunked = true;
            a->write = a->read = a->headerLength;
        }
    }
    if (!a->chunked)
        return received - a->headerLength >= a->contentLength ? HttpProgress::Complete
                                                              : HttpProgress::Waiting;
    return Dechunk(a, data, received);
}

} // namespace corvella
