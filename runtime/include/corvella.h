// Corvella: the programming interface of the runtime.
//
// A game is written only against this header. It supplies the three entry
// points below; the runtime supplies the program entry, the window and every
// table. Handles are plain ints indexing fixed tables; a creating call returns
// 0 when it fails. Misuse is never fatal: the call prints one diagnostic line
// ("Name - problem\n") and returns a neutral result, usually 0.
#pragma once

// The header is laid out by hand as a reference card, one aligned line per
// call, so the formatter leaves it alone.
// clang-format off

#include <cstdarg>

// The runtime's version; the build refuses a project version that differs.
#define CORVELLA_VERSION_MAJOR 0
#define CORVELLA_VERSION_MINOR 1
#define CORVELLA_VERSION_PATCH 0

// Lets GCC and Clang check printf-style calls; other compilers skip the check.
#if defined(__GNUC__) || defined(__clang__)
#define CORVELLA_PRINTF(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))
#else
#define CORVELLA_PRINTF(format_index, first_arg)
#endif

// ---------------------------------------------------------------- Entry points
// Supplied by the game.
void AppInit();     // once, after the runtime is set up, in portrait orientation
void AppFrame();    // once per frame (30 per second), after the timers, before composition
void AppShutdown(); // once, when the user presses the home button or Esc

// ---------------------------------------------------------------- Images
// Pictures are files under Assets/ (PNG, JPEG, TGA). Image 0 is a built-in
// 10 x 10 red square, which a failed ImageAdd also returns.
int ImageAdd(const char* name);                  // handle of Assets/name, loaded once per name; 0 on failure
int ImageSetImage(int image, const char* name);  // replaces the picture in place; image, or 0 on failure
int ImageGetWidth(int image);                    // width in pixels; 0 for an invalid handle
int ImageGetHeight(int image);                   // height in pixels; 0 for an invalid handle
unsigned char* ImageGetBits(int image);          // stored rows, bottom row first, padded to 4 bytes; null if invalid
unsigned char* ImageGetAlpha(int image);         // width*height opacities, bottom row first; null if none

// ---------------------------------------------------------------- Views
// A view shows an image (or a text window, draw surface or bitmap) on the
// screen. Every frame the visible views are drawn in handle order, later
// views over earlier ones. Setters return the view handle, or 0 on error.
int ViewAdd(int image, int x, int y);             // new view at the image's own size; 0 when full
int ViewAddTextWin(int textWin);                  // view that draws a text window; 0 when full
int ViewAddDrawWin(int drawWin);                  // view that draws a draw surface; 0 when full
int ViewAddBitmapWin(int bitmap);                 // view that draws a bitmap; 0 when full
int ViewAddFile(const char* name, int x, int y);  // ViewAdd(ImageAdd(name), x, y); 0 when full
int ViewSetxy(int v, int x, int y);               // moves the view; v, or 0
int ViewSetImage(int v, int image);               // shows another image at its own size; v, or 0
int ViewSetVisible(int v, int visible);           // non-zero shows the view; v, or 0
int ViewGetx(int v);                              // left edge; 0 for an invalid handle
int ViewGety(int v);                              // top edge; 0 for an invalid handle
int ViewGetWidth(int v);                          // drawn width; 0 for an invalid handle
int ViewGetHeight(int v);                         // drawn height; 0 for an invalid handle
int ViewSetRotate(int v, int degrees);            // turns the view clockwise, locks its size; v, or 0
int ViewSetSize(int v, int width, int height);    // draws the image scaled; v, or 0 (also when turned)
int ViewSetStats(int v, int* x, int* y, int* width, int* height); // stores position and size; 1, or 0
int ViewSetAlpha(int v, int percent);             // opacity 0..100 percent (clamped); v, or 0
int ViewMoveAll(int dx, int dy);                  // moves every view; the view count

