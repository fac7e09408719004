// The network's pace on the virtual clock: headless frames run at once, but
// while a request is in flight each wait between frames lasts real time, so
// an answer arrives after about as many frames as in a window (one per 33 ms
// of the server's delay), on a quiet machine as on a busy one.
#include "corvella.h"
#include "http_test_server.h"
#include "platform/platform.h"
#include "runtime_fixture.h"

#include <chrono>
#include <thread>

namespace {

int g_answerFrame = -1;
int g_answerEvent = 0;

int OnAnswer(int event, const char*, int) {
    g_answerFrame = corvella::FrameCount();
    g_answerEvent = event;
    return 0;
}

class HttpPaceTest : public RuntimeTest {};

TEST_F(HttpPaceTest, AnswerTakesAboutOneFramePer33MsOfDelay) {
    struct Case {
        int delayMs;
        int fewestFrames, mostFrames; // 1000 / 33 is 30 frames in a window
    };
    const Case cases[] = {{300, 4, 16}, {1000, 20, 45}};
    // The promise this pace rests on: a wait watches a request for a frame.
    EXPECT_GE(corvella::FindWindowBackend("headless")->net_wait_ms, 30);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayMs);
        g_answerFrame = -1;
        // The server holds its answer for the delay after reading the request.
        TestServer server({[&c](ServerConnection& connection) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
            connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        }});
        const int sentAt = corvella::FrameCount();
        ASSERT_EQ(NetSend(server.Url("/").c_str(), OnAnswer), 0);
        // Bounded: far more frames than any pace in range would take.
        for (int i = 0; i < 400 && g_answerFrame < 0; ++i)
            RunUntilFrame(corvella::FrameCount() + 1);
        ASSERT_GE(g_answerFrame, 0);
        EXPECT_EQ(g_answerEvent, 1);
        const int frames = g_answerFrame - sentAt;
        std::printf("answer after %d ms came %d frames later\n", c.delayMs, frames);
        EXPECT_GE(frames, c.fewestFrames);
        EXPECT_LE(frames, c.mostFrames);
    }
    EXPECT_EQ(TakeDiagnostics(), "");
}

} // namespace
