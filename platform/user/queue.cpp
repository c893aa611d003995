// The queue, the input waiter and the retrieval calls.
#include "platform/user/queue.h"

#include <time.h>

#include <chrono>
#include <deque>
#include <optional>

#include "platform/user/input.h"
#include "platform/user/input_cooking.h"
#include "platform/user/keyboard.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Holds the program's one message queue and picks the next message from it. Input arrives through
// inject_input as raw events and becomes messages only when take_input reaches it, while posted
// messages are stamped with time and cursor on entry. next_message tries the sources in a fixed
// order and, if it may wait, runs the host's waiter and searches again. GetMessage, PeekMessage
// and WaitMessage call it and differ in whether they remove and wait. Two cursor positions are
// kept because injected input can run ahead of what the program has read.
struct Queue {
    std::deque<MSG> posted;
    std::deque<InputEvent> raw;
    std::deque<MSG> input;
    bool quit = false;
    int16_t quit_code = 0;
    InputWaiter waiter;
    gdi::Point cursor;           // as of the input turned into messages so far
    gdi::Point physical_cursor;  // as injected
    DWORD last_time = 0;
    gdi::Point last_position;
    InputEvent last_cooked;  // the raw event turned into a message last
};

Queue& queue() {
    static auto* q = new Queue();  // lives until exit
    return *q;
}

MSG stamped(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    MSG msg{hwnd, message, wparam, lparam, current_time(),
            POINT{static_cast<int16_t>(queue().cursor.x), static_cast<int16_t>(queue().cursor.y)}};
    return msg;
}

// Takes the oldest message the filter accepts; those passed over keep their place.
bool take_posted(MSG& msg, const MessageFilter& filter, bool remove) {
    auto& posted = queue().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!filter.accepts(*it)) continue;
        msg = *it;
        if (remove) posted.erase(it);
        return true;
    }
    return false;
}

// Looks through the input already turned into messages, then converts raw events one at a time
// until one matches. Messages the filter rejects stay in q.input, in order, for a later call.
bool take_input(MSG& msg, const MessageFilter& filter, bool remove) {
    Queue& q = queue();
    for (;;) {
        for (auto it = q.input.begin(); it != q.input.end(); ++it) {
            if (!filter.accepts(*it)) continue;
            msg = *it;
            if (remove) {
                q.input.erase(it);
                note_input_removed(msg);
            }
            return true;
        }
        if (q.raw.empty()) return false;
        InputEvent event = q.raw.front();
        q.raw.pop_front();
        q.last_cooked = event;
        // Key events do not move the cursor; their position is ignored.
        if (event.kind != InputEvent::Kind::KeyDown && event.kind != InputEvent::Kind::KeyUp) {
            q.cursor = {event.x, event.y};
        }
        // An event may yield no message; the loop then goes on to the next one.
        if (std::optional<MSG> cooked = cook_input(event)) {
            cooked->time = current_time();
            cooked->pt = POINT{static_cast<int16_t>(q.cursor.x), static_cast<int16_t>(q.cursor.y)};
            q.input.push_back(*cooked);
        }
    }
}

// The paint message of `hwnd`, the window the paint search found; false
// when it found none.
bool paint_message(HWND hwnd, MSG& msg) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return false;
    msg = stamped(hwnd, paint_message_for(*window), 0, 0);
    return true;
}

bool take_paint(MSG& msg, const MessageFilter& filter) {
    if (!filter.accepts_number(WM_PAINT) && !filter.accepts_number(WM_PAINTICON)) return false;
    return paint_message(find_window_to_paint(filter.hwnd), msg);
}

// What GetMessageTime and GetMessagePos tell of the message just taken.
void note_taken(Queue& q, const MSG& msg) {
    q.last_time = msg.time;
    q.last_position = {msg.pt.x, msg.pt.y};
}

}  // namespace

// Without the test for a nonzero second range, an unused range of 0 to 0 would let message 0
// through every filter.
bool MessageFilter::accepts_number(UINT message) const {
    if (first == 0 && last == 0) return true;
    if (message >= first && message <= last) return true;
    return (first2 != 0 || last2 != 0) && message >= first2 && message <= last2;
}