// ---------------------------------------------------------------- Bitmaps
// A bitmap is a rectangle of pixels the game writes itself, shown by a view
// made with it. Pixels are 32-bit values blue << 24 | green << 16 | red << 8
// | alpha, colours premultiplied by alpha; both buffers start with every byte
// 153 (white at 60 percent). Writes go to the work buffer and are shown after
// the next BitmapUpdate. Handles 1..9.
int BitmapAdd(int x, int y, int width, int height);  // new bitmap and its view; 0 when full
unsigned int* BitmapGetBits(int b);                 // work buffer, width*height pixels, top row first; null if invalid
int BitmapUpdate(int b);                            // shows the work buffer; 1, or 0 for an invalid handle
int BitmapSetxy(int b, int x, int y);               // moves the bitmap; 0
int BitmapSetVisible(int b, int visible);           // 0 hides it; 0
int BitmapSetImage(int b, int image);               // clears the work buffer, copies the image to its corner; 0
int BitmapSetPixel(int b, int x, int y, int pixel); // one work-buffer pixel; 0 (refused outside the bitmap)
int BitmapSetPixelRGBA(int b, int x, int y, int red, int green, int blue, int alpha); // premultiplies; 0

// ---------------------------------------------------------------- Draw
// A draw surface records shapes in a list of at most 9999 bytes and draws
// them every frame, clipped to its rectangle, from a grey pen of width 1 and
// a grey fill. Coordinates are relative to the surface (16 bits each);
// colours are 0xRRGGBB. Recording calls return h, or 0 for a bad handle.
int DrawWinAdd(int x, int y, int width, int height);    // new surface with its view; 0 when full
int DrawAdd(int x, int y, int width, int height);       // new surface without a view; 0 when full
int DrawSetVisible(int h, int visible);                 // h, or 0
int DrawSetxy(int h, int x, int y);                     // moves the surface and its drawing; h, or 0
int DrawClear(int h);                                   // empties the list; h, or 0
int DrawSetPenWidth(int h, int width);                  // pen width for the shapes that follow
int DrawSetColor(int h, int colour);                    // pen colour
int DrawSetFillColor(int h, int colour);                // fill colour of the filled shapes
int DrawMoveTo(int h, int x, int y);                    // current point
int DrawLineTo(int h, int x, int y);                    // line without its last pixel; moves the current point
int DrawLine(int h, int x1, int y1, int x2, int y2);    // DrawMoveTo then DrawLineTo
int DrawCurveTo(int h, int x, int y);                   // takes list space, draws nothing
int DrawFill(int h);                                    // takes list space, draws nothing
int DrawSquare(int h, int x, int y, int width, int height);     // rectangle outline
int DrawSquareFill(int h, int x, int y, int width, int height); // rectangle in the fill colour
int DrawCircle(int h, int x, int y, int width, int height);     // ellipse outline in the box
int DrawCircleFill(int h, int x, int y, int width, int height); // ellipse in the fill colour
int DrawArc(int h, int cx, int cy, int radius, int start, int sweep); // circular arc, degrees counter-clockwise
// Points are x, y pairs ended by an x of -1, at most 100; the array is read
// at every frame, so it must stay alive and unchanged while it is listed.
int DrawPoly(int h, const int* points);                 // closed polygon outline
int DrawPolyFill(int h, const int* points);             // polygon in the fill colour (alternate rule)

// ---------------------------------------------------------------- Touch
// A region's callback gets its id, the event (1 press, 2 move, 3 release) and
// the point in screen pixels. The region pressed last captures the moves and
// the release, wherever they land.
typedef int (*TouchCallback)(int id, int event, int x, int y);
int TouchAdd(int x, int y, int width, int height, TouchCallback callback, int id); // new enabled region; 0 when full
int TouchGetxy(int t, int* x, int* y);   // stores the region's corner; 0
int TouchSetxy(int t, int x, int y);     // moves the region; 0
int TouchSetVisible(int t, int enabled); // 0 disables, other values enable; 0
int ViewSetTouch(int v, int t);          // links region t to view v (0 unlinks); 1, or 0 on error
int ViewAddTouch(const char* name, int x, int y, TouchCallback callback, int id); // image, view and linked region; the view
int ViewScrollAll(int x, int y);         // moves every view and region by (previous - new); 0

