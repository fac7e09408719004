// A tour of the runtime on one screen: drag on the screen to move the
// finger marker, drag on the tilt pad to roll the ball, press ROTATE to turn
// the device, type into the edit field, press OK, and watch the timer-driven
// pulse and the placeholder banner. The arrow tab at the bottom right turns
// to the other pages: sound (a jingle at the chosen volume, a looped tone,
// music on the stream player; command 1000 plays Sounds/01.mp3), network
// (fetch a typed URL), a bitmap painted per pixel and a draw surface with
// every shape. Everything but a fetched answer depends only on the frame
// count and the input, so a recorded session without fetches replays to the
// same picture.
#include "corvella.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Showcase {
    int finger = 0;     // view that follows the touch
    int ball = 0;       // view rolled by the tilt sensor
    int pulse = 0;      // view moved by a timer
    int touchText = 0;  // text windows that report what happens
    int tiltText = 0;
    int okText = 0;
    int helloText = 0;
    int edit = 0;
    int bitmapText = 0;
    int okPresses = 0;
    int pulseStep = 0;
    int ballX = 300, ballY = 200;
    // The sound panel.
    int jingle = 0, tone = 0, click = 0, music = 0;
    int volume = 90;
    bool musicOn = false;
    int soundText = 0;
};

Showcase s;

int ScreenWidth(int orientation) { return orientation == 2 ? 480 : 320; }
int ScreenHeight(int orientation) { return orientation == 2 ? 320 : 480; }
int orientation = 1;

int OnTouch(int, int event, int x, int y) {
    ViewSetxy(s.finger, x - 10, y - 10);
    char line[100];
    static const char* names[] = {"", "press", "move", "release"};
    std::snprintf(line, sizeof line, "touch %s at %d, %d", names[event & 3], x, y);
    TextWinSetText(s.touchText, line);
    return 1;
}

void OnOk(int) {
    ++s.okPresses;
    char line[100];
    std::snprintf(line, sizeof line, "OK pressed %d time%s", s.okPresses, s.okPresses == 1 ? "" : "s");
    TextWinSetText(s.okText, line);
}

void OnEnter() {
    char name[100];
    EditGetText(s.edit, name);
    char line[100];
    StrAppend(line, "Hello, ", name);
    TextWinSetText(s.helloText, line);
}

// The timer moves the pulse square back and forth, one step per frame.
void OnTimer(int) {
    s.pulseStep = (s.pulseStep + 1) % 120;
    int offset = s.pulseStep < 60 ? s.pulseStep : 120 - s.pulseStep;
    ViewSetxy(s.pulse, 10 + offset * 3, ScreenHeight(orientation) - 90);
}

// The sound panel: one touch region per labelled box, its id the action.
enum SoundAction { kPlay = 101, kLoop, kStop, kQuieter, kLouder, kMusic };

void ShowSoundState(const char* what) {
    char line[100];
    std::snprintf(line, sizeof line, "sound: %s, volume %d, music %s", what, s.volume,
                  s.musicOn ? "on" : "off");
    TextWinSetText(s.soundText, line);
}

int OnSound(int id, int event, int, int) {
    if (event != 1) return 1;
    switch (id) {
    case kPlay: {
        // The jingle on channel 0 at the panel's volume.
        SoundPlayChannel(s.jingle, 0, s.volume);
        ShowSoundState("jingle");
        break;
    }
    case kLoop: {
        char what[40];
        std::snprintf(what, sizeof what, "tone on channel %d", SoundLoop(s.tone));
        ShowSoundState(what);
        break;
    }
    case kStop:
        SoundStop(s.tone);
        SoundStop(s.jingle);
        ShowSoundState("stopped");
        break;
    case kQuieter:
    case kLouder:
        s.volume += id == kLouder ? 10 : -10;
        s.volume = s.volume < 0 ? 0 : s.volume > 90 ? 90 : s.volume;
        SoundPlayChannel(s.click, 9, s.volume);
        ShowSoundState("click");
        break;
    case kMusic:
        s.musicOn = !s.musicOn;
        if (s.musicOn)
            Mp3Loop(s.music);
        else
            Mp3Stop();
        ShowSoundState(s.musicOn ? "music loop" : "music stopped");
        break;
    default: break;
    }
    return 1;
}

void AddSoundPanel(int font) {
    s.jingle = SoundAdd("Sounds/jingle.snd");
    s.tone = SoundAdd("Sounds/tone.snd");
    s.click = SoundAdd("Sounds/click.snd");
    s.music = Mp3Add("Sounds/music.mp3");
    static const char* labels[] = {"Play", "Loop", "Stop", "Vol-", "Vol+", "Music"};
    for (int i = 0; i < 6; ++i) {
        int x = 10 + i * 50, y = 238;
        int box = ViewAdd(0, x, y);
        ViewSetSize(box, 46, 22);
        ViewSetAlpha(box, 45);
        TextWinAdd(x + 6, y + 3, labels[i], font);
        TouchAdd(x, y, 46, 22, OnSound, kPlay + i);
    }
    s.soundText = TextWinAdd(10, 264, "", font);
    ShowSoundState("ready");
}

