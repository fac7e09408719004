// The three entry points the runtime calls. They are kept apart from the rest
// of the game so that the program and the tests both build them in directly.
#include "block_game.h"

#include "corvella.h"

void AppInit() { tintfall::InitGame(); }

void AppFrame() {
    if (tintfall::blockGame.screen == tintfall::kMenuScreen)
        tintfall::MenuFrame();
    else
        tintfall::GameFrame();
}

// Nothing is saved, so there is nothing to do when the program ends.
void AppShutdown() {}
