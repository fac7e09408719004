// The answer parser on its own: where the header ends, the Content-Length
// rules, the chunked body decoded in place, the limit, and the same outcome
// whatever the points at which the bytes arrive.
#include "services/http_answer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using corvella::HttpAnswer;
using corvella::HttpAnswerAdvance;
using corvella::HttpProgress;

struct Outcome {
    HttpProgress progress = HttpProgress::Waiting;
    std::string body;
    int feeds = 0; // calls made until the outcome was known
};

// Feeds the answer in pieces that end at the given positions (the last piece
// ends at the answer's end) into one buffer, as the receive path does, and
// stops at the first outcome other than Waiting.
Outcome Feed(const std::string& answer, const std::vector<size_t>& cuts, int32_t limit) {
    std::vector<uint8_t> buffer(answer.size() + 1);
    HttpAnswer a;
    a.limit = limit;
    Outcome out;
    size_t received = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(answer.size());
    for (size_t end : ends) {
        if (end < received) continue;
        std::memcpy(buffer.data() + received, answer.data() + received, end - received);
        received = end;
        ++out.feeds;
        out.progress = HttpAnswerAdvance(&a, buffer.data(), static_cast<int32_t>(received));
        if (out.progress == HttpProgress::Complete) {
            EXPECT_LE(a.headerLength + a.contentLength, static_cast<int32_t>(received));
            out.body.assign(reinterpret_cast<const char*>(buffer.data()) + a.headerLength,
                            static_cast<size_t>(a.contentLength));
        }
        if (out.progress != HttpProgress::Waiting) break;
    }
    return out;
}

Outcome FeedWhole(const std::string& answer, int32_t limit) { return Feed(answer, {}, limit); }

const char* Name(HttpProgress p) {
    switch (p) {
    case HttpProgress::Waiting: return "Waiting";
    case HttpProgress::Complete: return "Complete";
    case HttpProgress::TooLarge: return "TooLarge";
    case HttpProgress::BadChunk: return "BadChunk";
    }
    return "?";
}

const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

struct Case {
    const char* name;
    std::string answer;
    HttpProgress progress;
    std::string body;
    int32_t limit = corvella::kHttpAnswerLimit;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"length 5 with 10 bytes", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n0123456789",
         HttpProgress::Complete, "01234"},
        {"length 0", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", HttpProgress::Complete, ""},
        {"length not reached", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabcd", HttpProgress::Waiting,
         ""},
        {"name in any case, blanks skipped", "HTTP/1.1 200 OK\r\ncontent-LENGTH:    3\r\n\r\nabcdef",
         HttpProgress::Complete, "abc"},
        {"digits up to a non-digit", "HTTP/1.1 200 OK\r\nContent-Length: 2x7\r\n\r\nabcdef",
         HttpProgress::Complete, "ab"},
        {"leading zeros", "HTTP/1.1 200 OK\r\nContent-Length: 0000000000004\r\n\r\nabcdef",
         HttpProgress::Complete, "abcd"},
        {"no digits at all", "HTTP/1.1 200 OK\r\nContent-Length: \r\n\r\nabc", HttpProgress::Complete, ""},
        {"header ending in CR CR LF twice", "HTTP/1.1 200 OK\r\r\nContent-Length: 3\r\r\n\r\r\nabcdef",
         HttpProgress::Complete, "abc"},
        {"chunked hello world", kChunkedHead + "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n",
         HttpProgress::Complete, "hello world"},
        {"chunk sizes in hex with extensions",
         kChunkedHead + "a;name=x\r\n0123456789\r\nF\r\nabcdefghijklmno\r\n0;end\r\n\r\n",
         HttpProgress::Complete, "0123456789abcdefghijklmno"},
        {"colon without blank is no length",
         "HTTP/1.1 200 OK\r\nContent-Length:3\r\n\r\n3\r\nabc\r\n0\r\n\r\n", HttpProgress::Complete, "abc"},
        {"last chunk missing", kChunkedHead + "5\r\nhello\r\n6\r\n world\r\n", HttpProgress::Waiting, ""},
        {"size line not hexadecimal", kChunkedHead + "5\r\nhello\r\nzz\r\n", HttpProgress::BadChunk, ""},
        {"empty size line", kChunkedHead + "\r\n", HttpProgress::BadChunk, ""},
        {"chunk size past every limit", kChunkedHead + "FFFFFFFFFFFFFFFFFFFF\r\n", HttpProgress::TooLarge,
         ""},
        // The head is 47 bytes; a chunk of 0x36 = 54 bytes ends at 101.
        {"chunk size past the limit", kChunkedHead + "36\r\n", HttpProgress::TooLarge, "", 100},
        {"chunk size just inside the limit", kChunkedHead + "35\r\n" + std::string(53, 'x') + "\r\n0\r\n\r\n",
         HttpProgress::Complete, std::string(53, 'x'), 111},
        {"length past the limit", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", HttpProgress::TooLarge,
         "", 100},
        {"header past the limit", "HTTP/1.1 200 OK\r\nX: " + std::string(200, 'y'), HttpProgress::TooLarge,
         "", 100},
    };
    return cases;
}

