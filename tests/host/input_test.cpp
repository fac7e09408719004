// Input emulation: the mouse over the device picture becomes touches, tilt,
// the rotate and home buttons; characters become the game's key codes.
#include "core/screen.h"
#include "corvella.h"
#include "host/device.h"
#include "host/host.h"
#include "host/input.h"
#include "runtime_fixture.h"

#include <tuple>
#include <vector>

using namespace corvella;

namespace {

using Call = std::tuple<int, int, int>; // event, x, y
std::vector<Call> g_touches;
std::vector<int> g_orientations;

int RecordTouch(int, int event, int x, int y) {
    g_touches.emplace_back(event, x, y);
    return 0;
}
int RecordOrientation(int o) {
    g_orientations.push_back(o);
    return 0;
}

class InputTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_touches.clear();
        g_orientations.clear();
        Start();
        TouchAdd(0, 0, 1024, 1024, RecordTouch, 1); // the whole screen
    }
};

TEST_F(InputTest, ScreenPressesBecomeTouchesInScreenPixels) {
    InputMouseDown(33, 131); // the screen's first pixel in phone portrait
    InputMouseMove(352, 610);
    InputMouseMove(353, 610); // one column right of the screen: no move
    InputMouseUp(352, 610);
    EXPECT_EQ(g_touches, (std::vector<Call>{{1, 0, 0}, {2, 319, 479}, {3, 319, 479}}));

    g_touches.clear();
    InputMouseDown(353, 131); // the screen's last column is 352
    InputMouseUp(353, 131);
    EXPECT_TRUE(g_touches.empty());
}

TEST_F(InputTest, DragLeavingTheScreenGetsNoReleaseOutside) {
    InputMouseDown(100, 200);
    InputMouseMove(110, 200);
    InputMouseMove(10, 200); // on the rim
    InputMouseUp(10, 200);
    EXPECT_EQ(g_touches, (std::vector<Call>{{1, 67, 69}, {2, 77, 69}}));
}

TEST_F(InputTest, RimDragAfterACapturedTouchDeliversNothing) {
    // A touch left captured (its release came outside the screen), then the
    // device is dragged by its rim: a fast flick puts the mouse over the
    // screen before the window catches up, yet none of it is a touch.
    InputMouseDown(100, 200);
    InputMouseUp(10, 200);
    g_touches.clear();
    InputMouseDown(10, 200); // the rim, left of the screen
    InputMouseMove(120, 300);
    InputMouseMove(200, 400);
    InputMouseUp(200, 400);
    EXPECT_TRUE(g_touches.empty());
    // The next press on the screen is a touch again.
    InputMouseDown(100, 200);
    EXPECT_EQ(g_touches, (std::vector<Call>{{1, 67, 69}}));
}

TEST_F(InputTest, TiltPadGivesThousandthsOfG) {
    const DeviceGeometry& d = Geometry();
    // The tilt pad overlaps the screen at the top; press below the screen.
    InputMouseDown(d.tiltX, d.tiltY);
    EXPECT_EQ(AccelGetx(), 0) << "nothing changes until the mouse moves";
    struct Case {
        int dx, dy, ax, ay;
    } cases[] = {{50, 0, 1000, 0}, {1, 0, 19, 0}, {-1, 0, -19, 0}, {0, 50, 0, 1000}, {-72, 71, -1439, 1419}};
    for (const Case& c : cases) {
        InputMouseMove(d.tiltX + c.dx, d.tiltY + c.dy);
        EXPECT_EQ(AccelGetx(), c.ax) << c.dx;
        EXPECT_EQ(AccelGety(), c.ay) << c.dy;
        EXPECT_EQ(AccelGetz(), 0);
    }
    InputMouseMove(d.tiltX + 72, d.tiltY); // outside the square: values kept
    EXPECT_EQ(AccelGetx(), -1439);
    InputMouseUp(d.tiltX + 200, d.tiltY);
    EXPECT_EQ(AccelGetx(), 0);
    EXPECT_EQ(AccelGety(), 0);
    EXPECT_TRUE(g_touches.empty());
}

