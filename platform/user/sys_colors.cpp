// GetSysColor and SetSysColors with the Windows 3.0 default colour scheme.
#include "platform/user/sys_colors.h"

#include <array>
#include <memory>

#include "platform/api/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/handles.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Keeps the current system colours together with a solid brush for each, made when first asked
// for. Setting a colour destroys its brush, so the next system_brush call builds one from the new
// value. SetSysColors stores the new colours first, then tells the top-level windows, then redraws
// the screen. A brush handle should be fetched again after a colour change, not kept.
constexpr int kColorCount = COLOR_ENDCOLORS + 1;

// The position in this table is the colour index, so the order must match the COLOR_ constants.
constexpr std::array<COLORREF, kColorCount> kDefaultColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
};

// Both arrays share the colour index. A brush of 0 means none has been made yet.
struct SystemColors {
    std::array<COLORREF, kColorCount> colors = kDefaultColors;
    std::array<HBRUSH, kColorCount> brushes{};
};

SystemColors& state() {
    static auto* colors = new SystemColors();  // lives until exit
    return *colors;
}

void drop_brush(int index) {
    HBRUSH& brush = state().brushes[static_cast<std::size_t>(index)];
    if (brush != 0) kernel::handle_destroy(brush, kernel::HandleKind::Brush);
    brush = 0;
}

}  // namespace

HBRUSH system_brush(int index) {
    if (index < 0 || index >= kColorCount) return 0;
    HBRUSH& brush = state().brushes[static_cast<std::size_t>(index)];
    // The kind check also covers a stored handle that no longer names a brush; a new one then
    // replaces it.
    if (brush == 0 || kernel::handle_kind(brush) != kernel::HandleKind::Brush) {
        // Permanent, like a stock object: the program never deletes it and
        // the live counts leave it out.
        brush = kernel::handle_create(kernel::HandleKind::Brush,
                                      std::make_unique<gdi::Brush>(BS_SOLID, state().colors[static_cast<std::size_t>(index)]),
                                      true);
    }
    return brush;
}

// Sends no WM_SYSCOLORCHANGE and repaints nothing, unlike SetSysColors.
void reset_system_colors() {
    for (int i = 0; i < kColorCount; ++i) drop_brush(i);
    state().colors = kDefaultColors;
}

}  // namespace user

COLORREF GetSysColor(int16_t nIndex) {
    if (nIndex < 0 || nIndex >= user::kColorCount) return 0;
    return user::state().colors[static_cast<std::size_t>(nIndex)];
}

void SetSysColors(int16_t nChanges, const int16_t* lpSysColor, const COLORREF* lpColorValues) {
    if (nChanges <= 0 || lpSysColor == nullptr || lpColorValues == nullptr) return;
    for (int16_t i = 0; i < nChanges; ++i) {
        int16_t index = lpSysColor[i];
        // An unknown index is skipped and the rest still apply. If an index occurs twice, the
        // later value stays.
        if (index < 0 || index >= user::kColorCount) continue;
        user::state().colors[static_cast<std::size_t>(index)] = lpColorValues[i];
        user::drop_brush(index);
    }
    // Iterates over a copy, because a window procedure may create or destroy top-level windows
    // while it handles the message.
    const std::vector<HWND> top_levels = user::desktop().children;
    for (HWND hwnd : top_levels) SendMessage(hwnd, WM_SYSCOLORCHANGE, 0, 0);
    user::redraw_screen();
}
