// HTTP requests end to end: NetSend against a scripted server on 127.0.0.1,
// the answers cut and timed by the server, the frames run headless until the
// answer has come (a bounded number of them). The parser's own rules are
// tested byte by byte in http_answer_test.cpp.
#include "corvella.h"
#include "http_test_server.h"
#include "platform/platform.h"
#include "runtime_fixture.h"
#include "services/http.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Answer {
    int event;
    std::string body;
    int length;
    int frame; // the frame count when it came
};

std::vector<Answer> g_answers;
// Network events the host dispatched: their codes, in order.
std::vector<int> g_netEvents;

int OnAnswer(int event, const char* body, int length) {
    g_answers.push_back(
        {event, std::string(body, static_cast<size_t>(length)), length, corvella::FrameCount()});
    return 0;
}

int OnFirstAnswer(int event, const char* body, int length) {
    g_answers.push_back({event, "first: " + std::string(body, static_cast<size_t>(length)), length, 0});
    return 0;
}

void ObserveEvent(int type, int, int, int code) {
    if (type == static_cast<int>(corvella::EventType::Net)) g_netEvents.push_back(code);
}

const std::string kLargeBody = [] {
    std::string body;
    for (int i = 0; body.size() < 300000; ++i)
        body += std::to_string(i) + ",";
    return body;
}();

const std::string kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                             "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";

TestServer::Script Answers(const std::string& bytes) {
    return [bytes](ServerConnection& c) { c.Send(bytes); };
}

class HttpTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_answers.clear();
        g_netEvents.clear();
        corvella::HostSetEventObserver(ObserveEvent);
    }
    void TearDown() override {
        corvella::HostSetEventObserver(nullptr);
        RuntimeTest::TearDown();
    }

    // Runs frames one at a time until done() holds or maxFrames more have run.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 450) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            RunUntilFrame(corvella::FrameCount() + 1);
        return done();
    }
    bool RunUntilAnswered(int maxFrames = 450) {
        return RunUntil([] { return !g_answers.empty(); }, maxFrames);
    }
    void RunFrames(int n) { RunUntilFrame(corvella::FrameCount() + n); }
};

// Each answer, however the server cuts it, gives one callback with event 1
// and the body; later bytes on the same connection are ignored.
TEST_F(HttpTest, AnswersReachTheCallbackOnce) {
    struct Case {
        const char* name;
        TestServer::Script script;
        std::string body;
    };
    const Case cases[] = {
        {"length 5 while 10 bytes arrive", Answers("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n0123456789"),
         "01234"},
        {"length 0", Answers("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n"), ""},
        {"chunked in one write", Answers(kChunked), "hello world"},
        {"chunked byte by byte", [](ServerConnection& c) { c.SendBytewise(kChunked, 2); }, "hello world"},
        {"header ending in CR CR LF twice", Answers("HTTP/1.1 200 OK\r\r\nContent-Length: 4\r\r\n\r\r\nbody"),
         "body"},
        {"a body over several receives",
         Answers("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kLargeBody.size()) + "\r\n\r\n" +
                 kLargeBody),
         kLargeBody},
        {"more bytes after the answer",
         [](ServerConnection& c) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
             for (int i = 0; i < 50; ++i)
                 c.SendBytewise("x", 2);
         },
         "ok"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_answers.clear();
        TestServer server({c.script});
        EXPECT_EQ(NetSend(server.Url("/").c_str(), OnAnswer), 0);
        ASSERT_TRUE(RunUntilAnswered());
        RunFrames(10);
        ASSERT_EQ(g_answers.size(), 1u);
        EXPECT_EQ(g_answers[0].event, 1);
        EXPECT_EQ(g_answers[0].body, c.body);
        EXPECT_EQ(g_answers[0].length, static_cast<int>(c.body.size()));
        EXPECT_EQ(corvella::HttpState(), 2);
        EXPECT_EQ(TakeDiagnostics(), "");
    }
}

// A callback may start the next request: the first body is read before the
// call, and the second request goes out and is answered.
TEST_F(HttpTest, CallbackStartsTheNextRequest) {
    static TestServer* server;
    TestServer s({Answers("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none"),
                  Answers("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\ntwo")});
    server = &s;
    Start();
    NetSend(s.Url("/1").c_str(), [](int event, const char* body, int length) {
        OnAnswer(event, body, length);
        return NetSend(server->Url("/2").c_str(), OnAnswer);
    });
    ASSERT_TRUE(RunUntil([] { return g_answers.size() == 2; }));
    EXPECT_EQ(g_answers[0].body, "one");
    EXPECT_EQ(g_answers[1].body, "two");
    EXPECT_EQ(s.Requests().size(), 2u);
}

