#include "sdl_keys.h"

#include <SDL.h>

namespace corvella {

int CharCodeForKey(int32_t sym, uint16_t mod) {
    // With Ctrl held the desktop gives the control characters of the keys:
    // Ctrl+Backspace is DEL (127), Ctrl+Enter a line feed (10), Ctrl+[ Esc.
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    switch (sym) {
    case SDLK_BACKSPACE: return ctrl ? 127 : 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return ctrl ? 10 : 13;
    case SDLK_ESCAPE: return 27;
    default: break;
    }
    if (!ctrl) return -1;
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<int>(sym - SDLK_a) + 1;
    if (sym == SDLK_LEFTBRACKET) return 27;
    if (sym == SDLK_BACKSLASH) return 28;
    if (sym == SDLK_RIGHTBRACKET) return 29;
    return -1;
}

int FunctionKeyNumber(int32_t sym) {
    // SDL numbers F1 to F12 one after another.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int>(sym - SDLK_F1) + 1;
    return 0;
}

} // namespace corvella
