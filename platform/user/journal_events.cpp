// The journal events of USER, with the field names the journal's readers
// rely on.
#include "platform/user/journal_events.h"

#include "platform/host/journal.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Writes what happens to windows, message boxes and the cursor as named journal events. The window
// functions all ask is_journaled first and then chain fields onto an event that ends in emit;
// message boxes and cursors ask only whether the journal is on. Rectangles are written in screen
// coordinates, narrowed to 16 bits.
RECT screen_rect_of(const Window& window) {
    gdi::Rect r = window_rect_on_screen(window);
    return RECT{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
                static_cast<int16_t>(r.bottom)};
}

// Visibility is tested first, so a minimized window that is not shown is reported as hidden.
const char* state_name(const Window& window) {
    if (!window.visible()) return "hidden";
    switch (window.state) {
        case ShowState::Minimized: return "minimized";
        case ShowState::Maximized: return "maximized";
        case ShowState::Normal: break;
    }
    return "normal";
}

}  // namespace

// The journal switch comes first and spares the other tests when it is off. A window without a
// class counts as an ordinary one.
bool is_journaled(const Window& window) {
    return host::journal_enabled() && is_top_level(window) && !window.is_child() &&
           !(window.window_class != nullptr && window.window_class->internal);
}

void journal_window_create(const Window& window) {
    if (!is_journaled(window)) return;
    host::JournalEvent("window-create")
        .field("hwnd", window.hwnd)
        .text("class", window.window_class != nullptr ? window.window_class->name.c_str() : "")
        .text("title", window.text.c_str())
        .rect("rect", screen_rect_of(window))
        .emit();
}

void journal_window_show(const Window& window) {
    if (!is_journaled(window)) return;
    host::JournalEvent("window-show")
        .field("hwnd", window.hwnd)
        .utf8("state", state_name(window))
        .rect("rect", screen_rect_of(window))
        .emit();
}

void journal_window_move(const Window& window) {
    if (!is_journaled(window)) return;
    host::JournalEvent("window-move").field("hwnd", window.hwnd).rect("rect", screen_rect_of(window)).emit();
}

// Call this while the window is still whole: is_journaled reads its class, though only the handle
// is written.
void journal_window_destroy(const Window& window) {
    if (!is_journaled(window)) return;
    host::JournalEvent("window-destroy").field("hwnd", window.hwnd).emit();
}

void journal_title(const Window& window) {
    // A title set before creation is complete gives no event here; window-create has a title field
    // of its own.
    if (!is_journaled(window) || !window.created) return;
    host::JournalEvent("title").field("hwnd", window.hwnd).text("text", window.text.c_str()).emit();
}

void journal_message_box(HWND owner, const char* caption, const char* text, UINT style) {
    if (!host::journal_enabled()) return;
    host::JournalEvent("messagebox")
        .field("owner", owner)
        .text("caption", caption)
        .text("text", text)
        .field("style", style)
        .emit();
}

void journal_cursor(const char* name) {
    if (!host::journal_enabled()) return;
    host::JournalEvent("cursor").utf8("name", name).emit();
}

}  // namespace user