TEST_F(InputTest, RotateButtonTurnsTheDeviceWhenAllowedAndDeliversNoTouch) {
    const DeviceGeometry& portrait = GeometryFor(false, false);
    InputMouseDown(portrait.rotateX, portrait.rotateY);
    EXPECT_EQ(TakeDiagnostics(), "");
    InputMouseUp(portrait.rotateX, portrait.rotateY);
    EXPECT_EQ(TakeDiagnostics(), "Use AutoRotateInit to allow auto rotation\n");
    EXPECT_FALSE(Landscape());

    AutoRotateInit(3, RecordOrientation);
    EXPECT_TRUE(g_orientations.empty()) << "3 in portrait changes nothing";
    InputMouseDown(portrait.rotateX - 45, portrait.rotateY + 44);
    InputMouseMove(100, 200); // over the screen
    InputMouseUp(100, 200);   // released on the screen
    EXPECT_TRUE(Landscape());
    EXPECT_EQ(g_orientations, std::vector<int>{2});
    EXPECT_TRUE(g_touches.empty());

    const DeviceGeometry& landscape = Geometry();
    EXPECT_EQ(landscape.screenX, 131);
    InputMouseDown(landscape.rotateX, landscape.rotateY);
    InputMouseUp(0, 0);
    EXPECT_FALSE(Landscape());
    EXPECT_EQ(g_orientations, (std::vector<int>{2, 1}));
}

TEST_F(InputTest, PressOrderScreenBeforeTiltAndRimGap) {
    // Phone portrait: the tilt square reaches into the screen's bottom rows.
    InputMouseDown(300, 600);
    InputMouseUp(300, 600);
    EXPECT_EQ(g_touches.size(), 2u);
    InputMouseMove(300, 600);
    EXPECT_EQ(AccelGetx(), 0);
    // Between the screen (from 33) and the body's left edge (30): nothing at all.
    g_touches.clear();
    InputMouseDown(31, 300);
    InputMouseUp(31, 300);
    EXPECT_TRUE(g_touches.empty());
    EXPECT_FALSE(HostEnded());
}

// The home button and Esc ask to end the program; the loop then closes it,
// calling AppShutdown once.
TEST_F(InputTest, HomeButtonCallsShutdownOnce) {
    const DeviceGeometry& d = Geometry();
    EXPECT_TRUE(InputMouseDown(d.homeX + d.homeSize - 1, d.homeY));
    EXPECT_TRUE(InputChar(27, false));
    EXPECT_FALSE(InputChar(27, true));
    EXPECT_EQ(testgame::shutdownCalls(), 0);
    PlatformEvent press;
    press.type = EventType::MouseDown;
    press.x = d.homeX + d.homeSize - 1;
    press.y = d.homeY;
    HostPostEvent(press);
    RunUntilFrame(FrameCount() + 1);
    EXPECT_EQ(testgame::shutdownCalls(), 1);
    EXPECT_TRUE(HostEnded());
    EXPECT_EQ(Finish(), 0);
}

TEST(CharMapTest, ControlCodesAndShift) {
    struct Case {
        int code;
        bool shift;
        int mapped;
    } cases[] = {
        {8, false, 8},    {9, false, 9},   {13, false, 13},   {27, false, 27},   {1, false, 129},
        {31, false, 159}, {0, false, 128}, {32, false, 32},   {65, true, 65},    {9, true, 11},
        {27, true, 31},   {1, true, 129},  {255, false, 255}, {127, false, 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapCharCode(c.code, c.shift), c.mapped) << c.code << " " << c.shift;
}

TEST_F(InputTest, DeviceCallsPrintTheirLines) {
    EXPECT_EQ(LcdSetStayOn(5), 5);
    EXPECT_EQ(LcdSetStayOn(0), 0);
    Vibrate();
    EXPECT_EQ(TakeDiagnostics(),
              "LCD will now stay on\nLCD will dim after timeout when not touched\nVibrate()\n");
}

} // namespace