// ---------------------------------------------------------------- Buttons
// A button shows Assets/<prefix>1.png, and <prefix>2.png while pressed; its
// function gets the button's value at a release over it (ButtonAddPress: at the press).
using ButtonCallback = void (*)(int value);
int ButtonAdd(const char* prefix, int x, int y, ButtonCallback callback, int value);      // handle; 0 when full
int ButtonAddPress(const char* prefix, int x, int y, ButtonCallback callback, int value); // handle; 0 when full
int ButtonSetVisible(int b, int visible);  // hides or shows it, its region with it; b, or 0
int ButtonSetxy(int b, int x, int y);      // moves it, its region with it; b, or 0

// ---------------------------------------------------------------- Text
// Native fonts are installed typefaces; index 0 is the default font (Arial,
// 18 pixels, black). A text window draws one line of text in a native font
// every frame, stacked among the views in the order of creation.
int FontNativeAdd(const char* family, const char* style, int size, int colour); // index 1..99; 0 when full
int FontNativeGetColor(int index);                        // 0xRRGGBB; 0 if the index does not exist
void StrCopyLower(char* dest, const char* src);           // StrCopy with the letters lowered
int TextWinAdd(int x, int y, const char* text, int font); // handle 1..1999; 0 when full
int TextWinSetText(int textWin, const char* text);        // 0
int TextWinGetText(int textWin, char* dest);              // 0; dest holds 100 bytes
int TextWinSetxy(int textWin, int x, int y);              // 0; (x, y) is the text's top-left corner
int TextWinGetx(int textWin);                             // x; 0 if the handle does not exist
int TextWinGety(int textWin);                             // y; 0 if the handle does not exist
int TextWinSetVisible(int textWin, int visible);          // 0
int TextWinSetColor(int textWin, int colour);             // 0; colour 0xRRGGBB
int TextWidth(const char* text);                          // pixels in the measuring font; 0 if it cannot be measured
// Fonts 1..9 are bitmap fonts (a folder of F032.png .. F126.png under Assets/)
// or native fonts. A text shows a string at a screen position in a font; a
// bitmap text never gets more characters than TextAdd gave it.
int FontAdd(const char* folder);                          // bitmap font 1..9; 0 when full
int FontAdd(const char* face, const char* style, int size, int colour); // native font 1..9; 0 when full
int TextAdd(int x, int y, const char* text, int font);    // text 1..1999; 0 when full or the font does not exist
int TextSetText(int text, const char* chars);             // 1 (native text: 0); 0 if missing or too long
int TextSetTextKern(int text, const char* chars, int kern); // 1 with kern extra pixels after each character; 0 on failure
int TextGetText(int text, char* dest);                    // 0; dest holds 100 bytes
int TextSetVisible(int text, int visible);                // 1 (native text: 0); 0 if missing
int TextSetxy(int text, int x, int y);                    // 1 (native text: 0); 0 if missing
int TextSetColor(int text, int colour);                   // 0; native texts only
int TextGetx(int text);                                   // x; 0 if missing
int TextGety(int text);                                   // y; 0 if missing

// ---------------------------------------------------------------- Edit fields
// A one-line text entry: a press gives it the keyboard focus and a caret "|";
// typed characters go to the focused field. Handles 1..99.
typedef void (*EditEnterCallback)();
int EditAdd(int x, int y, int width);                     // edit field 1..99; 0 when full
int EditSetText(int edit, const char* text);              // 0
int EditSetLabel(int edit, const char* text);             // 0; the grey text shown while the field is empty
int EditGetText(int edit, char* dest);                    // 0; dest holds 100 bytes, without the caret
int EditSetxy(int edit, int x, int y);                    // 0; the field and its parts move
int EditGetx(int edit);                                   // x; 0 for a bad handle
int EditGety(int edit);                                   // y; 0 for a bad handle
int EditSetVisible(int edit, int visible);                // 0; 0 also disables the field's touch region
int EditSetFocus(int edit, int focus);                    // 0; non-zero gives the focus, 0 takes it away
int EditSetEnterCallback(EditEnterCallback callback);     // 0; called when Enter is typed (null: none)