// The request text as the server reads it: the path encoded byte by byte,
// the host exactly as written, nothing else.
TEST_F(HttpTest, RequestTextAsTheServerReadsIt) {
    struct Case {
        std::string prefix;
        std::string path;
        std::string line; // the first line, as sent
    };
    const Case cases[] = {
        {"http://", "", "GET / HTTP/1.1"},
        {"http://", "/", "GET / HTTP/1.1"},
        {"HTTP://", "/a b", "GET /a%20b HTTP/1.1"},
        {"http://", "/caf\xE9", "GET /caf%E9 HTTP/1.1"},
        {"http://", "/search?a=1&b=2", "GET /search?a=1&b=2 HTTP/1.1"},
        {"http://", "/100%", "GET /100%25 HTTP/1.1"},
        {"http://", "/@*_+-./!~`();?:&=,#", "GET /@*_+-./!~`();?:&=,# HTTP/1.1"},
        {"http://", "/\"<>[]{}|\\^'$\t\x7F\x80\xFF",
         "GET /%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%27%24%09%7F%80%FF HTTP/1.1"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        g_answers.clear();
        TestServer server({Answers("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")});
        std::string host = "127.0.0.1:" + std::to_string(server.port());
        NetSend((c.prefix + host + c.path).c_str(), OnAnswer);
        ASSERT_TRUE(RunUntilAnswered());
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0], c.line + "\r\nHost: " + host + "\r\n\r\n");
    }
}

// A URL of 32000 characters goes out whole, even one whose every path byte
// is sent as three; one character more is refused before any connection.
TEST_F(HttpTest, UrlLengthLimit) {
    Start();
    TestServer server({Answers("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"),
                       Answers("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")});
    std::string base = server.Url("/");
    std::string longest = base + std::string(32000 - base.size(), 'a');
    ASSERT_EQ(longest.size(), 32000u);
    NetSend(longest.c_str(), OnAnswer);
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(TakeDiagnostics(), "");

    g_answers.clear();
    std::string blanks = base + std::string(32000 - base.size(), ' ');
    NetSend(blanks.c_str(), OnAnswer);
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0].substr(0, 4 + longest.size() - base.size() + 1 + 9),
              "GET /" + std::string(32000 - base.size(), 'a') + " HTTP/1.1");
    std::string encoded;
    for (size_t i = base.size(); i < 32000; ++i)
        encoded += "%20";
    EXPECT_EQ(server.Requests()[1].substr(0, 5 + encoded.size() + 9), "GET /" + encoded + " HTTP/1.1");
    EXPECT_EQ(server.Requests()[1].size(),
              5 + encoded.size() + 9 + 2 + 6 + 9 + 1 + std::to_string(server.port()).size() + 4);

    g_answers.clear();
    NetSend((longest + "a").c_str(), OnAnswer);
    EXPECT_EQ(TakeDiagnostics(), "NetSend error - url must be 32000 bytes or less");
    EXPECT_EQ(corvella::HttpState(), 0);
    RunFrames(5);
    EXPECT_TRUE(g_answers.empty());
}