int OnRotate(int o) {
    orientation = o;
    return 0;
}

// --- Network page: type a URL into its edit field and press FETCH; the
// first line of the answer's body and its length are shown under it.
struct NetPage {
    int edit = 0;
    int status = 0; // text window: what the last request gave
};
NetPage net;

int OnFetched(int, const char* body, int length) {
    // The body is not zero-terminated; its first line is cut to fit.
    char first[48];
    int n = 0;
    while (n < length && n < static_cast<int>(sizeof first) - 1 && body[n] != '\r' && body[n] != '\n') {
        first[n] = body[n];
        ++n;
    }
    first[n] = '\0';
    char line[100];
    std::snprintf(line, sizeof line, "%d bytes: %s", length, first);
    TextWinSetText(net.status, line);
    return 0;
}

int OnFetch(int, int event, int, int) {
    if (event != 3) return 1;
    char url[100];
    EditGetText(net.edit, url);
    TextWinSetText(net.status, "fetching...");
    NetSend(url, OnFetched);
    return 1;
}

void NetPageInit(int x, int y, int font) {
    // Edit fields write in black: a bar under the field (made before it, so
    // drawn first) keeps the URL readable on the black screen.
    int bar = ViewAdd(0, x - 2, y);
    ViewSetSize(bar, 204, 22);
    ViewSetAlpha(bar, 80);
    net.edit = EditAdd(x, y, 200);
    EditSetLabel(net.edit, "http://host:port/path");
    EditSetText(net.edit, "http://127.0.0.1:8080/");
    TextWinAdd(x + 210, y + 2, "FETCH", FontNativeAdd("Arial Bold", "", 14, 0xFFFF00));
    TouchAdd(x + 205, y - 4, 60, 26, OnFetch, 2);
    net.status = TextWinAdd(x, y + 26, "no request yet", font);
}

// ---------------------------------------------------------------- Pages
// Two more pages of the tour, each drawn over the first on a dark backdrop:
// a bitmap painted pixel by pixel every frame (a plasma with a fading trail
// behind the finger), and a draw surface with every shape. The arrow tab at
// the bottom right turns the pages.

struct Pages {
    int page = 0;     // 0 the tour above, 1 bitmap, 2 draw surface
    int backdrop = 0; // draw surface that covers the first page
    int tab = 0, tabTouch = 0;
    int bitmap = 0, bitmapTitle = 0;
    int shapes = 0, wave = 0, drawTitle = 0;
    unsigned char trail[200 * 200] = {};
    unsigned int palette[256] = {};
    int sine[256] = {};
};

Pages pages;
constexpr int kBitmapSide = 200;

// Points of the shapes page: x, y pairs ended by an x of -1. The surface
// reads them at every frame, so they live as long as the program.
int g_star[] = {170, 92, 188, 150, 132, 114, 208, 114, 152, 150, -1, 0};
int g_hexagon[] = {240, 100, 270, 100, 285, 125, 270, 150, 240, 150, 225, 125, -1, 0};
int g_arrow[] = {14, 6, 30, 14, 14, 22, -1, 0};

void ShowPage(int page) {
    pages.page = page;
    DrawSetVisible(pages.backdrop, page != 0);
    BitmapSetVisible(pages.bitmap, page == 1);
    TextWinSetVisible(pages.bitmapTitle, page == 1);
    DrawSetVisible(pages.shapes, page == 2);
    DrawSetVisible(pages.wave, page == 2);
    TextWinSetVisible(pages.drawTitle, page == 2);
}

int OnTab(int, int event, int, int) {
    if (event == 1) ShowPage((pages.page + 1) % 3);
    return 1;
}

void BitmapPageInit(int font) {
    // A sine table in 0..255 and a palette that runs through the colours,
    // premultiplied at 80 percent opacity.
    for (int i = 0; i < 256; ++i) {
        const double a = i * 6.283185307179586 / 256;
        pages.sine[i] = static_cast<int>(127.5 + 127.5 * std::sin(a));
        const int r = static_cast<int>(127.5 + 127.5 * std::sin(a));
        const int g = static_cast<int>(127.5 + 127.5 * std::sin(a + 2.094));
        const int b = static_cast<int>(127.5 + 127.5 * std::sin(a + 4.189));
        const int alpha = 204;
        pages.palette[i] = static_cast<unsigned>((b * alpha + 128) / 255) << 24 |
                           static_cast<unsigned>((g * alpha + 128) / 255) << 16 |
                           static_cast<unsigned>((r * alpha + 128) / 255) << 8 | alpha;
    }
    pages.bitmap = BitmapAdd(0, 0, kBitmapSide, kBitmapSide);
    pages.bitmapTitle = TextWinAdd(10, 8, "Bitmap: plasma, drag for a trail", font);
}

