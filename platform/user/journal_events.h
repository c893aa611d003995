// The journal events USER reports: what a user sees happen to top-level
// windows (the platform's own popup menus and message box frames excepted:
// message boxes have an event of their own), message boxes and cursors.
#pragma once

#include "platform/user/window.h"

namespace user {

bool is_journaled(const Window& window);

void journal_window_create(const Window& window);
void journal_window_show(const Window& window);
void journal_window_move(const Window& window);
void journal_window_destroy(const Window& window);
void journal_title(const Window& window);
void journal_message_box(HWND owner, const char* caption, const char* text, UINT style);
void journal_cursor(const char* name);

}  // namespace user
