// The keysym table: the keys with names, then the printable characters by
// the keyboard layout (their keysyms are their Latin-1 codes).
#include "platform/display/x11_keymap.h"

#include <X11/keysym.h>

#include "platform/api/user.h"
#include "platform/display/keyboard_layout.h"

namespace display {
namespace {

struct KeysymKey {
    unsigned long keysym;
    WORD virtual_key;
};

constexpr KeysymKey kNamedKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},      {XK_KP_Enter, VK_RETURN},   {XK_Escape, VK_ESCAPE},
    {XK_Pause, VK_PAUSE},        {XK_Caps_Lock, VK_CAPITAL}, {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL}, {XK_Print, VK_SNAPSHOT},
    {XK_Shift_L, VK_SHIFT},      {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},  {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},         {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Home, VK_HOME},          {XK_End, VK_END},           {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},          {XK_Left, VK_LEFT},         {XK_Right, VK_RIGHT},
    {XK_Up, VK_UP},              {XK_Down, VK_DOWN},         {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    // The keypad with Num Lock off gives the cursor keys.
    {XK_KP_Home, VK_HOME},       {XK_KP_End, VK_END},        {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},       {XK_KP_Left, VK_LEFT},      {XK_KP_Right, VK_RIGHT},
    {XK_KP_Up, VK_UP},           {XK_KP_Down, VK_DOWN},      {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},   {XK_KP_Begin, VK_CLEAR},
    {XK_KP_0, VK_NUMPAD0},       {XK_KP_1, VK_NUMPAD1},      {XK_KP_2, VK_NUMPAD2},
    {XK_KP_3, VK_NUMPAD3},       {XK_KP_4, VK_NUMPAD4},      {XK_KP_5, VK_NUMPAD5},
    {XK_KP_6, VK_NUMPAD6},       {XK_KP_7, VK_NUMPAD7},      {XK_KP_8, VK_NUMPAD8},
    {XK_KP_9, VK_NUMPAD9},       {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_F1, VK_F1},   {XK_F2, VK_F2},   {XK_F3, VK_F3},   {XK_F4, VK_F4},
    {XK_F5, VK_F5},   {XK_F6, VK_F6},   {XK_F7, VK_F7},   {XK_F8, VK_F8},
    {XK_F9, VK_F9},   {XK_F10, VK_F10}, {XK_F11, VK_F11}, {XK_F12, VK_F12},
};

}  // namespace

WORD vk_from_keysym(unsigned long keysym) {
    for (const KeysymKey& key : kNamedKeys) {
        if (key.keysym == keysym) return key.virtual_key;
    }
    // FIXME: the German keys (ä ö ü ß) need the German layout in the keyboard
    // driver; until then they give no key.
    if (keysym >= 0x20 && keysym <= 0x7E) {
        const auto stroke = keystroke_for_char(static_cast<char>(keysym));
        if (stroke) return stroke->virtual_key;
    }
    return 0;
}

}  // namespace display
