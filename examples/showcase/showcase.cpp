// A tour of the runtime in five pages, turned by the arrow tab at the bottom
// right:
//   0 the tour: drag on the screen to move the finger marker, drag on the
//     tilt pad to roll the ball, press ROTATE to turn the device, type into
//     the edit field, press OK, and watch the timer-driven pulse and the
//     placeholder banner;
//   1 sound: a jingle at the chosen volume, a looped tone, music on the
//     stream player (command 1000 plays Sounds/01.mp3 from any page);
//   2 network: fetch a typed URL, see the length and first line of the answer;
//   3 a bitmap painted per pixel: a plasma with a fading trail behind the finger;
//   4 a draw surface with every shape.
// Only the current page's things are shown and only its touch regions,
// buttons and edit fields take presses. Every page lays itself out for the
// screen it finds (phone or tablet, portrait or landscape), which it learns
// from the banner: the banner is as wide as the screen and sits at its
// bottom. Everything but a fetched answer depends only on the frame count and
// the input, so a recorded session without fetches replays to the same picture.
#include "corvella.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// ---------------------------------------------------------------- Look
constexpr int kMargin = 10;   // left margin of every page
constexpr int kTitleY = 8;    // the page's title line
constexpr int kHintY = 36;    // its one-line hint
constexpr int kContentY = 62; // where the page's own things start
constexpr int kTabWidth = 44, kTabHeight = 28;
constexpr int kPageCount = 5;

constexpr int kBackdrop = 0x101828; // the screen behind every page
constexpr int kPlate = 0x2E4A86;    // buttons drawn on a surface
constexpr int kField = 0xEEF2F8;    // the bar behind an edit field (its text is black)

struct Fonts {
    int title = 0, hint = 0, body = 0, label = 0, hello = 0;
};
Fonts fonts;

// The screen as the pages see it: its width and the height above the banner.
struct Screen {
    int width = 320, height = 430;
};
Screen screen;
int bannerView = 0;

bool MeasureScreen() {
    // The banner picture is as wide as the screen and lies at its bottom.
    const int w = ViewGetWidth(bannerView), top = ViewGety(bannerView);
    if (w <= 0 || top <= 0) return false;
    if (w == screen.width && top == screen.height) return false;
    screen.width = w;
    screen.height = top;
    return true;
}

bool Landscape() { return screen.width > screen.height; }

// The tab and the page number take the bottom right corner: a picture too
// tall to stand above them stands left of them.
constexpr int kCornerWidth = 150, kCornerHeight = 44;
int RoomWidth(int pictureHeight) {
    const bool fitsAbove = kContentY + pictureHeight <= screen.height - kCornerHeight;
    return fitsAbove ? screen.width : screen.width - kCornerWidth;
}

// The top of a picture centred in the room between the hint and the tab's row.
int RoomTop(int pictureHeight) {
    return kContentY + std::max(0, (screen.height - kCornerHeight - kContentY - pictureHeight) / 2);
}

// Draw surfaces are few (nine), so the pages' furniture (the plates under
// the buttons, the bars under the edit fields, the volume meter) is painted
// on the backdrop, which is repainted for the page on show.
int backdrop = 0;

// A rounded plate: a pill of the given size.
void Pill(int h, int x, int y, int width, int height, int colour) {
    DrawSetFillColor(h, colour);
    DrawCircleFill(h, x, y, height, height);
    DrawCircleFill(h, x + width - height, y, height, height);
    DrawSquareFill(h, x + height / 2, y, width - height, height);
}

// The light bar behind an edit field at (x, y): its text is black.
void FieldBar(int x, int y, int width) {
    DrawSetFillColor(backdrop, kField);
    DrawSquareFill(backdrop, x - 4, y - 1, width + 8, 28);
}

// ---------------------------------------------------------------- Page 0: the tour
struct Tour {
    int title = 0, hint = 0;
    int finger = 0;    // view that follows the touch
    int ball = 0;      // view rolled by the tilt sensor
    int pulse = 0;     // view moved by a timer
    int touchText = 0; // text windows that report what happens
    int tiltText = 0;
    int okText = 0;
    int helloText = 0;
    int bitmapText = 0;
    int edit = 0;
    int ok = 0;
    int okPresses = 0;
    int pulseStep = 0;
    int ballX = 220, ballY = 300;
};
Tour tour;

