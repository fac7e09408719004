// Sound: short sounds (.snd) play on ten channels, music (MP3) on the stream
// player. Without an audio device the sounds play silently, in time.
#include "corvella.h"

static int click = 0;
static int jingle = 0;
static int status = 0;

static void OnPlay(int) {
    int channel = SoundPlay(click);
    char text[512];
    StrFormat(text, "click on channel %d", channel);
    TextWinSetText(status, text);
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    click = SoundAdd("Sounds/click.snd");
    jingle = Mp3Add("Sounds/jingle.mp3");
    status = TextWinAdd(20, 20, "press OK", 0);
    ButtonAdd("Buttons/Ok", 100, 200, OnPlay, 0);
    Mp3Play(jingle); // once; Mp3Loop plays it until Mp3Stop
    DebugPrint("click is sound %d, jingle is sound %d\n", click, jingle);

    // Misuse: a sound index that is not there.
    SoundLoad(2400, "Sounds/click.snd");
}

void AppFrame() {}
void AppShutdown() { Mp3Stop(); }
