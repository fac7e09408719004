// Typed input as the desktop's character messages give it: keys with Ctrl
// become control characters, and text arrives as Windows-1252 bytes.
#include "platform/windows1252.h"
#ifndef _WIN32
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvella;

namespace {

// The key table belongs to the SDL window, which a Windows build has not:
// Windows' own window gets its characters from the system ready made.
#ifdef _WIN32
#define SKIP_WITHOUT_SDL() GTEST_SKIP() << "Windows builds no SDL window, whose key table this is"
#else
#define SKIP_WITHOUT_SDL()
#endif

TEST(KeysTest, KeysGiveTheCharactersOfTheDesktop) {
    SKIP_WITHOUT_SDL();
#ifndef _WIN32
    struct Case {
        const char* what;
        SDL_Keycode sym;
        Uint16 mod;
        int code;
    };
    const Case cases[] = {
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 8},
        {"Ctrl+Backspace", SDLK_BACKSPACE, KMOD_LCTRL, 127},
        {"Tab", SDLK_TAB, KMOD_NONE, 9},
        {"Enter", SDLK_RETURN, KMOD_NONE, 13},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, 13},
        {"Ctrl+Enter", SDLK_RETURN, KMOD_RCTRL, 10},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, 27},
        {"Ctrl+[", SDLK_LEFTBRACKET, KMOD_LCTRL, 27},
        {"Ctrl+\\", SDLK_BACKSLASH, KMOD_LCTRL, 28},
        {"Ctrl+]", SDLK_RIGHTBRACKET, KMOD_LCTRL, 29},
        {"Ctrl+A", SDLK_a, KMOD_LCTRL, 1},
        {"Ctrl+Z", SDLK_z, KMOD_RCTRL, 26},
        {"a alone comes as text", SDLK_a, KMOD_NONE, -1},
        {"[ alone comes as text", SDLK_LEFTBRACKET, KMOD_NONE, -1},
        {"Ctrl+1 gives nothing", SDLK_1, KMOD_LCTRL, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharCodeForKey(c.sym, c.mod), c.code) << c.what;
#endif
}

TEST(KeysTest, TextBecomesWindows1252) {
    struct Case {
        const char* what;
        std::string utf8;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"plain ASCII", "Ann", {'A', 'n', 'n'}},
        {"e acute", "\xC3\xA9", {0xE9}},
        {"euro sign", "\xE2\x82\xAC", {0x80}},
        {"right single quote", "\xE2\x80\x99", {0x92}},
        {"stray continuation byte",
         "a\x80"
         "b",
         {'a', 'b'}},
        {"cut two-byte sequence",
         "\xC3"
         "b",
         {'b'}},
        {"cut three-byte sequence at the end", "x\xE2\x82", {'x'}},
        {"four-byte character not in the code page",
         "a\xF0\x9F\x98\x80"
         "b",
         {'a', 'b'}},
        {"CJK not in the code page", "\xE4\xB8\xAD", {}},
    };
    for (const Case& c : cases) {
        int codes[16];
        int n = Utf8ToWindows1252(c.utf8.c_str(), codes, 16);
        EXPECT_EQ(std::vector<int>(codes, codes + n), c.codes) << c.what;
    }
    // At most max codes are written.
    int two[2];
    EXPECT_EQ(Utf8ToWindows1252("abcdef", two, 2), 2);
}

// The function keys are the developer's: each has its number and none gives
// the game a character, with or without Ctrl and Shift.
TEST(KeysTest, FunctionKeysAreNumberedAndGiveNoCharacter) {
    SKIP_WITHOUT_SDL();
#ifndef _WIN32
    const SDL_Keycode keys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(FunctionKeyNumber(keys[i]), i + 1) << "F" << i + 1;
        for (int mod : {int{KMOD_NONE}, int{KMOD_LCTRL}, int{KMOD_LSHIFT}, KMOD_CTRL | KMOD_SHIFT})
            EXPECT_EQ(CharCodeForKey(keys[i], static_cast<Uint16>(mod)), -1)
                << "F" << i + 1 << " with modifiers " << mod;
    }
    for (SDL_Keycode other : {SDLK_F13, SDLK_ESCAPE, SDLK_a, SDLK_1, SDLK_RETURN})
        EXPECT_EQ(FunctionKeyNumber(other), 0) << other;
#endif
}

TEST(KeysTest, OneTableServesBothDirections) {
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(static_cast<unsigned char>(byte))), byte) << byte;
    EXPECT_EQ(Windows1252ToUnicode(0x80), 0x20ACu);
    EXPECT_EQ(Windows1252ToUnicode(0x81), 0x81u); // unassigned: keeps its value
    EXPECT_EQ(UnicodeToWindows1252(0x4E2D), -1);
}

} // namespace
