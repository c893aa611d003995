// Message box layout, with the button sets and German button texts of each
// MB_ type and the icon of each MB_ICON style.
#include "platform/user/message_box_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/dc_seam.h"
#include "platform/user/frame_layout.h"
#include "platform/user/menu.h"
#include "platform/user/visible.h"

namespace user {
namespace {

// Turns a message box's text, caption and style bits into pixel rectangles. The style picks the
// button set, the icon and the default button from tables; the text is then measured with a
// temporary device context. Margins, gaps and button sizes are multiples of the font's average
// character width and height, so the box scales with the font. Icon, text and buttons are placed
// in client coordinates, while the window rectangle includes the frame and is centred on the
// screen.
struct ButtonSet {
    UINT type;
    std::vector<int16_t> ids;
};

const ButtonSet kButtonSets[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
};

struct ButtonText {
    int16_t id;
    const char* text;
};

const ButtonText kButtonTexts[] = {
    {IDOK, "OK"},          {IDCANCEL, "Abbrechen"},   {IDABORT, "&Abbruch"}, {IDRETRY, "&Wiederholen"},
    {IDIGNORE, "&Ignorieren"}, {IDYES, "&Ja"},        {IDNO, "&Nein"},
};

struct IconStyle {
    UINT style;
    uint16_t icon;
};

constexpr IconStyle kIcons[] = {
    {MB_ICONHAND, 32513}, {MB_ICONQUESTION, 32514}, {MB_ICONEXCLAMATION, 32515}, {MB_ICONASTERISK, 32516},
};

const char* text_of(int16_t id) {
    for (const ButtonText& entry : kButtonTexts) {
        if (entry.id == id) return entry.text;
    }
    return "";
}

}  // namespace

char button_mnemonic(const BoxButton& button) { return mnemonic_of(button.text); }

MessageBoxLayout layout_message_box(const char* text, const char* caption, UINT type) {
    MessageBoxLayout layout;
    // A type that is not in the table keeps this first set, a lone OK button.
    const ButtonSet* set = &kButtonSets[0];
    for (const ButtonSet& candidate : kButtonSets) {
        if (candidate.type == (type & MB_TYPEMASK)) set = &candidate;
    }
    for (const IconStyle& icon : kIcons) {
        if (icon.style == (type & MB_ICONMASK)) layout.icon_id = icon.icon;
    }
    int default_index = static_cast<int>((type & MB_DEFMASK) >> 8);
    // The style counts from 0 in bits 8 and up, so MB_DEFBUTTON2 gives 1. Asking for the third
    // button of an OK and Cancel box gives 2, which is cut to 1 so that the index stays valid.
    layout.default_button = std::clamp(default_index, 0, static_cast<int>(set->ids.size()) - 1);

    HDC hdc = gdi::create_dc(gdi::DcTarget{});
    TEXTMETRIC tm{};
    if (hdc != 0) GetTextMetrics(hdc, &tm);
    // Without a device context the metrics stay zero; the minimum of 1 keeps every size positive.
    int unit_x = std::max<int>(tm.tmAveCharWidth, 1);
    int unit_y = std::max<int>(tm.tmHeight, 1);
    int margin = 2 * unit_x;
    gdi::Rect screen = screen_rect();

    // Lines wrap at five eighths of the screen width, 400 pixels on a screen of 640.
    RECT measured{0, 0, static_cast<int16_t>(screen.width() * 5 / 8), 0};
    if (hdc != 0) DrawText(hdc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // A little room to spare, so that drawing breaks the lines as measured.
    int text_width = measured.right - measured.left + unit_x;
    int text_height = std::max<int>(measured.bottom - measured.top, unit_y);

    int button_width = 10 * unit_x;
    for (int16_t id : set->ids) {
        int width = hdc != 0 ? LOWORD(gdi::mnemonic_text_extent(hdc, text_of(id), static_cast<int16_t>(std::strlen(text_of(id))))) : 0;
        // The buttons of a box share the width of the widest: with a unit of 8 the minimum is 80,
        // and a text of 60 pixels raises it to 60 + 32 = 92.
        button_width = std::max(button_width, width + 4 * unit_x);
    }
    int button_height = unit_y * 7 / 4;
    int gap = 2 * unit_x;
    int buttons_width = static_cast<int>(set->ids.size()) * button_width + (static_cast<int>(set->ids.size()) - 1) * gap;
    int caption_width = hdc != 0 ? LOWORD(GetTextExtent(hdc, caption, static_cast<int16_t>(std::strlen(caption)))) : 0;
    if (hdc != 0) gdi::delete_dc(hdc);

    int icon_size = layout.icon_id != 0 ? GetSystemMetrics(SM_CXICON) : 0;
    int body_height = std::max(text_height, icon_size);
    int text_left = margin + (icon_size > 0 ? icon_size + 2 * margin : 0);
    // The widest of text, button row and caption decides. With a unit of 8, no icon, a text width
    // of 200 and two buttons of 80, the text needs 16 + 200 + 16 = 232 and the buttons 176 + 32 =
    // 208, so a short caption leaves it at 232.
    int client_width = std::max({text_left + text_width + margin, buttons_width + 2 * margin, caption_width + 6 * unit_x});
    int client_height = margin + body_height + margin + button_height + margin;

    if (icon_size > 0) layout.icon = {margin, margin, margin + icon_size, margin + icon_size};
    // Centres a text shorter than the icon beside it: 16 pixels next to an icon of 32 start 8
    // below the margin.
    int text_top = margin + (body_height - text_height) / 2;
    layout.text = {text_left, text_top, text_left + text_width, text_top + text_height};
    int x = (client_width - buttons_width) / 2;
    int y = client_height - margin - button_height;
    for (int16_t id : set->ids) {
        layout.buttons.push_back({id, text_of(id), {x, y, x + button_width, y + button_height}});
        x += button_width + gap;
    }

    // The frame around it: a dialog frame with a caption.
    FrameLayout frame = frame_layout(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 0, false, 1000, 1000);
    // The frame was laid out for a trial window of 1000 by 1000, so what its client area leaves
    // free on each side is the border to add. A client area from 4 to 996 adds 4 + 4 = 8.
    int width = client_width + frame.client.left + (1000 - frame.client.right);
    int height = client_height + frame.client.top + (1000 - frame.client.bottom);
    // A box larger than the screen starts at 0, so its top-left corner stays visible.
    int left = std::max(0, (screen.width() - width) / 2);
    int top = std::max(0, (screen.height() - height) / 2);
    layout.window = {left, top, left + width, top + height};
    return layout;
}

}  // namespace user
