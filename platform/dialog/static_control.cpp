// STATIC: text (left, centred or right, with the mnemonic underlined), an
// icon from the dialog's module, or a filled or framed rectangle in a system
// colour. A static takes no input; its text can be changed at any time.
#include "platform/dialog/controls.h"

namespace dialog {

namespace {

// Extra bytes of a static: its font (0: the System font) and its icon.
constexpr int16_t kFontIndex = 0;
// A window word takes two bytes, so the icon begins right after the font.
constexpr int16_t kIconIndex = 2;

enum class StaticKind { Text, Icon, Rect, Frame };

struct StaticStyle {
    uint8_t type;  // the style's low four bits
    StaticKind kind;
    WORD text_format;      // DrawText format of the text kinds
    int16_t colour_index;  // system colour of the rectangles and frames
};

// Looked up by type, so the order of the rows does not matter. A type without a row makes
// on_create refuse the control. SS_LEFTNOWORDWRAP leaves out DT_WORDBREAK, so its lines end just
// at the line breaks in the text, and SS_SIMPLE keeps to a single line.
constexpr StaticStyle kStaticStyles[] = {
    {SS_LEFT, StaticKind::Text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS, 0},
    {SS_CENTER, StaticKind::Text, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS, 0},
    {SS_RIGHT, StaticKind::Text, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS, 0},
    {SS_ICON, StaticKind::Icon, 0, 0},
    {SS_BLACKRECT, StaticKind::Rect, 0, COLOR_WINDOWFRAME},
    {SS_GRAYRECT, StaticKind::Rect, 0, COLOR_BACKGROUND},
    {SS_WHITERECT, StaticKind::Rect, 0, COLOR_WINDOW},
    {SS_BLACKFRAME, StaticKind::Frame, 0, COLOR_WINDOWFRAME},
    {SS_GRAYFRAME, StaticKind::Frame, 0, COLOR_BACKGROUND},
    {SS_WHITEFRAME, StaticKind::Frame, 0, COLOR_WINDOW},
    {SS_SIMPLE, StaticKind::Text, DT_LEFT | DT_SINGLELINE, 0},
    {SS_LEFTNOWORDWRAP, StaticKind::Text, DT_LEFT | DT_EXPANDTABS, 0},
};

const StaticStyle* static_style(HWND hwnd) {
    // The mask drops the window styles and flags such as SS_NOPREFIX: 0x50000081 gives 1,
    // SS_CENTER.
    const auto type = static_cast<uint8_t>(GetWindowLong(hwnd, GWL_STYLE) & 0x0F);
    for (const StaticStyle& style : kStaticStyles) {
        if (style.type == type) return &style;
    }
    return nullptr;
}

void paint_text(HWND hwnd, HDC hdc, const StaticStyle& style, const RECT& client) {
    const HBRUSH brush = control_colours(hwnd, hdc, CTLCOLOR_STATIC);
    FillRect(hdc, &client, brush);
    // Comes after control_colours, so that the grey replaces a text colour set there.
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hdc, TRANSPARENT);
    const auto font = static_cast<HFONT>(GetWindowWord(hwnd, kFontIndex));
    // old_font stays 0 when no font was set, and then there is nothing to put back after drawing.
    const HGDIOBJ old_font = font != 0 ? SelectObject(hdc, font) : 0;
    WORD format = style.text_format;
    if (GetWindowLong(hwnd, GWL_STYLE) & SS_NOPREFIX) format |= DT_NOPREFIX;
    const WindowText text(hwnd);
    RECT rect = client;
    DrawText(hdc, text.c_str(), text.length(), &rect, format);
    if (old_font != 0) SelectObject(hdc, old_font);
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == 0) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const StaticStyle* style = static_style(hwnd);
    // An unknown type draws nothing but still reaches EndPaint, which has to follow every
    // successful BeginPaint.
    if (style != nullptr) {
        switch (style->kind) {
        case StaticKind::Text:
            paint_text(hwnd, hdc, *style, client);
            break;
        case StaticKind::Icon: {
            // The background goes first, because it shows through the icon's transparent pixels
            // and around it in a larger control.
            FillRect(hdc, &client, control_colours(hwnd, hdc, CTLCOLOR_STATIC));
            const auto icon = static_cast<HICON>(GetWindowWord(hwnd, kIconIndex));
            if (icon != 0) DrawIcon(hdc, 0, 0, icon);
            break;
        }
        case StaticKind::Rect:
            FillRect(hdc, &client, system_colour_brush(style->colour_index));
            break;
        case StaticKind::Frame:
            // The background brush fills the inside, then four strips of one pixel go over the
            // edges. For a control of 40 by 20 they are rows 0 and 19 and columns 0 and 39.
            FillRect(hdc, &client, control_colours(hwnd, hdc, CTLCOLOR_STATIC));
            fill_colour(hdc, client.left, client.top, client.right, static_cast<int16_t>(client.top + 1),
                        style->colour_index);
            fill_colour(hdc, client.left, static_cast<int16_t>(client.bottom - 1), client.right, client.bottom,
                        style->colour_index);
            fill_colour(hdc, client.left, client.top, static_cast<int16_t>(client.left + 1), client.bottom,
                        style->colour_index);
            fill_colour(hdc, static_cast<int16_t>(client.right - 1), client.top, client.right, client.bottom,
                        style->colour_index);
            break;
        }
    }
    EndPaint(hwnd, &ps);
}

// An icon static shows the icon its text names and takes the icon's size.
LRESULT on_create(HWND hwnd, const CREATESTRUCT* create) {
    const StaticStyle* style = static_style(hwnd);
    // An answer of -1 to WM_CREATE makes the creation of the window fail.
    if (style == nullptr) return -1;  // a static style this system does not draw
    if (style->kind == StaticKind::Icon && create->lpszName != nullptr && create->lpszName[0] != 0) {
        const HICON icon = LoadIcon(create->hInstance, create->lpszName);
        // Stored even when loading failed: paint takes 0 as no icon, the control keeps the size it
        // was given, and STM_SETICON can supply an icon later.
        SetWindowWord(hwnd, kIconIndex, icon);
        if (icon != 0) {
            SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    return 0;
}

}  // namespace

LRESULT static_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        return on_create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lparam));
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting fills the whole control
    case WM_SETTEXT: {
        // The new text must be stored before a repaint reads it. No erase is asked for, since
        // painting covers the background.
        const LRESULT result = DefWindowProc(hwnd, message, wparam, lparam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        SetWindowWord(hwnd, kFontIndex, wparam);
        // lparam carries the sender's wish for a redraw. Just the handle is kept, and nothing here
        // deletes the font, so that stays with the sender.
        if (lparam != 0) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return GetWindowWord(hwnd, kFontIndex);
    case STM_SETICON: {
        // SetWindowWord returns the word it replaces, so the sender gets the former icon back.
        // Unlike on_create, this leaves the control's size alone.
        const WORD old = SetWindowWord(hwnd, kIconIndex, wparam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case STM_GETICON:
        return GetWindowWord(hwnd, kIconIndex);
    case WM_GETDLGCODE:
        // is_label relies on this answer to find the texts whose mnemonic stands for the next
        // control.
        return DLGC_STATIC;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace dialog
