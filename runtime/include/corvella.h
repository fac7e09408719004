// Corvella: the programming interface of the runtime.
//
// A game is written only against this header. It supplies the three entry
// points below; the runtime supplies the program entry, the window and every
// table. Handles are plain ints indexing fixed tables; a creating call returns
// 0 when it fails. Misuse is never fatal: the call prints one diagnostic line
// ("Name - problem\n") and returns a neutral result, usually 0.
#pragma once

#include <cstdarg>

// ---------------------------------------------------------------- Entry points
// Supplied by the game.
void AppInit();     // once, after the runtime is set up, in portrait orientation
void AppFrame();    // once per frame (30 per second), after the timers, before composition
void AppShutdown(); // once, when the user presses the home button or Esc

// ---------------------------------------------------------------- Images

// ---------------------------------------------------------------- Views

// ---------------------------------------------------------------- Touch

// ---------------------------------------------------------------- Buttons

// ---------------------------------------------------------------- Text
// Native fonts are installed typefaces; index 0 is the default font (Arial,
// 18 pixels, black).
int FontNativeAdd(const char* family, const char* style, int size, int colour); // index 1..99; 0 when full
int FontNativeGetColor(int index);                        // 0xRRGGBB; 0 if the index does not exist
void StrCopyLower(char* dest, const char* src);           // StrCopy with the letters lowered
int TextWidth(const char* text);                          // pixels in the measuring font; 0 if it cannot be measured

// ---------------------------------------------------------------- Edit fields

// ---------------------------------------------------------------- Strings
// Runtime strings live in 100-byte buffers: at most 99 characters and a zero.
void StrCopy(char* dest, const char* src);                           // cuts at 99 characters, reports the cut
void StrAppend(char* dest, const char* src);                         // appends, cuts at 99 characters
void StrAppend(char* dest, const char* first, const char* second);   // dest = first + second, cut at 99
int StrLength(const char* s);                                        // characters, at most 100

// ---------------------------------------------------------------- Sound

// ---------------------------------------------------------------- Files
int FileLoad(const char* path, void* dest, int n);       // bytes read; 0 cannot open; -1 read error
int FileSave(const char* path, const void* src, int n);  // bytes written; 0 cannot create; -1 write error
int FileGetSize(const char* path);                       // size in bytes; 0 cannot open
// Handles 1..29 over open files; names are relative to Assets/ or Documents/.
int FileOpenAsset(const char* name);                     // handle, read only; 0 cannot open or table full
int FileOpen(const char* name);                          // handle to an existing document, read and write; 0 on failure
int FileCreate(const char* name);                        // handle to a new or emptied document; 0 on failure
int FileDelete(const char* name);                        // 0 deleted; -1 otherwise
int FileRead(int handle, void* buffer, int count);       // bytes read, fewer at the end; 0 bad handle
int FileWrite(int handle, const void* buffer, int count); // bytes written; 0 bad handle
int FileSeek(int handle, int offset);                    // 1 moved to offset from the start; 0 otherwise
int FileClose(int handle);                               // 1 closed; 0 bad handle or close error (slot freed)

// ---------------------------------------------------------------- Network

// ---------------------------------------------------------------- Timers
// A timer calls its function once per frame, before AppFrame, with its value.
using TimerCallback = void (*)(int value);
int TimerAdd(TimerCallback callback, int value);         // handle 1..49, never reused; 0 when all are used
int TimerDelete(int handle);                             // 0; the timer stops for good

// ---------------------------------------------------------------- Device
void RandomSetSeed(unsigned int seed);                   // the seed is 1 at program start
void RandomSeedFromFrame();                              // seed = frames run so far
int RandomGet(unsigned int n);                           // 0..n-1 (n up to 18411); advances the seed, also for 0
void DeckShuffle(int values[52]);                        // fills 0..51 and shuffles them with RandomGet
int TimeGetElapsed();                                    // milliseconds since the previous call
int UrlOpen(const char* url);                            // 1; opens with the desktop's handler
void DisplayModeSet();                                   // 800 x 600 for the program; ends it when refused

// ---------------------------------------------------------------- Orientation
// The callback gets 1 after every switch to portrait and 2 after every switch
// to landscape. Orientations: 1 portrait only, 2 landscape only, 3 both.
int AutoRotateInit(int orientations, int (*callback)(int));  // 0; switches at once for 1 or 2
int LandscapeInit();            // landscape only, switch now; the callback's result or 0
int PortraitInit();             // portrait only, switch now; the callback's result or 0
int OrientationSetPortrait();   // switch now; the callback's result or 0
int OrientationSetLandscape();  // switch now; the callback's result or 0

// ---------------------------------------------------------------- Diagnostics
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));  // at most 255 characters to the diagnostic output
int StrFormat(char* dest, const char* format, ...) __attribute__((format(printf, 2, 3)));  // at most 511 characters; negative when cut
void LogWrite(const char* message);  // appends "MM/DD/YY hh:mm:ss message*" to log.txt in the current directory
