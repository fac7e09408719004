// Device services: tilt, random numbers with a fixed start, the elapsed
// time, the banner, vibration and the display's stay-on switch.
#include "corvella.h"

static int tilt = 0;

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    AdBannerAdd(0); // a placeholder banner at the top
    RandomSetSeed(7);
    int deck[52];
    DeckShuffle(deck);
    char text[512];
    StrFormat(text, "dice %d, top card %d", RandomGet(6) + 1, deck[0]);
    TextWinAdd(20, 80, text, 0);
    tilt = TextWinAdd(20, 110, "", 0);
    LcdSetStayOn(1);
    Vibrate(); // prints a line on the desktop

    // Misuse: a null deck.
    DeckShuffle(nullptr);
}

// Drag on the tilt pad beside the screen to tilt the device.
void AppFrame() {
    char text[512];
    StrFormat(text, "tilt %d, %d thousandths of g", AccelGetx(), AccelGety());
    TextWinSetText(tilt, text);
}

void AppShutdown() {}
