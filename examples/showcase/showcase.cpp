// A tour of the runtime on one screen: drag on the screen to move the
// finger marker, drag on the tilt pad to roll the ball, press ROTATE to turn
// the device, type into the edit field, press OK, fetch a URL with FETCH,
// and watch the timer-driven pulse and the placeholder banner. The sound
// panel plays a jingle at the chosen volume, loops a tone, stops them, and
// loops music on the stream player; command 1000 plays Sounds/01.mp3.
// Everything but a fetched answer depends only on the frame count and the
// input, so a recorded session without fetches replays to the same picture.
#include "corvella.h"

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
}

void AppShutdown() { DebugPrint("showcase: OK was pressed %d times\n", s.okPresses); }