// Refused URLs print their message, start nothing, and still abandon the
// request that was under way.
TEST_F(HttpTest, RefusedUrls) {
    struct Case {
        const char* url;
        const char* diagnostic;
    };
    const std::string longHost = "http://" + std::string(132, 'h') + "/";
    const std::string longestHost = "http://" + std::string(131, 'h') + "/";
    const Case cases[] = {
        {"Http://127.0.0.1/", "NetSend error - url must begin with http://"},
        {"hTTP://127.0.0.1/", "NetSend error - url must begin with http://"},
        {"http:/127.0.0.1/", "NetSend error - url must begin with http://"},
        {"https://127.0.0.1/", "NetSend error - url must begin with http://"},
        {"http:/", "NetSend error - url must begin with http://"},
        {"", "NetSend error - url must begin with http://"},
        {nullptr, "NetSend error - url must begin with http://"},
        {longHost.c_str(), "NetSend error - host must be 131 bytes or less"},
        // Hosts the client cannot use are said at once, not looked up.
        {"http://127.0.0.1:65536/", "NetSend - port must be a number from 1 to 65535\n"},
        {"http://127.0.0.1:-1/", "NetSend - port must be a number from 1 to 65535\n"},
        {"http://127.0.0.1:99999999999/", "NetSend - port must be a number from 1 to 65535\n"},
        {"http://127.0.0.1:0/", "NetSend - port must be a number from 1 to 65535\n"},
        {"http://127.0.0.1:/", "NetSend - port must be a number from 1 to 65535\n"},
        {"http://127.0.0.1:8x/", "NetSend - port must be a number from 1 to 65535\n"},
        {"http://127.0.0.1:80:80/", "NetSend - port must be a number from 1 to 65535\n"},
        {"http://", "NetSend - url has no host name\n"},
        {"http:///path", "NetSend - url has no host name\n"},
        {"http://:80/", "NetSend - url has no host name\n"},
        {"http://[::1]/", "NetSend - host must be a name or an IPv4 address\n"},
        {"http://[::1]:80/", "NetSend - host must be a name or an IPv4 address\n"},
        {"http://user:pw@127.0.0.1/", "NetSend - user names and passwords in urls are not supported\n"},
        {"http://user@127.0.0.1/", "NetSend - user names and passwords in urls are not supported\n"},
    };
    Start();
    TestServer server({[&server](ServerConnection& c) {
        server.WaitForRelease();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    }});
    NetSend(server.Url("/").c_str(), OnAnswer);
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url ? c.url : "null");
        EXPECT_EQ(NetSend(c.url, OnAnswer), 0);
        EXPECT_EQ(TakeDiagnostics(), c.diagnostic);
        EXPECT_EQ(corvella::HttpState(), 0);
    }
    server.Release();
    RunFrames(10);
    EXPECT_TRUE(g_answers.empty());

    // A host of 131 characters is allowed (and not found, quietly).
    NetSend(longestHost.c_str(), OnAnswer);
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_EQ(corvella::HttpState(), 1);
}

// A second NetSend before the first answer: the first callback never comes,
// even when its server answers after all.
TEST_F(HttpTest, SecondRequestAbandonsTheFirst) {
    Start();
    TestServer server({[&server](ServerConnection& c) {
                           server.WaitForRelease();
                           c.Send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfirst");
                       },
                       Answers("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecond")});
    NetSend(server.Url("/1").c_str(), OnFirstAnswer);
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }));
    NetSend(server.Url("/2").c_str(), OnAnswer);
    server.Release();
    ASSERT_TRUE(RunUntilAnswered());
    RunFrames(20);
    ASSERT_EQ(g_answers.size(), 1u);
    EXPECT_EQ(g_answers[0].body, "second");
}

