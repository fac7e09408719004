// The Win32 window backend: a popup window of class "WinMainClass" at the
// desktop's top-left corner, cut to the device's outline with a window
// region, painted from a window-sized DIB section that keeps what was shown,
// and a message loop whose window procedure turns messages into the events
// the host reads. Sound goes to the winmm wave output (win32_audio.cpp).
#include "../platform.h"
#include "../windows1252.h"

#include <windows.h>
#include <windowsx.h>

#include <mmsystem.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

namespace corvella {

extern const AudioDevice kWinmmAudio;

namespace {

constexpr wchar_t kClassName[] = L"WinMainClass";

// Everything the backend keeps about its one window.
struct WindowState {
    HWND hwnd = nullptr;
    // The class has its own DC, obtained once and kept for the window's life.
    HDC dc = nullptr;
    // The backing picture: a window-sized 32-bit DIB section, selected into a
    // memory DC, holding what the window shows, so a repaint needs no help
    // from the host.
    HDC memDc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool timerPeriod = false; // the 1 ms timer resolution is ours to end
    // The window is being destroyed by close_window, whose caller has
    // ended the program itself: no Quit event is due for it.
    bool closing = false;
    // The left button went down in the window and its release has not been
    // handed out yet; a release is only ever the end of a press we saw.
    bool buttonDown = false;
    // The first half of a character outside the Basic Multilingual Plane.
    wchar_t highSurrogate = 0;
    // A Quit asked for by post_quit, handed out after the waiting messages.
    bool quitPosted = false;
    int quitCode = 0;
    // The window procedure runs inside DispatchMessageW (and inside modal
    // loops), so its events wait here and the pump hands them out in order.
    std::deque<PlatformEvent> events;
};

WindowState g;

// Reasons for create_window, which must outlive the call.
char g_error[160];

const char* Failure(const char* what) {
    std::snprintf(g_error, sizeof g_error, "%s failed (error %lu)", what, GetLastError());
    return g_error;
}

// UTF-8, the runtime's form of every text, to the UTF-16 the W calls take,
// for text that is shown (a title, a message). Unlike a file's name, which
// must be refused when it is not UTF-8, shown text keeps its readable part:
// the bytes that are not UTF-8 become replacement characters.
std::wstring Widen(const char* text) {
    if (!text || !*text) return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 1) return std::wstring();
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    wide.resize(static_cast<size_t>(size) - 1);
    return wide;
}

void Queue(EventType type, int x = 0, int y = 0, int code = 0) {
    PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.code = code;
    g.events.push_back(e);
}

// The bytes of one pixel in the pictures the host hands to present.
constexpr int kSourcePixelBytes = 4;

// Copies width x height pixels of the host's picture into the backing
// picture. The host's rows are the window's own 32-bit pixels (blue, green,
// red, 0), which a 32-bit DIB section takes as they are.
void CopyPicture(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * dstStride, src + static_cast<size_t>(y) * srcStride,
                    static_cast<size_t>(width) * kSourcePixelBytes);
}

// The character code a typed character gives the runtime: its Windows-1252
// byte, which for the control characters the keyboard sends (Backspace 8,
// Tab 9, Enter 13, Esc 27, Ctrl+letter 1 to 26) is the code itself. A
// character the code page lacks, and a NUL, give none (-1).
int CharCode(uint32_t codePoint) {
    if (codePoint == 0) return -1;
    return UnicodeToWindows1252(codePoint);
}

void TypedUnit(wchar_t unit) {
    uint32_t codePoint = unit;
    if (IS_HIGH_SURROGATE(unit)) {
        g.highSurrogate = unit;
        return;
    }
    if (IS_LOW_SURROGATE(unit)) {
        // A low half without its high half is no character.
        if (!g.highSurrogate) return;
        codePoint = 0x10000u + ((static_cast<uint32_t>(g.highSurrogate) - 0xD800u) << 10) +
                    (static_cast<uint32_t>(unit) - 0xDC00u);
    }
    g.highSurrogate = 0;
    const int code = CharCode(codePoint);
    if (code >= 0) Queue(EventType::Char, 0, 0, code);
}