int OnTouch(int, int event, int x, int y) {
    ViewSetxy(tour.finger, x - 10, y - 10);
    char line[100];
    static const char* names[] = {"", "press", "move", "release"};
    std::snprintf(line, sizeof line, "touch %s at %d, %d", names[event & 3], x, y);
    TextWinSetText(tour.touchText, line);
    return 1;
}

void OnOk(int) {
    ++tour.okPresses;
    char line[100];
    std::snprintf(line, sizeof line, "OK pressed %d time%s", tour.okPresses, tour.okPresses == 1 ? "" : "s");
    TextWinSetText(tour.okText, line);
}

void OnEnter() {
    char name[100];
    EditGetText(tour.edit, name);
    char line[100];
    StrAppend(line, "Hello, ", name);
    TextWinSetText(tour.helloText, line);
}

int PulseY() { return screen.height - 60; }

// The timer moves the pulse square back and forth, one step per frame.
void OnTimer(int) {
    tour.pulseStep = (tour.pulseStep + 1) % 120;
    int offset = tour.pulseStep < 60 ? tour.pulseStep : 120 - tour.pulseStep;
    ViewSetxy(tour.pulse, kMargin + offset * 3, PulseY());
}

void TourInit() {
    tour.title = TextWinAdd(kMargin, kTitleY, "Corvella showcase", fonts.title);
    tour.hint = TextWinAdd(kMargin, kHintY, "Drag, tilt, rotate, type a name, press OK", fonts.hint);
    tour.touchText = TextWinAdd(0, 0, "touch: none yet", fonts.body);
    tour.tiltText = TextWinAdd(0, 0, "tilt 0, 0", fonts.body);
    tour.bitmapText = TextAdd(0, 0, "Bitmap font 1234", FontAdd("Fonts/Sample"));
    tour.edit = EditAdd(0, 0, 200);
    EditSetLabel(tour.edit, "Type your name");
    EditSetEnterCallback(OnEnter);
    tour.helloText = TextWinAdd(0, 0, "", fonts.hello);
    tour.ok = ButtonAdd("Buttons/Ok", 0, 0, OnOk, 1);
    tour.okText = TextWinAdd(0, 0, "OK pressed 0 times", fonts.body);

    tour.finger = ViewAdd(0, 150, 300);
    ViewSetSize(tour.finger, 20, 20);
    tour.ball = ViewAdd(0, tour.ballX, tour.ballY);
    ViewSetSize(tour.ball, 16, 16);
    ViewSetAlpha(tour.ball, 60);
    tour.pulse = ViewAdd(0, kMargin, PulseY());
    ViewSetSize(tour.pulse, 30, 12);
}

void TourLayout() {
    // Portrait: one column. Landscape: what is reported on the left, what
    // is pressed on the right.
    const int x = kMargin, y = kContentY;
    TextWinSetxy(tour.touchText, x, y);
    TextWinSetxy(tour.tiltText, x, y + 20);
    TextSetxy(tour.bitmapText, x, y + 44);
    const int rx = Landscape() ? 250 : x, ry = Landscape() ? y : y + 76;
    EditSetxy(tour.edit, rx, ry);
    TextWinSetxy(tour.helloText, rx, ry + 34);
    ButtonSetxy(tour.ok, rx, ry + 62);
    if (Landscape())
        TextWinSetxy(tour.okText, rx, ry + 112);
    else
        TextWinSetxy(tour.okText, rx + 132, ry + 76);
    ViewSetxy(tour.pulse, ViewGetx(tour.pulse), PulseY());
}

void TourShow(bool on) {
    TextWinSetVisible(tour.title, on);
    TextWinSetVisible(tour.hint, on);
    TextWinSetVisible(tour.touchText, on);
    TextWinSetVisible(tour.tiltText, on);
    TextSetVisible(tour.bitmapText, on);
    EditSetVisible(tour.edit, on);
    if (!on) EditSetFocus(tour.edit, 0);
    TextWinSetVisible(tour.helloText, on);
    ButtonSetVisible(tour.ok, on);
    TextWinSetVisible(tour.okText, on);
    ViewSetVisible(tour.finger, on);
    ViewSetVisible(tour.ball, on);
    ViewSetVisible(tour.pulse, on);
    AdBannerSetVisible(on);
}

