// Text: text windows draw one line in a native font (an installed typeface);
// texts draw a string in a bitmap font (a folder of pictures) or a native font.
#include "corvella.h"

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    int title = FontNativeAdd("Verdana", "bold", 28, 0xffffff);
    TextWinAdd(20, 20, "Native fonts", title);
    TextWinAdd(20, 60, "Default font: Arial 18, black", 0);
    int sample = FontAdd("Fonts/Sample");
    TextAdd(20, 120, "Bitmap font folder", sample);
    int kerned = TextAdd(20, 160, "Kerned apart", sample);
    TextSetTextKern(kerned, "Kerned apart", 3);
    DebugPrint("\"Native fonts\" is %d pixels wide in the measuring font\n", TextWidth("Native fonts"));

    // Misuse: a bitmap text never grows beyond what TextAdd gave it, a
    // colour only applies to native texts, and a text window that is not there.
    int shortText = TextAdd(20, 200, "Short", sample);
    TextSetText(shortText, "Much longer than before");
    TextSetColor(shortText, 0xff0000);
    TextWinSetText(1500, "nothing");
}

void AppFrame() {}
void AppShutdown() {}