void PaintFromBacking(HWND hwnd) {
    // BeginPaint and EndPaint always run: they validate the window, which
    // would otherwise be sent paint messages without end.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc && g.memDc) {
        const RECT& r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g.memDc, r.left, r.top, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintFromBacking(hwnd); return 0;
    // The backing picture covers the whole window: erasing first would only
    // make it flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        // The release comes to this window even when the mouse has left it.
        SetCapture(hwnd);
        g.buttonDown = true;
        Queue(EventType::MouseDown, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        if (!g.buttonDown) return 0;
        g.buttonDown = false;
        Queue(EventType::MouseUp, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE: Queue(EventType::MouseMove, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_CHAR: TypedUnit(static_cast<wchar_t>(wParam)); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Function keys are the developer's tools, once per press: a held
        // key's repeats (bit 30 set) would step or cycle on their own. No
        // key reaches the default procedure, so F10 and Alt never open the
        // menu loop and the keyboard reaches the game only as characters.
        if (wParam >= VK_F1 && wParam <= VK_F12 && !(lParam & (1L << 30)))
            Queue(EventType::FunctionKey, 0, 0, static_cast<int>(wParam - VK_F1) + 1);
        return 0;
    case WM_COMMAND: Queue(EventType::Command, 0, 0, LOWORD(wParam)); return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY:
        // A window closed by the desktop ends the program with exit code 0.
        // The event is queued rather than posted as WM_QUIT, so that no quit
        // message outlives the window to end a later message box or window.
        if (!g.closing) Queue(EventType::Quit);
        return 0;
    case WM_NCDESTROY:
        g.hwnd = nullptr;
        g.dc = nullptr; // the class DC goes with the window
        g.buttonDown = false;
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ReleaseBacking() {
    if (g.memDc) {
        // GDI may still be reading the pixels for a copy it has batched.
        GdiFlush();
        if (g.oldBitmap) SelectObject(g.memDc, g.oldBitmap);
        DeleteDC(g.memDc);
    }
    if (g.dib) DeleteObject(g.dib);
    g.memDc = nullptr;
    g.dib = nullptr;
    g.oldBitmap = nullptr;
    g.pixels = nullptr;
    g.width = g.height = g.pitch = 0;
}

bool MakeBacking(int width, int height, const char** error) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows, as the host's pictures
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    g.memDc = CreateCompatibleDC(g.dc);
    if (!g.memDc) {
        *error = Failure("CreateCompatibleDC");
        return false;
    }
    // A new DIB section is all zeros: the window is black until the first picture.
    g.dib = CreateDIBSection(g.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!g.dib || !bits) {
        *error = Failure("CreateDIBSection");
        return false;
    }
    g.oldBitmap = SelectObject(g.memDc, g.dib);
    g.pixels = static_cast<uint8_t*>(bits);
    g.width = width;
    g.height = height;
    g.pitch = width * 4;
    return true;
}

void ResetInput() {
    g.events.clear();
    g.quitPosted = false;
    g.quitCode = 0;
    g.buttonDown = false;
    g.highSurrogate = 0;
}

void CloseTheWindow() {
    if (g.hwnd) {
        g.closing = true;
        DestroyWindow(g.hwnd);
        g.closing = false;
        g.hwnd = nullptr;
        g.dc = nullptr;
    }
    ReleaseBacking();
    if (g.timerPeriod) {
        timeEndPeriod(1);
        g.timerPeriod = false;
    }
    // The caller has ended the program itself; nothing queued is for it.
    ResetInput();
}

bool OpenWindow(int width, int height, const char* title, const char** error) {
    static const char* ignored = nullptr;
    if (!error) error = &ignored;
    CloseTheWindow();
    if (width <= 0 || height <= 0) {
        std::snprintf(g_error, sizeof g_error, "a window of %d x %d pixels cannot be made", width, height);
        *error = g_error;
        return false;
    }
    // A 1 ms timer resolution keeps both Sleep(1) and timeGetTime accurate to
    // about a millisecond, which the frame clock relies on.
    g.timerPeriod = timeBeginPeriod(1) == TIMERR_NOERROR;

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kClassName;
    // A second window of the same program finds the class registered.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        *error = Failure("RegisterClassExW");
        CloseTheWindow();
        return false;
    }

    const std::wstring wideTitle = Widen(title);
    HWND hwnd = CreateWindowExW(0, kClassName, wideTitle.c_str(), WS_POPUP | WS_CLIPCHILDREN, 0, 0, width,
                                height, nullptr, nullptr, instance, nullptr);
    if (!hwnd) {
        *error = Failure("CreateWindowExW");
        CloseTheWindow();
        return false;
    }
    g.hwnd = hwnd;
    g.dc = GetDC(hwnd);
    if (!g.dc) {
        *error = Failure("GetDC");
        CloseTheWindow();
        return false;
    }
    if (!MakeBacking(width, height, error)) {
        CloseTheWindow();
        return false;
    }
    ResetInput();
    // Shown as the program was asked to start (normal, minimised, ...).
    ShowWindow(hwnd, SW_SHOWDEFAULT);
    UpdateWindow(hwnd);
    return true;
}

void SetOutline(const PlatformRect* rects, int count) {
    if (!g.hwnd) return;
    if (!rects || count <= 0) {
        // No outline: the whole window shows.
        SetWindowRgn(g.hwnd, nullptr, TRUE);
        return;
    }
    HRGN outline = CreateRectRgn(0, 0, 0, 0);
    if (!outline) return;
    for (int i = 0; i < count; ++i) {
        const PlatformRect& r = rects[i];
        HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        const bool joined = part && CombineRgn(outline, outline, part, RGN_OR) != ERROR;
        if (part) DeleteObject(part);
        if (!joined) {
            // A partial outline would cut the device; the window keeps its shape.
            DeleteObject(outline);
            return;
        }
    }
    // The window owns the region once it is set, and releases the previous one.
    if (!SetWindowRgn(g.hwnd, outline, TRUE)) DeleteObject(outline);
}

// Shows one rectangle of the window-sized picture: it is copied into the
// backing picture, and only that rectangle goes to the screen.
void Present(const uint8_t* picture, int stride, PlatformRect area) {
    if (!g.hwnd || !g.dc || !g.pixels || !picture) return;
    const uint8_t* src = picture;
    if (!PlatformClipPresent(&area, &src, stride, kSourcePixelBytes, g.width, g.height)) return;
    const int w = area.right - area.left, h = area.bottom - area.top;
    // A copy from the backing picture that GDI has batched must be done
    // before its pixels change.
    GdiFlush();
    uint8_t* dst = g.pixels + static_cast<size_t>(area.top) * g.pitch + static_cast<size_t>(area.left) * 4;
    CopyPicture(src, stride, dst, g.pitch, w, h);
    BitBlt(g.dc, area.left, area.top, w, h, g.memDc, area.left, area.top, SRCCOPY);
}

// Whether the button the user knows as the left one is down at this moment
// (GetAsyncKeyState reads the physical buttons, which may be swapped).
bool PrimaryButtonHeld() {
    const int vk = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

// Moves the window with the mouse until the button is let go, by the
// system's own move loop, as a press on a caption would. The loop takes the
// moves and the release itself; the host still needs the release to end its
// drag, so one is handed out where the mouse let go.
void BeginWindowDrag() {
    // A press whose release has come already (or is waiting in the queue,
    // the button being up) has nothing left to drag: the move loop would
    // wait for the next click instead.
    if (!g.hwnd || !g.buttonDown || !PrimaryButtonHeld()) return;
    ReleaseCapture();
    SendMessageW(g.hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    if (!g.buttonDown) return; // the release reached the window after all
    g.buttonDown = false;
    POINT p{};
    GetCursorPos(&p);
    if (g.hwnd) ScreenToClient(g.hwnd, &p);
    Queue(EventType::MouseUp, p.x, p.y);
}

bool IsShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

void ShowMessageBox(const char* caption, const char* text) {
    const std::wstring wideCaption = Widen(caption), wideText = Widen(text);
    // Where no dialog can be shown the user still reads the message.
    if (MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(), MB_OK) == 0)
        PlatformReport("message box: %s: %s", caption ? caption : "", text ? text : "");
}

void PumpEvents(PlatformPushFn push) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message posted by anyone ends the program with its code.
        if (msg.message == WM_QUIT) {
            Queue(EventType::Quit, 0, 0, static_cast<int>(msg.wParam));
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (g.quitPosted) {
        g.quitPosted = false;
        Queue(EventType::Quit, 0, 0, g.quitCode);
        g.quitCode = 0;
    }
    // Handed out from a copy: nothing that push does can disturb the order.
    std::deque<PlatformEvent> ready;
    ready.swap(g.events);
    if (!push) return;
    for (const PlatformEvent& e : ready)
        push(e);
}

// Asked for as a program posts itself the quit message; kept here rather
// than posted as WM_QUIT, which would also end any message box shown before
// the next pump.
void PostQuit(int code) {
    g.quitPosted = true;
    g.quitCode = code;
}

void WaitEvents(uint32_t timeout) {
    // Events queued outside the pump (during a message box or a window
    // drag) are waiting already.
    if (!g.events.empty() || g.quitPosted) return;
    // Input that arrived but was only looked at, not taken, also ends the wait.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

uint32_t TicksMs() { return timeGetTime(); }

// The mode is changed for this program only: the system gives the desktop
// its own mode back when the program ends.
bool SetDisplayMode(int width, int height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
        ShowMessageBox("Error", "Could Not Enum Display Settings");
        return true;
    }
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields |= DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

} // namespace

extern const WindowBackend kWin32Backend;
const WindowBackend kWin32Backend = {
    .name = "win32",
    .create_window = OpenWindow,
    .set_outline = SetOutline,
    .present = Present,
    .begin_window_drag = BeginWindowDrag,
    .is_shift_held = IsShiftHeld,
    .close_window = CloseTheWindow,
    .message_box = ShowMessageBox,
    .pump_events = PumpEvents,
    .post_quit = PostQuit,
    .wait_events = WaitEvents,
    .ticks_ms = TicksMs,
    .set_display_mode = SetDisplayMode,
    .open_url = PlatformOpenWithDesktop,
    .net_wait_ms = 0, // the loop sleeps between frames anyway
    .audio = &kWinmmAudio,
};

} // namespace corvella