void TourFrame() {
    // The ball rolls downhill: one pixel per frame for each 0.1 g of tilt,
    // and stays on the screen above the banner.
    int ax = AccelGetx(), ay = AccelGety();
    tour.ballX = std::clamp(tour.ballX + ax / 100, 0, screen.width - 16);
    tour.ballY = std::clamp(tour.ballY + ay / 100, 0, screen.height - 16);
    ViewSetxy(tour.ball, tour.ballX, tour.ballY);
    char line[100];
    std::snprintf(line, sizeof line, "tilt %d, %d", ax, ay);
    TextWinSetText(tour.tiltText, line);
}

// ---------------------------------------------------------------- Page 1: sound
// One plate and touch region per action, its id the action.
enum SoundAction { kPlay = 101, kLoop, kStop, kQuieter, kLouder, kMusic };
constexpr int kSoundButtons = 6;
constexpr int kBoxWidth = 94, kBoxHeight = 34, kBoxGap = 8;

struct SoundPage {
    int title = 0, hint = 0;
    int jingle = 0, tone = 0, click = 0, music = 0;
    int volume = 90;
    bool musicOn = false;
    int label[kSoundButtons] = {}, touch[kSoundButtons] = {};
    int status = 0, volumeText = 0;
};
SoundPage snd;

void PaintBackdrop();

void ShowVolume() {
    char line[40];
    std::snprintf(line, sizeof line, "volume %d", snd.volume);
    TextWinSetText(snd.volumeText, line);
    PaintBackdrop(); // the meter
}

void ShowSoundState(const char* what) {
    char line[100];
    std::snprintf(line, sizeof line, "sound: %s, volume %d, music %s", what, snd.volume,
                  snd.musicOn ? "on" : "off");
    TextWinSetText(snd.status, line);
    ShowVolume();
}

int OnSound(int id, int event, int, int) {
    if (event != 1) return 1;
    switch (id) {
    case kPlay:
        // The jingle on channel 0 at the panel's volume.
        SoundPlayChannel(snd.jingle, 0, snd.volume);
        ShowSoundState("jingle");
        break;
    case kLoop: {
        char what[40];
        std::snprintf(what, sizeof what, "tone on channel %d", SoundLoop(snd.tone));
        ShowSoundState(what);
        break;
    }
    case kStop:
        SoundStop(snd.tone);
        SoundStop(snd.jingle);
        ShowSoundState("stopped");
        break;
    case kQuieter:
    case kLouder:
        snd.volume = std::clamp(snd.volume + (id == kLouder ? 10 : -10), 0, 90);
        SoundPlayChannel(snd.click, 9, snd.volume);
        ShowSoundState("click");
        break;
    case kMusic:
        snd.musicOn = !snd.musicOn;
        if (snd.musicOn)
            Mp3Loop(snd.music);
        else
            Mp3Stop();
        ShowSoundState(snd.musicOn ? "music loop" : "music stopped");
        break;
    default: break;
    }
    return 1;
}

void SoundInit() {
    snd.title = TextWinAdd(kMargin, kTitleY, "Sound", fonts.title);
    snd.hint = TextWinAdd(kMargin, kHintY, "Play a jingle, loop a tone, set the volume", fonts.hint);
    snd.jingle = SoundAdd("Sounds/jingle.snd");
    snd.tone = SoundAdd("Sounds/tone.snd");
    snd.click = SoundAdd("Sounds/click.snd");
    snd.music = Mp3Add("Sounds/music.mp3");
    static const char* labels[kSoundButtons] = {"Play", "Loop", "Stop", "Vol -", "Vol +", "Music"};
    for (int i = 0; i < kSoundButtons; ++i) {
        snd.label[i] = TextWinAdd(0, 0, labels[i], fonts.label);
        snd.touch[i] = TouchAdd(0, 0, kBoxWidth, kBoxHeight, OnSound, kPlay + i);
    }
    snd.volumeText = TextWinAdd(0, 0, "", fonts.body);
    snd.status = TextWinAdd(0, 0, "", fonts.body);
    ShowSoundState("ready");
}

// The plates in a grid of three columns and two rows.
int SoundBoxX(int i) { return kMargin + (i % 3) * (kBoxWidth + kBoxGap); }
int SoundBoxY(int i) { return kContentY + 4 + (i / 3) * (kBoxHeight + kBoxGap); }

