// The rules that turn sockets' readiness into network events, the same on
// every system: checked against a stand-in for the system's wait, which
// records what it was asked to watch and answers with the readiness a test
// gives it.
#include "platform/socket_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace corvella;

namespace {

struct Seen {
    int socket, code, error;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> g_events;
void Record(const PlatformEvent& e) {
    ASSERT_EQ(e.type, EventType::Net);
    g_events.push_back({e.x, e.code, e.y});
}

// The stand-in wait: per handle, the readiness to report; and what it was
// asked, one text per call ("w3 r5 @20": connect watch on 3, read watch on
// 5, waiting up to 20 ms).
std::map<SystemSocket, SocketWatch> g_ready;
std::vector<std::string> g_waits;
bool g_waitFails = false;

bool FakeWait(SocketWatch* watches, int count, int waitMs) {
    std::string asked;
    for (int i = 0; i < count; ++i) {
        asked += (watches[i].connecting ? "w" : "r") + std::to_string(watches[i].handle) + " ";
        auto found = g_ready.find(watches[i].handle);
        if (found == g_ready.end()) continue;
        const SocketWatch& r = found->second;
        watches[i].writable = r.writable;
        watches[i].readable = r.readable;
        watches[i].error = r.error;
        watches[i].hungUp = r.hungUp;
        watches[i].connectError = r.connectError;
    }
    g_waits.push_back(asked + "@" + std::to_string(waitMs));
    return !g_waitFails;
}

SocketWatch Ready(bool writable, bool readable, bool error = false, bool hungUp = false,
                  int connectError = 0) {
    SocketWatch w;
    w.writable = writable;
    w.readable = readable;
    w.error = error;
    w.hungUp = hungUp;
    w.connectError = connectError;
    return w;
}

class SocketTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        g_ready.clear();
        g_waits.clear();
        g_waitFails = false;
    }
    // One pass of the loop: the events it gave and the waits it made.
    std::vector<Seen> Poll(int waitMs = 20) {
        g_events.clear();
        table.Poll(Record, waitMs, FakeWait);
        return g_events;
    }
    std::string Waits() {
        std::string all;
        for (const std::string& w : g_waits)
            all += (all.empty() ? "" : "; ") + w;
        g_waits.clear();
        return all;
    }
    SocketTable table;
};

using Events = std::vector<Seen>;

// A made connection: one connect event, then one read event per receive
// while bytes wait, and one close event when the stream ends.
TEST_F(SocketTableTest, MadeConnectionGivesConnectReadsAndOneClose) {
    int id = table.Add(7, 0);
    ASSERT_EQ(id, 1);
    EXPECT_EQ(Poll(), Events{});
    EXPECT_EQ(Waits(), "w7 @20");
    g_ready[7] = Ready(true, false);
    EXPECT_EQ(Poll(), (Events{{id, kNetEventConnect, 0}}));
    // Readable bytes are reported once, and again only after a receive.
    g_ready[7] = Ready(true, true);
    EXPECT_EQ(Poll(), (Events{{id, kNetEventRead, 0}}));
    EXPECT_EQ(Waits(), "w7 @20; r7 @20");
    EXPECT_EQ(Poll(), Events{});
    EXPECT_EQ(Waits(), "") << "a socket whose read event is unanswered is not watched";
    SystemSocket h = 0;
    ASSERT_TRUE(table.StartReceive(id, &h));
    EXPECT_EQ(h, 7u);
    EXPECT_EQ(table.FinishReceive(id, 100, false), 100);
    EXPECT_EQ(Poll(), (Events{{id, kNetEventRead, 0}}));
    // Nothing waiting yet is no end of the stream.
    ASSERT_TRUE(table.StartReceive(id, &h));
    EXPECT_EQ(table.FinishReceive(id, -1, true), -1);
    g_ready[7] = Ready(true, false);
    EXPECT_EQ(Poll(), Events{});
    // The end: a close event, once, and no socket is watched any more.
    ASSERT_TRUE(table.StartReceive(id, &h));
    EXPECT_EQ(table.FinishReceive(id, 0, false), 0);
    EXPECT_EQ(Waits(), "r7 @20; r7 @20");
    EXPECT_EQ(Poll(), (Events{{id, kNetEventClose, 0}}));
    EXPECT_EQ(Waits(), "") << "an event due is not held up by a wait, and an ended stream is not watched";
    EXPECT_EQ(Poll(), Events{});
    ASSERT_TRUE(table.StartReceive(id, &h));
    EXPECT_EQ(table.FinishReceive(id, 0, false), 0);
    EXPECT_EQ(Poll(), Events{}) << "one close event only";
}

