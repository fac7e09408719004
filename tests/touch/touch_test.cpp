// Touch regions: the topmost enabled region under a press captures the
// touch and gets every move and the release, wherever they land.
#include "corvella.h"
#include "runtime_fixture.h"
#include "touch/touch.h"

#include <climits>
#include <tuple>
#include <vector>

using namespace corvella;

namespace {

using Call = std::tuple<int, int, int, int>; // id, event, x, y
std::vector<Call> g_calls;
// Handle of a region that Record switches off during a move, or 0 for none. This lets a test
// disable a region from inside its own callback.
int g_disableOnMove = 0;

// The events are 1 for a press, 2 for a move and 3 for a release. TouchDown passes the result on,
// so 21 says that region 2 got a press, and 0 that nothing was hit.
int Record(int id, int event, int x, int y) {
    g_calls.emplace_back(id, event, x, y);
    if (event == 2 && g_disableOnMove) TouchSetVisible(g_disableOnMove, 0);
    return id * 10 + event;
}

class TouchTest : public RuntimeTest {
  protected:
    // The globals are reset because they would otherwise carry the calls of one test into the
    // next.
    void SetUp() override {
        RuntimeTest::SetUp();
        g_calls.clear();
        g_disableOnMove = 0;
        Start();
    }
};

TEST_F(TouchTest, PressGoesToTheTopmostEnabledRegionAndCapturesIt) {
    int a = TouchAdd(0, 0, 100, 100, Record, 1);
    int b = TouchAdd(50, 50, 100, 100, Record, 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // The point lies in both regions, which cover 0 to 99 and 50 to 149 in each direction.
    EXPECT_EQ(TouchDown(60, 60), 21) << "the overlap belongs to the region added later";
    EXPECT_EQ(TouchCapture(), b);
    TouchMove(500, -7); // outside every region: still the captured one
    TouchUp(501, -8);
    EXPECT_EQ(TouchCapture(), 0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{2, 1, 60, 60}, {2, 2, 500, -7}, {2, 3, 501, -8}}));

    g_calls.clear();
    TouchSetVisible(b, 0);
    EXPECT_EQ(TouchDown(60, 60), 11) << "a disabled region is skipped";
    TouchUp(60, 60);
    TouchMove(61, 61); // no touch held: nobody is told
    EXPECT_EQ(g_calls, (std::vector<Call>{{1, 1, 60, 60}, {1, 3, 60, 60}}));
}

TEST_F(TouchTest, RightAndBottomEdgesAreExclusive) {
    TouchAdd(10, 20, 30, 40, Record, 7);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{10, 20, true},  {39, 59, true}, {40, 20, false},
                 {10, 60, false}, {9, 20, false}, {10, 19, false}};
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(TouchDown(c.x, c.y), c.hit ? 71 : 0) << c.x << "," << c.y;
        // After a miss nothing is captured, so this release reaches nobody and the list stays
        // empty.
        TouchUp(c.x, c.y);
        EXPECT_EQ(g_calls.size(), c.hit ? 2u : 0u);
    }
}

TEST_F(TouchTest, DisablingTheCapturedRegionDoesNotStopItsDrag) {
    int t = TouchAdd(0, 0, 50, 50, Record, 3);
    g_disableOnMove = t;
    TouchDown(5, 5);
    // The first move disables the region from within its callback. The second move and the release
    // must still arrive, which makes four calls with the press.
    TouchMove(6, 6);
    TouchMove(70, 70);
    TouchUp(70, 70);
    EXPECT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(std::get<1>(g_calls[3]), 3);
}

TEST_F(TouchTest, MissLeavesTheCaptureAsItWas) {
    TouchAdd(0, 0, 50, 50, Record, 3);
    TouchDown(5, 5);
    EXPECT_EQ(TouchDown(200, 200), 0);
    EXPECT_EQ(TouchCapture(), 1);
}

TEST_F(TouchTest, BadHandlesAreRefusedWithTheirMessage) {
    // Recognisable values show that a refused TouchGetxy leaves both outputs alone.
    int x = 123, y = 456;
    EXPECT_EQ(TouchGetxy(5, &x, &y), 0);
    EXPECT_EQ(TouchGetxy(-1, &x, &y), 0);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
    EXPECT_EQ(TouchSetxy(1, 0, 0), 0);
    EXPECT_EQ(TouchSetVisible(99, 1), 0);
    EXPECT_EQ(ViewSetTouch(0, 1), 0);
    EXPECT_EQ(ViewSetTouch(77, 1), 0);
    EXPECT_EQ(TakeDiagnostics(), "TouchGetxy - touch does not exist\n"
                                 "TouchGetxy - touch does not exist\n"
                                 "TouchSetxy - touch does not exist\n"
                                 "TouchSetVisible - touch does not exist\n"
                                 "ViewSetTouch - view=0\n"
                                 "ViewSetTouch - view does not exist\n");
}