void SoundLayout() {
    // The labels sit in their plates, centred by eye.
    static const int labelDx[kSoundButtons] = {32, 31, 31, 29, 28, 27};
    for (int i = 0; i < kSoundButtons; ++i) {
        const int x = SoundBoxX(i), y = SoundBoxY(i);
        TouchSetxy(snd.touch[i], x, y);
        TextWinSetxy(snd.label[i], x + labelDx[i], y + 8);
    }
    const int below = SoundBoxY(kSoundButtons - 1) + kBoxHeight + 18;
    TextWinSetxy(snd.volumeText, kMargin, below);
    TextWinSetxy(snd.status, kMargin, below + 26);
}

void SoundShow(bool on) {
    TextWinSetVisible(snd.title, on);
    TextWinSetVisible(snd.hint, on);
    for (int i = 0; i < kSoundButtons; ++i) {
        TextWinSetVisible(snd.label[i], on);
        TouchSetVisible(snd.touch[i], on);
    }
    TextWinSetVisible(snd.volumeText, on);
    TextWinSetVisible(snd.status, on);
}

// ---------------------------------------------------------------- Page 2: network
// Type a URL into the edit field and press FETCH; the answer's length and the
// first line of its body are shown under it.
struct NetPage {
    int title = 0, hint = 0;
    int edit = 0;
    int fetchLabel = 0, fetchTouch = 0;
    int status = 0, firstLine = 0;
};
NetPage net;
constexpr int kUrlWidth = 210;

int OnFetched(int, const char* body, int length) {
    // The body is not zero-terminated; its first line is cut to fit the screen.
    char first[35];
    int n = 0;
    while (n < length && n < static_cast<int>(sizeof first) - 1 && body[n] != '\r' && body[n] != '\n') {
        first[n] = body[n];
        ++n;
    }
    first[n] = '\0';
    char line[100];
    std::snprintf(line, sizeof line, "%d bytes received", length);
    TextWinSetText(net.status, line);
    StrAppend(line, "first line: ", first);
    TextWinSetText(net.firstLine, line);
    return 0;
}

int OnFetch(int, int event, int, int) {
    if (event != 3) return 1;
    char url[100];
    EditGetText(net.edit, url);
    TextWinSetText(net.status, "fetching...");
    TextWinSetText(net.firstLine, "");
    NetSend(url, OnFetched);
    return 1;
}

void NetInit() {
    net.title = TextWinAdd(kMargin, kTitleY, "Network", fonts.title);
    net.hint = TextWinAdd(kMargin, kHintY, "Type a URL and press FETCH", fonts.hint);
    net.edit = EditAdd(0, 0, kUrlWidth);
    EditSetLabel(net.edit, "http://host:port/path");
    EditSetText(net.edit, "http://127.0.0.1:8080/");
    net.fetchLabel = TextWinAdd(0, 0, "FETCH", fonts.label);
    net.fetchTouch = TouchAdd(0, 0, 76, kBoxHeight - 4, OnFetch, 2);
    net.status = TextWinAdd(0, 0, "no request yet", fonts.body);
    net.firstLine = TextWinAdd(0, 0, "", fonts.body);
}

void NetLayout() {
    const int x = kMargin, y = kContentY + 4;
    EditSetxy(net.edit, x, y);
    const int fx = x + kUrlWidth + 14;
    TextWinSetxy(net.fetchLabel, fx + 15, y + 4);
    TouchSetxy(net.fetchTouch, fx, y - 2);
    TextWinSetxy(net.status, x, y + 42);
    TextWinSetxy(net.firstLine, x, y + 62);
}

void NetShow(bool on) {
    TextWinSetVisible(net.title, on);
    TextWinSetVisible(net.hint, on);
    EditSetVisible(net.edit, on);
    if (!on) EditSetFocus(net.edit, 0);
    TextWinSetVisible(net.fetchLabel, on);
    TouchSetVisible(net.fetchTouch, on);
    TextWinSetVisible(net.status, on);
    TextWinSetVisible(net.firstLine, on);
}

// ---------------------------------------------------------------- Page 3: bitmap
// A bitmap painted pixel by pixel every frame: a plasma with a fading trail
// behind the finger.
constexpr int kBitmapSide = 200;

struct BitmapPage {
    int title = 0, hint = 0;
    int bitmap = 0;
    int left = 0, top = 0;
    unsigned char trail[kBitmapSide * kBitmapSide] = {};
    unsigned int palette[256] = {};
    int sine[256] = {};
};
BitmapPage bmp;