void BitmapPageFrame(int frame) {
    const int w = ScreenWidth(orientation), h = ScreenHeight(orientation);
    const int left = (w - kBitmapSide) / 2, top = (h - kBitmapSide) / 2;
    BitmapSetxy(pages.bitmap, left, top);
    // The trail fades by an eighth each frame; the finger lights a disc.
    for (unsigned char& t : pages.trail)
        t = static_cast<unsigned char>(t - (t + 7) / 8);
    const int fx = ViewGetx(s.finger) + 10 - left, fy = ViewGety(s.finger) + 10 - top;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            const int x = fx + dx, y = fy + dy;
            if (dx * dx + dy * dy <= 144 && x >= 0 && y >= 0 && x < kBitmapSide && y < kBitmapSide)
                pages.trail[y * kBitmapSide + x] = 255;
        }
    // Every pixel written straight into the work buffer, then shown at once.
    unsigned int* bits = BitmapGetBits(pages.bitmap);
    if (!bits) return;
    const int t = frame * 3;
    for (int y = 0; y < kBitmapSide; ++y)
        for (int x = 0; x < kBitmapSide; ++x) {
            const int v = pages.sine[(x * 2 + t) & 255] + pages.sine[(y * 3 - t) & 255] +
                          pages.sine[((x + y) + t / 2) & 255] + pages.sine[(x * x / 64 + y * y / 64) & 255];
            unsigned int px = pages.palette[(v / 4) & 255];
            const unsigned trail = pages.trail[y * kBitmapSide + x];
            if (trail) {
                // White light added over the plasma, capped at full.
                unsigned int out = std::max<unsigned>(px & 255, trail);
                for (int shift = 8; shift < 32; shift += 8)
                    out |= std::min<unsigned>(255, ((px >> shift) & 255) + trail) << shift;
                px = out;
            }
            bits[y * kBitmapSide + x] = px;
        }
    BitmapUpdate(pages.bitmap);
}

void DrawPageInit(int font) {
    pages.drawTitle = TextWinAdd(10, 8, "Draw surface: every shape", font);
    const int h = pages.shapes = DrawWinAdd(0, 0, 300, 240);
    // Lines: a fan in three widths.
    const int fan[] = {0xFF5050, 0xFFB000, 0x50FF50, 0x50A0FF};
    for (int i = 0; i < 4; ++i) {
        DrawSetColor(h, fan[i]);
        DrawSetPenWidth(h, 1 + 2 * i);
        DrawLine(h, 10, 10 + i * 14, 70, 10 + i * 8);
    }
    // Rectangles and ellipses, outlined and filled.
    DrawSetPenWidth(h, 1);
    DrawSetColor(h, 0xFF3030);
    DrawSquare(h, 80, 10, 50, 40);
    DrawSetPenWidth(h, 3);
    DrawSetFillColor(h, 0x3060FF);
    DrawSquareFill(h, 140, 12, 46, 36);
    DrawSetPenWidth(h, 2);
    DrawSetColor(h, 0xFFE040);
    DrawCircle(h, 196, 10, 44, 40);
    DrawSetFillColor(h, 0x30C060);
    DrawCircleFill(h, 250, 10, 44, 40);
    // A ring of four quarter arcs, counter-clockwise from the right.
    const int quarter[] = {0xFF4040, 0xFFD040, 0x40E040, 0x4080FF};
    DrawSetPenWidth(h, 5);
    for (int i = 0; i < 4; ++i) {
        DrawSetColor(h, quarter[i]);
        DrawArc(h, 50, 125, 35, i * 90, 90);
    }
    // A star filled by the alternate rule (its middle stays open) and a hexagon outline.
    DrawSetPenWidth(h, 1);
    DrawSetFillColor(h, 0xFFA0E0);
    DrawPolyFill(h, g_star);
    DrawSetColor(h, 0xA0FFFF);
    DrawSetPenWidth(h, 2);
    DrawPoly(h, g_hexagon);
    // A big circle cut at the surface's edge.
    DrawSetPenWidth(h, 1);
    DrawSetColor(h, 0x808080);
    DrawCircle(h, 230, 170, 120, 120);
    // A second surface redrawn every frame: a moving wave.
    pages.wave = DrawWinAdd(0, 0, 260, 50);
}

