// The three entry points the runtime calls. They are kept apart from the rest
// of the game so that the program and the tests both build them in directly.
#include "puzzle_game.h"

#include "corvella.h"

void AppInit() { twinsight::InitGame(); }

void AppFrame() {
    using namespace twinsight;
    switch (puzzleGame.screen) {
    case ScreenMainMenu: MainMenuFrame(); break;
    case ScreenPackSelect: PackSelectFrame(); break;
    case ScreenLevelSelect: LevelSelectFrame(); break;
    case ScreenPlay: PlayFrame(); break;
    case ScreenLost: LostFrame(); break;
    case ScreenWon: WonFrame(); break;
    default: break;
    }
}

// Progress is written whenever the program is closed by the user.
void AppShutdown() { twinsight::SaveGameData("SaveFile"); }