void BitmapInit() {
    bmp.title = TextWinAdd(kMargin, kTitleY, "Bitmap", fonts.title);
    bmp.hint = TextWinAdd(kMargin, kHintY, "A plasma painted per pixel; drag for a trail", fonts.hint);
    // A sine table in 0..255 and a palette that runs through the colours,
    // premultiplied at 80 percent opacity.
    for (int i = 0; i < 256; ++i) {
        const double a = i * 6.283185307179586 / 256;
        bmp.sine[i] = static_cast<int>(127.5 + 127.5 * std::sin(a));
        const int r = static_cast<int>(127.5 + 127.5 * std::sin(a));
        const int g = static_cast<int>(127.5 + 127.5 * std::sin(a + 2.094));
        const int b = static_cast<int>(127.5 + 127.5 * std::sin(a + 4.189));
        const int alpha = 204;
        bmp.palette[i] = static_cast<unsigned>((b * alpha + 128) / 255) << 24 |
                         static_cast<unsigned>((g * alpha + 128) / 255) << 16 |
                         static_cast<unsigned>((r * alpha + 128) / 255) << 8 | alpha;
    }
    bmp.bitmap = BitmapAdd(0, 0, kBitmapSide, kBitmapSide);
}

void BitmapLayout() {
    // Centred in the room between the hint and the tab's row, or left of
    // the page number where it is too tall to stand above that row.
    bmp.left = (RoomWidth(kBitmapSide) - kBitmapSide) / 2;
    bmp.top = RoomTop(kBitmapSide);
    BitmapSetxy(bmp.bitmap, bmp.left, bmp.top);
}

void BitmapShow(bool on) {
    TextWinSetVisible(bmp.title, on);
    TextWinSetVisible(bmp.hint, on);
    BitmapSetVisible(bmp.bitmap, on);
}

void BitmapFrame(int frame) {
    // The trail fades by an eighth each frame; the finger lights a disc.
    for (unsigned char& t : bmp.trail)
        t = static_cast<unsigned char>(t - (t + 7) / 8);
    const int fx = ViewGetx(tour.finger) + 10 - bmp.left, fy = ViewGety(tour.finger) + 10 - bmp.top;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            const int x = fx + dx, y = fy + dy;
            if (dx * dx + dy * dy <= 144 && x >= 0 && y >= 0 && x < kBitmapSide && y < kBitmapSide)
                bmp.trail[y * kBitmapSide + x] = 255;
        }
    // Every pixel written straight into the work buffer, then shown at once.
    unsigned int* bits = BitmapGetBits(bmp.bitmap);
    if (!bits) return;
    const int t = frame * 3;
    for (int y = 0; y < kBitmapSide; ++y)
        for (int x = 0; x < kBitmapSide; ++x) {
            const int v = bmp.sine[(x * 2 + t) & 255] + bmp.sine[(y * 3 - t) & 255] +
                          bmp.sine[((x + y) + t / 2) & 255] + bmp.sine[(x * x / 64 + y * y / 64) & 255];
            unsigned int px = bmp.palette[(v / 4) & 255];
            const unsigned trail = bmp.trail[y * kBitmapSide + x];
            if (trail) {
                // White light added over the plasma, capped at full.
                unsigned int out = std::max<unsigned>(px & 255, trail);
                for (int shift = 8; shift < 32; shift += 8)
                    out |= std::min<unsigned>(255, ((px >> shift) & 255) + trail) << shift;
                px = out;
            }
            bits[y * kBitmapSide + x] = px;
        }
    BitmapUpdate(bmp.bitmap);
}

// ---------------------------------------------------------------- Page 4: draw surface
constexpr int kShapesWidth = 300, kShapesHeight = 200;

struct DrawPage {
    int title = 0, hint = 0;
    int shapes = 0, wave = 0;
    int left = 0, top = 0;
};
DrawPage drw;

// Points of the shapes: x, y pairs ended by an x of -1. The surface reads
// them at every frame, so they live as long as the program.
int g_star[] = {170, 64, 188, 122, 132, 86, 208, 86, 152, 122, -1, 0};
int g_hexagon[] = {240, 68, 270, 68, 285, 93, 270, 118, 240, 118, 225, 93, -1, 0};
int g_arrow[] = {14, 6, 30, 14, 14, 22, -1, 0};