void DrawPageFrame(int frame) {
    const int left = (ScreenWidth(orientation) - 300) / 2, top = orientation == 2 ? 36 : 60;
    DrawSetxy(pages.shapes, left, top);
    DrawSetxy(pages.wave, left + 20, top + 185);
    DrawClear(pages.wave);
    DrawSetColor(pages.wave, 0x40FFD0);
    DrawSetPenWidth(pages.wave, 2);
    for (int x = 0; x <= 260; x += 4) {
        const int y = 25 + pages.sine[(x * 2 + frame * 8) & 255] * 20 / 255 - 10;
        if (x == 0)
            DrawMoveTo(pages.wave, x, y);
        else
            DrawLineTo(pages.wave, x, y);
    }
}

void PagesInit() {
    int font = FontNativeAdd("Arial Bold", "", 18, 0xFFFF80);
    pages.backdrop = DrawWinAdd(0, 0, 1024, 1024);
    DrawSetFillColor(pages.backdrop, 0x101828);
    DrawSquareFill(pages.backdrop, 0, 0, 1024, 1024);
    BitmapPageInit(font);
    DrawPageInit(font);
    // The tab: an arrow on a rounded plate, over every page.
    pages.tab = DrawWinAdd(0, 0, 44, 28);
    DrawSetFillColor(pages.tab, 0x3050A0);
    DrawCircleFill(pages.tab, 0, 0, 28, 28);
    DrawCircleFill(pages.tab, 16, 0, 28, 28);
    DrawSquareFill(pages.tab, 14, 0, 16, 28);
    DrawSetFillColor(pages.tab, 0xFFFFFF);
    DrawPolyFill(pages.tab, g_arrow);
    pages.tabTouch = TouchAdd(0, 0, 44, 28, OnTab, 2);
    ShowPage(0);
}

void PagesFrame() {
    const int w = ScreenWidth(orientation), h = ScreenHeight(orientation);
    DrawSetxy(pages.tab, w - 50, h - 92);
    TouchSetxy(pages.tabTouch, w - 50, h - 92);
    static int frame = 0;
    ++frame;
    if (pages.page == 1) BitmapPageFrame(frame);
    if (pages.page == 2) DrawPageFrame(frame);
}

} // namespace

void AppInit() {
    AutoRotateInit(3, OnRotate);

    // The whole screen is one touch region; regions made later (the edit
    // field, the button) lie over it and take their own presses.
    TouchAdd(0, 0, 1024, 1024, OnTouch, 1);

    int title = FontNativeAdd("Arial Bold", "", 22, 0xFFFF00);
    int body = FontNativeAdd("Verdana", "", 13, 0x9FD3FF);
    TextWinAdd(10, 8, "Corvella showcase", title);
    TextWinAdd(10, 36, "Drag here, tilt, rotate, type, press OK", body);
    s.touchText = TextWinAdd(10, 56, "touch: none yet", body);
    s.tiltText = TextWinAdd(10, 74, "tilt 0, 0", body);

    int bitmapFont = FontAdd("Fonts/Sample");
    s.bitmapText = TextAdd(10, 96, "Bitmap font 1234", bitmapFont);

    s.edit = EditAdd(10, 130, 200);
    EditSetLabel(s.edit, "Type your name");
    EditSetEnterCallback(OnEnter);
    s.helloText = TextWinAdd(10, 160, "", FontNativeAdd("Arial", "", 16, 0x7CFC00));

    ButtonAdd("Buttons/Ok", 10, 190, OnOk, 1);
    s.okText = TextWinAdd(140, 200, "OK pressed 0 times", body);

    s.finger = ViewAdd(0, 150, 300);
    ViewSetSize(s.finger, 20, 20);
    s.ball = ViewAdd(0, s.ballX, s.ballY);
    ViewSetSize(s.ball, 16, 16);
    ViewSetAlpha(s.ball, 60);
    s.pulse = ViewAdd(0, 10, 390);
    ViewSetSize(s.pulse, 30, 12);

    NetPageInit(10, 240, body);
    AddSoundPanel(body);

    TimerAdd(OnTimer, 0);
    AdBannerAdd(1);
    PagesInit(); // bitmap and draw-surface pages
}

void AppFrame() {
    // The ball rolls downhill: one pixel per frame for each 0.1 g of tilt.
    int ax = AccelGetx(), ay = AccelGety();
    s.ballX += ax / 100;
    s.ballY += ay / 100;
    int w = ScreenWidth(orientation), h = ScreenHeight(orientation);
    if (s.ballX < 0) s.ballX = 0;
    if (s.ballY < 0) s.ballY = 0;
    if (s.ballX > w - 16) s.ballX = w - 16;
    if (s.ballY > h - 16) s.ballY = h - 16;
    ViewSetxy(s.ball, s.ballX, s.ballY);
    char line[100];
    std::snprintf(line, sizeof line, "tilt %d, %d", ax, ay);
    TextWinSetText(s.tiltText, line);
    PagesFrame(); // bitmap and draw-surface pages
}

void AppShutdown() { DebugPrint("showcase: OK was pressed %d times\n", s.okPresses); }