// A receive that fails with an error (not "nothing yet") ends the stream.
TEST_F(SocketTableTest, ReceiveErrorEndsTheStream) {
    int id = table.Add(3, 0);
    g_ready[3] = Ready(true, false);
    Poll();
    SystemSocket h = 0;
    ASSERT_TRUE(table.StartReceive(id, &h));
    EXPECT_EQ(table.FinishReceive(id, -1, false), -1);
    EXPECT_EQ(Poll(), (Events{{id, kNetEventClose, 0}}));
}

// However the attempt fails (at once, or as the wait sees it), the program
// gets the connect event with the error, then a read event without any wait
// for the socket, and after its receive the close event; the socket never
// sends.
TEST_F(SocketTableTest, FailedConnectionGivesConnectReadAndClose) {
    struct Case {
        const char* what;
        int errorAtOnce;       // the attempt failed before any wait
        SocketWatch readiness; // else what the wait sees
        int error;             // the error of the connect event
    };
    const Case cases[] = {
        {"refused at once", 111, {}, 111},
        {"error seen by the wait", 0, Ready(false, false, true, false, 10061), 10061},
        {"hung up seen by the wait", 0, Ready(false, false, false, true, 104), 104},
        {"writable with an error", 0, Ready(true, false, false, false, 113), 113},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int id = table.Add(9, c.errorAtOnce);
        ASSERT_NE(id, 0);
        g_ready[9] = c.readiness;
        EXPECT_EQ(Poll(), (Events{{id, kNetEventConnect, c.error}}));
        EXPECT_EQ(Waits(), c.errorAtOnce ? "" : "w9 @20");
        SystemSocket h = 0;
        EXPECT_FALSE(table.Sendable(id, &h));
        EXPECT_EQ(Poll(), (Events{{id, kNetEventRead, 0}}));
        EXPECT_EQ(Waits(), "");
        EXPECT_EQ(Poll(), Events{});
        EXPECT_FALSE(table.StartReceive(id, &h)) << "no stream to receive from";
        EXPECT_EQ(Poll(), (Events{{id, kNetEventClose, 0}}));
        EXPECT_EQ(Poll(), Events{});
        EXPECT_EQ(Waits(), "");
        EXPECT_TRUE(table.Remove(id, &h));
        EXPECT_EQ(h, 9u);
    }
}

// Numbers are never handed out twice; a full table takes no socket; unknown
// numbers are refused by every call.
TEST_F(SocketTableTest, NumbersAreNeverReusedAndUnknownOnesRefused) {
    std::vector<int> ids;
    for (int i = 0; i < SocketTable::kMaxSockets; ++i)
        ids.push_back(table.Add(100 + i, 0));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(table.HasRoom());
    EXPECT_EQ(table.Add(200, 0), 0);
    SystemSocket h = 0;
    ASSERT_TRUE(table.Remove(3, &h));
    EXPECT_EQ(h, 102u);
    EXPECT_TRUE(table.HasRoom());
    EXPECT_EQ(table.Add(300, 0), 9);
    for (int unknown : {0, -1, 3, 10, 1 << 30}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(table.Sendable(unknown, &h));
        EXPECT_FALSE(table.StartReceive(unknown, &h));
        EXPECT_EQ(table.FinishReceive(unknown, 5, false), -1);
        EXPECT_FALSE(table.Remove(unknown, &h));
    }
    std::vector<SystemSocket> closed;
    static std::vector<SystemSocket>* s_closed;
    s_closed = &closed;
    table.RemoveAll([](SystemSocket handle) { s_closed->push_back(handle); });
    EXPECT_EQ(closed, (std::vector<SystemSocket>{100, 101, 300, 103, 104, 105, 106, 107}));
    EXPECT_EQ(Poll(), Events{});
    EXPECT_EQ(Waits(), "") << "an empty table waits for nothing";
    EXPECT_EQ(table.Add(400, 0), 10);
}

// A wait that fails reports nothing for the sockets it watched, and events
// already due still come.
TEST_F(SocketTableTest, FailedWaitReportsOnlyWhatWasDue) {
    int waiting = table.Add(1, 0);
    int refused = table.Add(2, 111);
    g_ready[1] = Ready(true, false);
    g_waitFails = true;
    EXPECT_EQ(Poll(), (Events{{refused, kNetEventConnect, 111}}));
    g_waitFails = false;
    EXPECT_EQ(Poll(), (Events{{waiting, kNetEventConnect, 0}, {refused, kNetEventRead, 0}}));
}

} // namespace