void DrawInit() {
    drw.title = TextWinAdd(kMargin, kTitleY, "Draw surface", fonts.title);
    drw.hint = TextWinAdd(kMargin, kHintY, "Lines, boxes, ellipses, arcs, polygons, a wave", fonts.hint);
    const int h = drw.shapes = DrawWinAdd(0, 0, kShapesWidth, kShapesHeight);
    // First row: a fan of lines in four widths, rectangles and ellipses,
    // outlined and filled.
    const int fan[] = {0xFF5050, 0xFFB000, 0x50FF50, 0x50A0FF};
    for (int i = 0; i < 4; ++i) {
        DrawSetColor(h, fan[i]);
        DrawSetPenWidth(h, 1 + 2 * i);
        DrawLine(h, 6, 4 + i * 12, 64, 4 + i * 6);
    }
    DrawSetPenWidth(h, 1);
    DrawSetColor(h, 0xFF3030);
    DrawSquare(h, 76, 0, 50, 40);
    DrawSetPenWidth(h, 3);
    DrawSetFillColor(h, 0x3060FF);
    DrawSquareFill(h, 136, 2, 46, 36);
    DrawSetPenWidth(h, 2);
    DrawSetColor(h, 0xFFE040);
    DrawCircle(h, 194, 0, 44, 40);
    DrawSetFillColor(h, 0x30C060);
    DrawCircleFill(h, 250, 0, 44, 40);
    // Second row: a ring of four quarter arcs, counter-clockwise from the
    // right; a star filled by the alternate rule (its middle stays open); a
    // hexagon outline.
    const int quarter[] = {0xFF4040, 0xFFD040, 0x40E040, 0x4080FF};
    DrawSetPenWidth(h, 5);
    for (int i = 0; i < 4; ++i) {
        DrawSetColor(h, quarter[i]);
        DrawArc(h, 44, 93, 33, i * 90, 90);
    }
    DrawSetPenWidth(h, 1);
    DrawSetFillColor(h, 0xFFA0E0);
    DrawPolyFill(h, g_star);
    DrawSetColor(h, 0xA0FFFF);
    DrawSetPenWidth(h, 2);
    DrawPoly(h, g_hexagon);
    // A big circle cut at the surface's bottom-right corner.
    DrawSetPenWidth(h, 1);
    DrawSetColor(h, 0x8090A0);
    DrawCircle(h, 236, 136, 120, 120);
    // Third row: a second surface redrawn every frame, a moving wave.
    drw.wave = DrawWinAdd(0, 0, 210, 50);
}

void DrawLayout() {
    drw.left = std::max(kMargin, (RoomWidth(kShapesHeight) - kShapesWidth) / 2);
    drw.top = RoomTop(kShapesHeight);
    DrawSetxy(drw.shapes, drw.left, drw.top);
    DrawSetxy(drw.wave, drw.left + 4, drw.top + 146);
}

void DrawShow(bool on) {
    TextWinSetVisible(drw.title, on);
    TextWinSetVisible(drw.hint, on);
    DrawSetVisible(drw.shapes, on);
    DrawSetVisible(drw.wave, on);
}

void DrawFrame(int frame) {
    DrawClear(drw.wave);
    DrawSetColor(drw.wave, 0x40FFD0);
    DrawSetPenWidth(drw.wave, 2);
    for (int x = 0; x <= 208; x += 4) {
        const int y = 25 + bmp.sine[(x * 2 + frame * 8) & 255] * 20 / 255 - 10;
        if (x == 0)
            DrawMoveTo(drw.wave, x, y);
        else
            DrawLineTo(drw.wave, x, y);
    }
}

// ---------------------------------------------------------------- Pages
struct Pages {
    int page = 0;
    int backgroundTouch = 0; // the whole screen: moves the finger (tour and bitmap pages)
    int tab = 0, tabTouch = 0;
    int number = 0; // "page 1 of 5" beside the tab
    int frame = 0;
};
Pages pages;