// Names that cannot be found leave the request under way without a message,
// a box or a callback.
TEST_F(HttpTest, HostNotFoundIsQuiet) {
    Start();
    testing::internal::CaptureStderr();
    for (const char* url : {"http://bad name/", "http://bad\tname:8080/"}) {
        SCOPED_TRACE(url);
        NetSend(url, OnAnswer);
        RunFrames(3);
        EXPECT_EQ(corvella::HttpState(), 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TakeDiagnostics(), "");
    EXPECT_TRUE(g_answers.empty());
    EXPECT_TRUE(g_netEvents.empty());
}

// A connection that is refused ends in the message box (printed headless)
// and no callback.
TEST_F(HttpTest, RefusedConnectionShowsTheMessageBox) {
    Start();
    testing::internal::CaptureStderr();
    NetSend(("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/").c_str(), OnAnswer);
    RunUntil([] { return !g_netEvents.empty(); });
    RunFrames(10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TakeDiagnostics(), "corvella: message box: Network Error: Connection to Server Failed.\n");
    EXPECT_TRUE(g_answers.empty());
    EXPECT_EQ(corvella::HttpState(), 1);
    // One connect event, then the broken stream's read and close, and quiet.
    EXPECT_EQ(g_netEvents, (std::vector<int>{corvella::kNetEventConnect, corvella::kNetEventRead,
                                             corvella::kNetEventClose}));
}

// Hostile answers: the frames keep running, memory stays bounded, and the
// request ends with a diagnostic where it can never complete.
TEST_F(HttpTest, LengthPastTheLimitIsRefusedAtOnce) {
    Start();
    TestServer server({[](ServerConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 999999999\r\n\r\n");
        for (int i = 0; i < 200 && c.Send(std::string(1000, 'x'));)
            ++i;
    }});
    NetSend(server.Url("/").c_str(), OnAnswer);
    ASSERT_TRUE(RunUntil([&] { return !diag_.empty(); }));
    EXPECT_EQ(TakeDiagnostics(), "NetSend - answer larger than 67108864 bytes, request abandoned\n");
    EXPECT_EQ(corvella::HttpState(), 0);
    EXPECT_EQ(corvella::HttpReceiveCapacity(), 0u);
    RunFrames(5);
    EXPECT_TRUE(g_answers.empty());
}

TEST_F(HttpTest, SlowBodyOfALargeLengthKeepsFramesRunning) {
    Start();
    TestServer server({[](ServerConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 60000000\r\n\r\n");
        for (int i = 0; i < 100 && c.SendBytewise("y", 10);)
            ++i;
    }});
    NetSend(server.Url("/").c_str(), OnAnswer);
    int32_t start = corvella::FrameCount();
    RunFrames(30);
    EXPECT_EQ(corvella::FrameCount(), start + 30);
    EXPECT_EQ(corvella::HttpState(), 1);
    // The buffer holds what arrived and room for one receive, not the length.
    EXPECT_LE(corvella::HttpReceiveCapacity(), 2u * 128000u);
    NetSend("http:///", OnAnswer);
    EXPECT_EQ(corvella::HttpReceiveCapacity(), 0u);
    EXPECT_TRUE(g_answers.empty());
    EXPECT_EQ(TakeDiagnostics(), "NetSend - url has no host name\n");
}

TEST_F(HttpTest, EndlessChunksMeetTheLimit) {
    Start();
    corvella::HttpSetAnswerLimit(100000);
    TestServer server({[](ServerConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
        std::string chunks;
        for (int i = 0; i < 1000; ++i)
            chunks += "1\r\nx\r\n";
        for (int i = 0; i < 100 && c.Send(chunks);)
            ++i;
    }});
    NetSend(server.Url("/").c_str(), OnAnswer);
    ASSERT_TRUE(RunUntil([&] { return !diag_.empty(); }));
    EXPECT_EQ(TakeDiagnostics(), "NetSend - answer larger than 100000 bytes, request abandoned\n");
    EXPECT_EQ(corvella::HttpState(), 0);
    EXPECT_TRUE(g_answers.empty());
}

TEST_F(HttpTest, BadChunkSizeEndsTheRequest) {
    Start();
    TestServer server(
        {Answers("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nxyz\r\n")});
    NetSend(server.Url("/").c_str(), OnAnswer);
    ASSERT_TRUE(RunUntil([&] { return !diag_.empty(); }));
    EXPECT_EQ(TakeDiagnostics(), "NetSend - chunk size is not hexadecimal, request abandoned\n");
    EXPECT_EQ(corvella::HttpState(), 0);
    EXPECT_TRUE(g_answers.empty());
}

TEST_F(HttpTest, ResetMidHeaderLeavesTheRequestWaiting) {
    Start();
    TestServer server({[](ServerConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c.Reset();
    }});
    NetSend(server.Url("/").c_str(), OnAnswer);
    ASSERT_TRUE(
        RunUntil([] { return !g_netEvents.empty() && g_netEvents.back() == corvella::kNetEventClose; }));
    size_t events = g_netEvents.size();
    int32_t start = corvella::FrameCount();
    RunFrames(20);
    EXPECT_EQ(corvella::FrameCount(), start + 20);
    EXPECT_EQ(g_netEvents.size(), events); // nothing more after the close
    EXPECT_EQ(corvella::HttpState(), 1);
    EXPECT_TRUE(g_answers.empty());
    EXPECT_EQ(TakeDiagnostics(), "");
}

// An answer that comes a byte about every frame: frames run all the while
// and the body comes whole.
TEST_F(HttpTest, OneBytePerFrame) {
    Start();
    TestServer server({[](ServerConnection& c) { c.SendBytewise(kChunked, 35); }});
    NetSend(server.Url("/").c_str(), OnAnswer);
    ASSERT_TRUE(RunUntilAnswered(3000));
    EXPECT_EQ(g_answers[0].body, "hello world");
    EXPECT_GT(g_answers[0].frame, 1);
    // Every byte came in a read event of its own or with a few others.
    EXPECT_GT(g_netEvents.size(), kChunked.size() / 4);
}

} // namespace