// ---------------------------------------------------------------- Strings
// Runtime strings live in 100-byte buffers: at most 99 characters and a zero.
void StrCopy(char* dest, const char* src);                           // cuts at 99 characters, reports the cut
void StrAppend(char* dest, const char* src);                         // appends, cuts at 99 characters
void StrAppend(char* dest, const char* first, const char* second);   // dest = first + second, cut at 99
int StrLength(const char* s);                                        // characters, at most 100

// ---------------------------------------------------------------- Sound
// Up to 2499 sounds, loaded once per name and never removed (only their
// samples can be freed and loaded again). Ten channels 0..9 play 22050 Hz
// mono sounds, each from its own copy; SoundPlay hands out channels 1..9.
// The stream player plays one 44100 Hz stereo sound (music) in place.
// Load failures show a message box; without an audio device sound is silent
// but plays, ends and frees its channels in time all the same.
int SoundAdd(const char* name);                       // index of Assets/name (.snd), loaded once per name; 0 on failure
int Mp3Add(const char* name);                         // index of Assets/name (MP3, decoded in full); 0 on failure
int SoundLoad(int sound, const char* name);           // reloads Assets/name (.snd) into the index; sound, or 0 on failure
int SoundUnLoadMe(int sound);                         // 0; frees the samples (a channel playing them goes on)
int SoundPlay(int sound);                             // channel 1..9 (restarts on its own channel; all busy: 1); 0 if invalid
int SoundLoop(int sound);                             // as SoundPlay, looping until SoundStop; 0 if invalid
int SoundStop(int sound);                             // 1 (also when not playing); 0 if invalid
int SoundPlayChannel(int sound, int channel, int volume); // plays once on channel 0..9 at volume 0..90; channel, 0 if invalid
int Mp3Play(int sound);                               // 1, plays once on the stream player; 0 if no such sound or samples
int Mp3Loop(int sound);                               // 1, plays in a loop on the stream player; 0 as Mp3Play
int Mp3Stop();                                        // 0; stops the stream player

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
// One HTTP/1.1 GET at a time, to port 80 or the port written in the URL. The
// callback gets 1 (answer complete), the body (not zero-terminated, valid
// until the next NetSend) and its length. Answers of known length and chunked
// answers of up to 64 MB; a connection that fails shows a message box.
typedef int (*NetCallback)(int event, const char* body, int length);
int NetSend(const char* url, NetCallback callback);  // 0; abandons the request under way; url "http://" or "HTTP://", 32000 bytes at most

// ---------------------------------------------------------------- Timers
// A timer calls its function once per frame, before AppFrame, with its value.
using TimerCallback = void (*)(int value);
int TimerAdd(TimerCallback callback, int value);         // handle 1..49, never reused; 0 when all are used
int TimerDelete(int handle);                             // 0; the timer stops for good

// ---------------------------------------------------------------- Device
int AccelGetx();              // tilt along x in thousandths of g (drag on the tilt pad)
int AccelGety();              // tilt along y in thousandths of g
int AccelGetz();              // always 0
int LcdSetStayOn(int on);     // on; the display never dims here
void Vibrate();               // prints "Vibrate()"
// A placeholder banner at the top (position 0) or the bottom of the screen.
int AdBannerAdd(int position);                           // 1; shows the banner, placed for the orientation
int AdBannerSetPosition(int position);                   // 1, or 0 (value kept) before AdBannerAdd
int AdBannerSetVisible(int visible);                     // 1, or 0 (value kept) before AdBannerAdd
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
void DebugPrint(const char* format, ...) CORVELLA_PRINTF(1, 2);             // at most 255 characters to the diagnostic output
int StrFormat(char* dest, const char* format, ...) CORVELLA_PRINTF(2, 3);  // at most 511 characters; negative when cut
void LogWrite(const char* message);                                        // appends "MM/DD/YY hh:mm:ss message*" to log.txt in the current directory
// clang-format on