void PaintBackdrop() {
    DrawClear(backdrop);
    DrawSetFillColor(backdrop, kBackdrop);
    DrawSquareFill(backdrop, 0, 0, 1024, 1024);
    switch (pages.page) {
    case 0: FieldBar(EditGetx(tour.edit), EditGety(tour.edit), 200); break;
    case 1: {
        for (int i = 0; i < kSoundButtons; ++i)
            Pill(backdrop, SoundBoxX(i), SoundBoxY(i), kBoxWidth, kBoxHeight, kPlate);
        // The meter: a track and the volume's share of it.
        const int x = kMargin + 90, y = TextWinGety(snd.volumeText) + 4;
        DrawSetFillColor(backdrop, 0x304060);
        DrawSquareFill(backdrop, x, y, 180, 10);
        DrawSetFillColor(backdrop, 0x50D0A0);
        if (snd.volume > 0) DrawSquareFill(backdrop, x, y, 180 * snd.volume / 90, 10);
        break;
    }
    case 2: {
        const int x = EditGetx(net.edit), y = EditGety(net.edit);
        FieldBar(x, y, kUrlWidth);
        Pill(backdrop, x + kUrlWidth + 14, y - 2, 76, kBoxHeight - 4, kPlate);
        break;
    }
    default: break;
    }
}

void LayoutAll() {
    TourLayout();
    SoundLayout();
    NetLayout();
    BitmapLayout();
    DrawLayout();
    const int tx = screen.width - kTabWidth - kMargin, ty = screen.height - kTabHeight - 8;
    DrawSetxy(pages.tab, tx, ty);
    TouchSetxy(pages.tabTouch, tx, ty);
    TextWinSetxy(pages.number, tx - 92, ty + 6);
    PaintBackdrop();
}

void ShowPage(int page) {
    pages.page = page;
    TourShow(page == 0);
    SoundShow(page == 1);
    NetShow(page == 2);
    BitmapShow(page == 3);
    DrawShow(page == 4);
    // The finger is followed on the tour and drawn into the plasma's trail.
    TouchSetVisible(pages.backgroundTouch, page == 0 || page == 3);
    char line[40];
    std::snprintf(line, sizeof line, "page %d of %d", page + 1, kPageCount);
    TextWinSetText(pages.number, line);
    PaintBackdrop();
}

int OnTab(int, int event, int, int) {
    if (event == 1) ShowPage((pages.page + 1) % kPageCount);
    return 1;
}

void PagesInit() {
    // The tab: an arrow on a rounded plate, over every page.
    pages.tab = DrawWinAdd(0, 0, kTabWidth, kTabHeight);
    Pill(pages.tab, 0, 0, kTabWidth, kTabHeight, 0x3A5CB0);
    DrawSetFillColor(pages.tab, 0xFFFFFF);
    DrawPolyFill(pages.tab, g_arrow);
    pages.tabTouch = TouchAdd(0, 0, kTabWidth, kTabHeight, OnTab, 3);
    pages.number = TextWinAdd(0, 0, "", fonts.hint);
}

int OnRotate(int) {
    if (MeasureScreen()) LayoutAll();
    return 0;
}

} // namespace

void AppInit() {
    AutoRotateInit(3, OnRotate);

    // A dark backdrop under every page, the first view so it is drawn first.
    backdrop = DrawWinAdd(0, 0, 1024, 1024);

    // The whole screen is one touch region; regions made later (the edit
    // fields, the buttons, the plates, the tab) lie over it and take their
    // own presses.
    pages.backgroundTouch = TouchAdd(0, 0, 1024, 1024, OnTouch, 1);

    fonts.title = FontNativeAdd("Arial Bold", "", 22, 0xFFD84A);
    fonts.hint = FontNativeAdd("Verdana", "", 13, 0x9FD3FF);
    fonts.body = FontNativeAdd("Verdana", "", 13, 0xE4ECF6);
    fonts.label = FontNativeAdd("Arial Bold", "", 14, 0xFFFFFF);
    fonts.hello = FontNativeAdd("Arial", "", 16, 0x7CFC00);

    TourInit();
    SoundInit();
    NetInit();
    BitmapInit();
    DrawInit();
    PagesInit();
    TimerAdd(OnTimer, 0);

    // The banner's view is the one made right after the probe; its size and
    // place tell the pages how big the screen is.
    const int probe = ViewAdd(0, 0, 0);
    ViewSetVisible(probe, 0);
    AdBannerAdd(1);
    bannerView = probe + 1;
    MeasureScreen();
    LayoutAll();
    ShowPage(0);
}

void AppFrame() {
    if (MeasureScreen()) LayoutAll();
    ++pages.frame;
    if (pages.page == 0) TourFrame();
    if (pages.page == 3) BitmapFrame(pages.frame);
    if (pages.page == 4) DrawFrame(pages.frame);
}

void AppShutdown() { DebugPrint("showcase: OK was pressed %d times\n", tour.okPresses); }