bool next_message(MSG& msg, const MessageFilter& filter, bool remove, bool wait) {
    Queue& q = queue();
    for (;;) {
        bool found = take_posted(msg, filter, remove);
        if (!found && q.quit) {
            msg = stamped(0, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
            if (remove) q.quit = false;
            found = true;
        }
        if (!found) found = take_input(msg, filter, remove);
        if (!found) found = take_paint(msg, filter);
        if (found) {
            if (remove) note_taken(q, msg);
            return true;
        }
        if (!wait) return false;
        bool more = q.waiter ? q.waiter() : false;
        if (!more) {
            // No input will come again: every loop is told to end.
            q.quit = true;
            q.quit_code = 0;
        }
    }
}

// A key is held for a moment: its release, injected together with its
// press, has not happened yet when the program looks whether it is idle.
// So a modal loop sends WM_ENTERIDLE while the key is down, as it would for
// a person pressing it (help on a menu item: F1 is down at that idle).
bool release_still_to_come() {
    Queue& q = queue();
    // A message still waiting is work in itself, and only the very next raw event can be the
    // awaited release.
    if (!q.input.empty() || q.raw.empty()) return false;
    const InputEvent& next = q.raw.front();
    return next.kind == InputEvent::Kind::KeyUp && q.last_cooked.kind == InputEvent::Kind::KeyDown &&
           q.last_cooked.virtual_key == next.virtual_key;
}

bool take_work(MSG& msg) {
    Queue& q = queue();
    const MessageFilter any;
    if (!q.posted.empty() || q.quit || (!release_still_to_come() && take_input(msg, any, false))) {
        return next_message(msg, any, true, false);
    }
    if (!paint_message(find_window_to_paint(0), msg)) return false;
    // A key's release still to come is taken before the paint, as
    // next_message takes input first.
    if (!q.raw.empty()) return next_message(msg, any, true, false);
    note_taken(q, msg);
    return true;
}

bool post_message(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    queue().posted.push_back(stamped(hwnd, message, wparam, lparam));
    return true;
}

// The waiter and the cursor positions are kept.
void clear_queue() {
    Queue& q = queue();
    q.posted.clear();
    q.raw.clear();
    q.input.clear();
    q.quit = false;
    q.quit_code = 0;
}

// Every message is stamped, a paint message each time a window is painted,
// so the stamp comes from the system's coarse clock where there is one: a
// read of memory the kernel updates each tick (every few milliseconds)
// instead of a reading of the hardware counter.
DWORD current_time() {
#if defined(CLOCK_MONOTONIC_COARSE)
    const auto milliseconds_now = [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
#else
    const auto milliseconds_now = [] {
        using namespace std::chrono;
        return static_cast<int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
#endif
    static const int64_t start = milliseconds_now();
    return static_cast<DWORD>(milliseconds_now() - start);
}

gdi::Point cursor_position() { return queue().cursor; }
// Moves both positions at once without queuing an event, unlike SetCursorPos.
void set_cursor_position(gdi::Point point) {
    queue().cursor = point;
    queue().physical_cursor = point;
}

// The physical cursor moves now; the queue's cursor follows when take_input reaches the event.
void inject_input(const InputEvent& event) {
    note_physical_input(event);
    if (event.kind != InputEvent::Kind::KeyDown && event.kind != InputEvent::Kind::KeyUp) {
        queue().physical_cursor = {event.x, event.y};
    }
    queue().raw.push_back(event);
}

void set_input_waiter(InputWaiter waiter) { queue().waiter = std::move(waiter); }

}  // namespace user

// A waiting next_message returns only with a message, so FALSE means WM_QUIT or a null pointer.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (lpMsg == nullptr) return FALSE;
    user::MessageFilter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
    user::next_message(*lpMsg, filter, true, true);
    return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (lpMsg == nullptr) return FALSE;
    user::MessageFilter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
    return user::next_message(*lpMsg, filter, (wRemoveMsg & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

// The message found stays queued for the next retrieval call.
void WaitMessage(void) {
    MSG msg;
    user::next_message(msg, user::MessageFilter{}, false, true);
}

// Only sets a flag, so messages already posted can still be read first.
void PostQuitMessage(int16_t nExitCode) {
    user::Queue& q = user::queue();
    q.quit = true;
    q.quit_code = nExitCode;
}

DWORD GetMessagePos(void) {
    gdi::Point p = user::queue().last_position;
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

LONG GetMessageTime(void) { return static_cast<LONG>(user::queue().last_time); }

// Reports the position as injected, which may be ahead of GetMessagePos.
void GetCursorPos(LPPOINT lpPoint) {
    if (lpPoint == nullptr) return;
    gdi::Point p = user::queue().physical_cursor;
    *lpPoint = POINT{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)};
}

void SetCursorPos(int16_t X, int16_t Y) {
    user::InputEvent move;
    move.kind = user::InputEvent::Kind::MouseMove;
    move.x = X;
    move.y = Y;
    user::inject_input(move);
}
