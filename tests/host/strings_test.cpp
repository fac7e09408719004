// Bounded strings: 99 characters fit, anything longer is cut and reported.
#include "corvella.h"
#include "runtime_fixture.h"

#include <cstring>
#include <string>

namespace {

class StringsTest : public RuntimeTest {};

std::string Chars(size_t n, char c = 'a') { return std::string(n, c); }

TEST_F(StringsTest, CopyAndLengthAroundTheLimit) {
    // At 100 characters the text no longer fits, since the terminator needs the last of the 100
    // bytes: 99 are stored and both calls report. Measuring stops at 100, so a length of 150 also
    // gives 100.
    struct Case {
        size_t length;
        size_t stored;
        bool copyReports;
        int measured;
        bool lengthReports;
    } cases[] = {
        {0, 0, false, 0, false},
        {99, 99, false, 99, false},
        {100, 99, true, 100, true},
        {150, 99, true, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string src = Chars(c.length, 'x');
        // The eight extra bytes stay '#' unless a write runs over; dest[100] is the first byte
        // past the limit.
        char dest[100 + 8];
        std::memset(dest, '#', sizeof dest);
        StrCopy(dest, src.c_str());
        EXPECT_EQ(std::string(dest), Chars(c.stored, 'x'));
        EXPECT_EQ(dest[100], '#') << "wrote past the 100-byte buffer";
        EXPECT_EQ(TakeDiagnostics(),
                  c.copyReports ? "StrCopy - string len greater than 100, chopped: " + Chars(99, 'x') + "\n"
                                : "");
        EXPECT_EQ(StrLength(src.c_str()), c.measured);
        // Expecting the length message alone relies on the take above having removed the copy's
        // message.
        EXPECT_EQ(TakeDiagnostics(), c.lengthReports ? "StrLength - string len greater than 100\n" : "");
    }
}

TEST_F(StringsTest, AppendCutsAtTheLimitAndReportsOnce) {
    // With 98 characters stored there is room for one more, so "bc" loses its c and reports.
    // Adding nothing to a full 99 cuts nothing and stays silent.
    struct Case {
        std::string dest, add;
        std::string result;
        bool reports;
    } cases[] = {
        {"abc", "def", "abcdef", false},          {Chars(98), "b", Chars(98) + "b", false},
        {Chars(98), "bc", Chars(98) + "b", true}, {Chars(99), "z", Chars(99), true},
        {Chars(99), "", Chars(99), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest.size());
        char dest[100 + 8];
        std::memset(dest, '#', sizeof dest);
        // The extra byte copies the terminator, which marks where the append starts among the '#'
        // filling.
        std::memcpy(dest, c.dest.c_str(), c.dest.size() + 1);
        StrAppend(dest, c.add.c_str());
        EXPECT_EQ(std::string(dest), c.result);
        EXPECT_EQ(dest[100], '#');
        EXPECT_EQ(TakeDiagnostics(),
                  c.reports ? "StrAppend - string len greater than 100, chopped: " + c.result + "\n" : "");
    }
}

TEST_F(StringsTest, AppendOntoUnterminatedBufferIsCut) {
    // None of the 100 bytes is a terminator. The last q gives way to one, leaving 99, and nothing
    // of "more" is added.
    char dest[100];
    std::memset(dest, 'q', sizeof dest);
    StrAppend(dest, "more");
    EXPECT_EQ(std::string(dest), Chars(99, 'q'));
    EXPECT_EQ(TakeDiagnostics(),
              "StrAppend - string len greater than 100, chopped: " + Chars(99, 'q') + "\n");
}

TEST_F(StringsTest, TwoPartAppendJoinsAndReportsAnOverflowOfEitherPartOnce) {
    // For 60 and 60 characters, 99 - 60 = 39 of the second part fit. A first part of 120 already
    // fills the buffer, and the second must not add another message.
    struct Case {
        std::string first, second, result;
        bool reports;
    } cases[] = {
        {"Buttons/Ok", "1.png", "Buttons/Ok1.png", false},
        {Chars(120), "tail", Chars(99), true},
        {Chars(120), "", Chars(99), true},
        {Chars(60), Chars(60, 'b'), Chars(60) + Chars(39, 'b'), true},
    };
    for (const Case& c : cases) {
        char dest[100 + 8];
        std::memset(dest, '#', sizeof dest);
        // The buffer holds only '#' here, with no terminator: this form writes from the start of
        // dest and ignores what was there.
        StrAppend(dest, c.first.c_str(), c.second.c_str());
        EXPECT_EQ(std::string(dest), c.result);
        EXPECT_EQ(dest[100], '#');
        EXPECT_EQ(TakeDiagnostics(),
                  c.reports ? "StrAppend - string len greater than 100, chopped: " + c.result + "\n" : "");
    }
}

} // namespace
