// The smallest Corvella game: counts its frames and says so once a second.
#include "corvella.h"

static int frames = 0;

void AppInit() { DebugPrint("hello: started\n"); }

void AppFrame() {
    ++frames;
    if (frames % 30 == 0) DebugPrint("hello: %d frames, about %d seconds\n", frames, frames / 30);
}

void AppShutdown() { DebugPrint("hello: goodbye after %d frames\n", frames); }