TEST_F(TouchTest, TableHolds999Regions) {
    for (int i = 1; i <= 999; ++i)
        ASSERT_EQ(TouchAdd(0, 0, 1, 1, Record, i), i);
    EXPECT_EQ(TouchAdd(0, 0, 1, 1, Record, 1000), 0);
    EXPECT_EQ(TakeDiagnostics(), "TouchAdd - Maximum number of touches exceeded\n");
}

TEST_F(TouchTest, LinkedRegionFollowsItsView) {
    int v = ViewAdd(0, 10, 20); // image 0 is 10 x 10
    int t = TouchAdd(0, 0, 1, 1, Record, 4);
    // Linking gives the region the view's place and size at once: the 1 x 1 region now covers (10,
    // 20) to (19, 29).
    EXPECT_EQ(ViewSetTouch(v, t), 1);
    int x = 0, y = 0;
    TouchGetxy(t, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(TouchDown(19, 29), 41);
    TouchUp(19, 29);

    ViewSetxy(v, 100, 100);
    EXPECT_EQ(TouchDown(105, 105), 41);
    TouchUp(105, 105);
    ViewSetVisible(v, 0);
    EXPECT_EQ(TouchDown(105, 105), 0);
    // Any value but 0 is meant to show the view, and the region is enabled again with it.
    ViewSetVisible(v, 2);
    EXPECT_EQ(TouchDown(105, 105), 41);
    TouchUp(105, 105);

    // The region grows with the view, so its last pixel moves from (109, 109) to (139, 139).
    ViewSetSize(v, 40, 40);
    EXPECT_EQ(TouchDown(139, 139), 41);
    TouchUp(139, 139);

    // A link to a handle outside the table is stored but never used.
    ViewSetTouch(v, 5000);
    ViewSetxy(v, 0, 0);
    EXPECT_EQ(TakeDiagnostics(), "");
}

TEST_F(TouchTest, ViewAddTouchMakesALinkedRegionOfTheImageSize) {
    int v = ViewAddTouch("missing.png", 30, 40, Record, 9);
    EXPECT_GT(v, 0);
    EXPECT_EQ(TouchDown(39, 49), 91) << "a missing file gives image 0's 10 x 10";
    TouchUp(39, 49);
    EXPECT_EQ(TouchDown(40, 50), 0);
    ViewSetxy(v, 0, 0);
    // The region follows the view to its new corner without an explicit ViewSetTouch.
    EXPECT_EQ(TouchDown(0, 0), 91);
}

TEST_F(TouchTest, ScrollMovesEverythingThereAndBack) {
    int v = ViewAdd(0, 10, 200);
    int linked = TouchAdd(0, 0, 1, 1, Record, 1);
    ViewSetTouch(v, linked);
    int loose = TouchAdd(50, 150, 5, 5, Record, 2);
    // The arguments are an offset from the original layout and not a further step, which is why
    // (0, 0) later brings things back. The linked region must end at 200 - 100 = 100: moving it
    // once by itself and again with its view would give 0.
    ViewScrollAll(0, 100);
    int x = 0, y = 0;
    EXPECT_EQ(ViewGety(v), 100);
    TouchGetxy(linked, &x, &y);
    EXPECT_EQ(y, 100);
    TouchGetxy(loose, &x, &y);
    EXPECT_EQ(y, 50);
    ViewScrollAll(0, 0);
    EXPECT_EQ(ViewGety(v), 200);
    TouchGetxy(linked, &x, &y);
    EXPECT_EQ(y, 200);
    TouchGetxy(loose, &x, &y);
    EXPECT_EQ(y, 150);
}

// The hit rule holds for every int: a region's far edge is its corner plus its
// size in full, never wrapped around to the negative side.
TEST_F(TouchTest, RegionsAtTheEndsOfTheIntRange) {
    TouchAdd(0, 0, 10, 10, Record, 1);
    // The far edge is 1 + 2147483647, one more than an int can hold. If it wrapped to a negative
    // number, the region would contain no point and (5, 5) would go to region 1.
    TouchAdd(1, 1, INT_MAX, INT_MAX, Record, 2);
    EXPECT_EQ(TouchDown(5, 5), 21) << "the newer region reaches past (5, 5)";
    TouchUp(5, 5);
    // Region 3 covers y from INT_MIN to -2: INT_MAX rows.
    TouchAdd(INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX, Record, 3);
    EXPECT_EQ(TouchDown(INT_MAX, -2), 31);
    TouchUp(INT_MAX, -2);
    EXPECT_EQ(TouchDown(INT_MAX, -1), 0) << "one past the bottom of region 3, above region 2";
    EXPECT_EQ(TouchDown(INT_MAX, INT_MAX), 21);
    TouchUp(INT_MAX, INT_MAX);
    // This point is left of all three regions and hits none. Misses add nothing to the list, so
    // only the three successful touches appear below.
    EXPECT_EQ(TouchDown(INT_MIN, INT_MIN), 0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{2, 1, 5, 5},
                                          {2, 3, 5, 5},
                                          {3, 1, INT_MAX, -2},
                                          {3, 3, INT_MAX, -2},
                                          {2, 1, INT_MAX, INT_MAX},
                                          {2, 3, INT_MAX, INT_MAX}}));
}

} // namespace
