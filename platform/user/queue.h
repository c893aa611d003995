// The program's message queue: posted messages, the raw input the host
// injects, the quit flag, and the search for paint work.
//
// A message is found in the order Windows uses: posted messages, then the
// quit message, then keyboard and mouse input (turned into messages only
// when they are reached, so hit-testing sees the windows as they are then),
// then WM_PAINT. When nothing is there and the caller waits, the host's
// input waiter is called; when it has no more input (or there is no
// waiter), the quit message is posted so that every loop ends.
#pragma once

#include "platform/api/user.h"
#include "platform/gdi/geometry.h"

namespace user {

struct MessageFilter {
    HWND hwnd = 0;   // 0: messages for any window
    UINT first = 0;  // first == last == 0: any message
    UINT last = 0;
    UINT first2 = 0; // a second range, used when nonzero
    UINT last2 = 0;

    bool accepts_number(UINT message) const;
    bool accepts(const MSG& msg) const { return (hwnd == 0 || msg.hwnd == hwnd) && accepts_number(msg.message); }
};

bool next_message(MSG& msg, const MessageFilter& filter, bool remove, bool wait);

// A modal loop's next message when there is work: a posted message, input,
// or paint work, taken as next_message takes it; false, with nothing taken,
// when there is none and the loop goes idle. The release of a key that was
// just pressed does not count yet (the key is held for a moment), so modal
// loops go idle between the two. The paint search that finds the work gives
// the message, so it is not searched for twice.
bool take_work(MSG& msg);

bool post_message(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam);

// Drops every posted message and all input (at program end).
void clear_queue();

DWORD current_time();
gdi::Point cursor_position();
void set_cursor_position(gdi::Point point);

}  // namespace user
