// Buttons: a table of push buttons, each made of a normal and a pressed
// picture, one view and one touch region linked to that view. Because the
// region is linked, moving or hiding the view moves or disables the button.
#include "buttons.h"

#include "core/limits.h"
#include "corvella.h"

namespace corvella {
namespace {

struct ButtonSlot {
    int normal = 0;
    int pressed = 0;
    int view = 0;
    int value = 0;
    ButtonCallback callback = nullptr;
    int fireOnPress = 0;
};

ButtonSlot g_buttons[kMaxButtons];
int g_buttonCount = 1;

bool Valid(int b) { return b >= 0 && b < g_buttonCount; }

void CallBack(const ButtonSlot& s) {
    if (s.callback) s.callback(s.value);
}

int AddButton(const char* prefix, int x, int y, ButtonCallback callback, int value, int fireOnPress) {
    if (g_buttonCount >= kMaxButtons) {
        DebugPrint("ButtonAdd - Maximum number of buttons exceeded\n");
        return 0;
    }
    if (!prefix) prefix = "";
    int b = g_buttonCount;
    ButtonSlot& s = g_buttons[b];
    s.value = value;
    s.callback = callback;
    s.fireOnPress = fireOnPress;
    // The pictures are the prefix followed by "1.png" and "2.png"; a name
    // that would not fit a runtime string is cut (and reported) by StrAppend.
    char name[100];
    StrAppend(name, prefix, "1.png");
    s.normal = ImageAdd(name);
    StrAppend(name, prefix, "2.png");
    s.pressed = ImageAdd(name);
    s.view = ViewAdd(s.normal, x, y);
    int t = TouchAdd(x, y, ImageGetWidth(s.normal), ImageGetHeight(s.normal), ButtonTouch, b);
    // A full view table gives no view to link; the region then stands alone.
    if (s.view != 0) ViewSetTouch(s.view, t);
    ++g_buttonCount;
    return b;
}

} // namespace

int ButtonTouch(int id, int event, int x, int y) {
    if (id < 1 || id >= g_buttonCount) return 0;
    const ButtonSlot& s = g_buttons[id];
    if (event == 1) {
        ViewSetImage(s.view, s.pressed);
        if (s.fireOnPress) CallBack(s);
    } else if (event == 3) {
        // The normal picture is back before the game hears of the release;
        // the release counts when it lands on the normal picture's rectangle
        // at the view's current place.
        ViewSetImage(s.view, s.normal);
        if (!s.fireOnPress) {
            int left = ViewGetx(s.view), top = ViewGety(s.view);
            if (x >= left && x < left + ImageGetWidth(s.normal) && y >= top &&
                y < top + ImageGetHeight(s.normal))
                CallBack(s);
        }
    }
    // A move changes nothing: the pressed picture stays while the finger is
    // down, also when it leaves the button.
    return 0;
}

void ButtonsReset() {
    for (ButtonSlot& s : g_buttons)
        s = ButtonSlot{};
    g_buttonCount = 1;
}

} // namespace corvella

int ButtonAdd(const char* prefix, int x, int y, ButtonCallback callback, int value) {
    return corvella::AddButton(prefix, x, y, callback, value, 0);
}

int ButtonAddPress(const char* prefix, int x, int y, ButtonCallback callback, int value) {
    return corvella::AddButton(prefix, x, y, callback, value, 1);
}

int ButtonSetVisible(int b, int visible) {
    if (!corvella::Valid(b)) {
        DebugPrint("ButtonSetVisible - button does not exist\n");
        return 0;
    }
    ViewSetVisible(corvella::g_buttons[b].view, visible);
    return b;
}

int ButtonSetxy(int b, int x, int y) {
    if (!corvella::Valid(b)) {
        DebugPrint("ButtonSetxy - button does not exist\n");
        return 0;
    }
    ViewSetxy(corvella::g_buttons[b].view, x, y);
    return b;
}