TEST(HttpAnswerTest, WholeAnswers) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Outcome out = FeedWhole(c.answer, c.limit);
        EXPECT_STREQ(Name(out.progress), Name(c.progress));
        EXPECT_EQ(out.body, c.body);
    }
}

// Every answer gives the same outcome when it arrives in two pieces cut at
// any point, and when it arrives byte by byte.
TEST(HttpAnswerTest, SameOutcomeWhereverTheBytesAreCut) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (size_t cut = 0; cut <= c.answer.size(); ++cut) {
            SCOPED_TRACE(cut);
            Outcome out = Feed(c.answer, {cut}, c.limit);
            EXPECT_STREQ(Name(out.progress), Name(c.progress));
            EXPECT_EQ(out.body, c.body);
        }
        std::vector<size_t> everyByte;
        for (size_t i = 1; i < c.answer.size(); ++i)
            everyByte.push_back(i);
        Outcome out = Feed(c.answer, everyByte, c.limit);
        EXPECT_STREQ(Name(out.progress), Name(c.progress));
        EXPECT_EQ(out.body, c.body);
    }
}

// The answer is complete as soon as header and length are there, and not a
// byte earlier; a chunked one at the closing size line's line feed.
TEST(HttpAnswerTest, CompleteAtTheFirstByteThatMakesItSo) {
    const std::string known = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
    std::vector<size_t> everyByte;
    for (size_t i = 1; i < known.size() + 20; ++i)
        everyByte.push_back(i);
    EXPECT_EQ(Feed(known + "trailing bytes", everyByte, corvella::kHttpAnswerLimit).feeds,
              static_cast<int>(known.size()));

    const std::string chunked = kChunkedHead + "5\r\nhello\r\n0\r\n";
    everyByte.clear();
    for (size_t i = 1; i < chunked.size() + 5; ++i)
        everyByte.push_back(i);
    Outcome out = Feed(chunked + "\r\nmore", everyByte, corvella::kHttpAnswerLimit);
    EXPECT_EQ(out.feeds, static_cast<int>(chunked.size()));
    EXPECT_EQ(out.body, "hello");
}

// Digits are read while the value has not passed 99999999, so the length
// never overflows; a length past the limit refuses the answer at once.
TEST(HttpAnswerTest, ContentLengthDigits) {
    struct Digits {
        const char* text;
        int32_t length;
    };
    const Digits cases[] = {
        {"100000000", 100000000},
        {"1234567890123", 123456789},
        {"99999999999", 999999999},
        {"000000000000000000000042", 42},
    };
    for (const Digits& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + c.text + "\r\n\r\n";
        std::vector<uint8_t> bytes(text.begin(), text.end());
        HttpAnswer a;
        a.limit = 2147483647;
        EXPECT_EQ(HttpAnswerAdvance(&a, bytes.data(), static_cast<int32_t>(bytes.size())),
                  HttpProgress::Waiting);
        EXPECT_EQ(a.contentLength, c.length);
        HttpAnswer limited;
        EXPECT_EQ(HttpAnswerAdvance(&limited, bytes.data(), static_cast<int32_t>(bytes.size())),
                  c.length > corvella::kHttpAnswerLimit - static_cast<int32_t>(text.size())
                      ? HttpProgress::TooLarge
                      : HttpProgress::Waiting);
    }
}

// When both header endings are there, "\r\r\n\r\r\n" wins even when
// "\r\n\r\n" comes first.
TEST(HttpAnswerTest, LongHeaderEndingIsLookedForFirst) {
    HttpAnswer a;
    std::string text = "HTTP/1.1 200 OK\r\n\r\nContent-Length: 2\r\r\n\r\r\nxyz";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(HttpAnswerAdvance(&a, bytes.data(), static_cast<int32_t>(bytes.size())),
              HttpProgress::Complete);
    EXPECT_EQ(a.headerLength, static_cast<int32_t>(text.size() - 3));
    EXPECT_EQ(a.contentLength, 2);
}

// A header that never ends is searched once per byte, not once per call:
// feeding it in many pieces stays linear (the limit ends it).
TEST(HttpAnswerTest, EndlessHeaderMeetsTheLimit) {
    const int32_t limit = 1 << 20;
    std::vector<uint8_t> bytes(static_cast<size_t>(limit) + 4096, 'h');
    HttpAnswer a;
    a.limit = limit;
    HttpProgress p = HttpProgress::Waiting;
    int32_t received = 0;
    while (p == HttpProgress::Waiting) {
        received += 4096;
        p = HttpAnswerAdvance(&a, bytes.data(), received);
    }
    EXPECT_EQ(p, HttpProgress::TooLarge);
    EXPECT_EQ(received, limit + 4096);
}

} // namespace
