// The default non-client mouse handling, WM_SETCURSOR and WM_SYSCOMMAND.
#include "platform/user/activation.h"
#include "platform/user/cursors.h"
#include "platform/user/default_handlers.h"
#include "platform/user/frame_layout.h"
#include "platform/user/menu_loop.h"
#include "platform/user/modal_loop.h"
#include "platform/user/nc_paint.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

// Turns presses and double clicks on the frame into WM_SYSCOMMAND, then carries the commands out.
// The mouse handlers send the command to the window itself, so its procedure sees it before
// default_sys_command does. The command's low four bits carry the hit code or the sizing edge
// across that send. A press on the minimise or maximise box is tracked first, and the command
// follows if tracking returns true.
bool sizable(const Window& window) { return (window.style & WS_THICKFRAME) != 0 && !window.zoomed() && !window.iconic(); }

LRESULT send_command(HWND hwnd, WORD command, LPARAM lparam) { return SendMessage(hwnd, WM_SYSCOMMAND, command, lparam); }

// The cursor a hit-test code shows, by code.
struct HitCursor {
    int16_t first;
    int16_t last;
    LPCSTR cursor;
};

const HitCursor kHitCursors[] = {
    {HTLEFT, HTRIGHT, IDC_SIZEWE},          {HTTOP, HTTOP, IDC_SIZENS},
    {HTBOTTOM, HTBOTTOM, IDC_SIZENS},       {HTTOPLEFT, HTTOPLEFT, IDC_SIZENWSE},
    {HTBOTTOMRIGHT, HTBOTTOMRIGHT, IDC_SIZENWSE}, {HTTOPRIGHT, HTTOPRIGHT, IDC_SIZENESW},
    {HTBOTTOMLEFT, HTBOTTOMLEFT, IDC_SIZENESW},   {HTGROWBOX, HTGROWBOX, IDC_SIZENWSE},
};

// The window in front that a disabled owner stands for: its enabled,
// visible owned window, which a click brings to the front.
HWND enabled_owned_window(HWND owner) {
    // The children run front to back, so the first match is the frontmost such window.
    for (HWND hwnd : desktop().children) {
        Window* window = find_window(hwnd);
        if (window != nullptr && window->owner == owner && can_activate(*window)) return hwnd;
    }
    return 0;
}

}  // namespace

LRESULT default_nc_button_down(HWND hwnd, WPARAM hit, LPARAM lparam) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return 0;
    int16_t code = static_cast<int16_t>(hit);
    switch (code) {
        case HTCAPTION:
            if (!window->zoomed()) send_command(hwnd, SC_MOVE | HTCAPTION, lparam);
            return 0;
        case HTSYSMENU:
            if ((window->style & WS_SYSMENU) != 0) send_command(hwnd, SC_MOUSEMENU | HTSYSMENU, lparam);
            return 0;
        case HTMENU: send_command(hwnd, SC_MOUSEMENU | HTMENU, lparam); return 0;
        case HTREDUCE:
            if (track_caption_button(hwnd, code)) send_command(hwnd, SC_MINIMIZE, lparam);
            return 0;
        case HTZOOM:
            if (track_caption_button(hwnd, code)) {
                // Tracking ran a message loop in which the window may have been destroyed or its
                // state changed, so the old pointer is not used again.
                Window* again = find_window(hwnd);
                if (again != nullptr) send_command(hwnd, again->zoomed() ? SC_RESTORE : SC_MAXIMIZE, lparam);
            }
            return 0;
        case HTGROWBOX:
            // 8 is the bottom right corner in the numbering used below: HTBOTTOMRIGHT 17 -
            // HTSIZEFIRST 10 + 1.
            if (sizable(*window)) send_command(hwnd, SC_SIZE | 8, lparam);
            return 0;
        default: break;
    }
    if (code >= HTSIZEFIRST && code <= HTSIZELAST && sizable(*window)) {
        // Edges are numbered from 1, HTLEFT (10) giving 1 and HTBOTTOMRIGHT (17) giving 8, so the
        // low bits are nonzero for a mouse-driven size.
        send_command(hwnd, static_cast<WORD>(SC_SIZE | (code - HTSIZEFIRST + 1)), lparam);
    }
    return 0;
}

LRESULT default_nc_double_click(HWND hwnd, WPARAM hit, LPARAM lparam) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return 0;
    if (hit == HTSYSMENU) return send_command(hwnd, SC_CLOSE, lparam);
    if (hit != HTCAPTION) return 0;
    // Tested before the maximise style, so a minimised window is restored even if it has no
    // maximise box.
    if (window->iconic()) return send_command(hwnd, SC_RESTORE, lparam);
    if ((window->style & WS_MAXIMIZEBOX) != 0) {
        return send_command(hwnd, window->zoomed() ? SC_RESTORE : SC_MAXIMIZE, lparam);
    }
    return 0;
}

LRESULT default_set_cursor(HWND hwnd, WPARAM, LPARAM lparam) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return FALSE;
    // The parent is asked first, and a nonzero answer means it has dealt with the cursor. If its
    // procedure ends up here too, the question climbs on through the ancestors.
    if (window->is_child() && SendMessage(window->parent, WM_SETCURSOR, hwnd, lparam) != 0) return TRUE;
    int16_t hit = static_cast<int16_t>(LOWORD(lparam));
    WORD mouse = HIWORD(lparam);
    if (hit == HTERROR) {
        // A button press here brings forward the enabled window owned by this one's top-level
        // window, such as an open dialog. Plain movement just shows the arrow.
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_NCLBUTTONDOWN ||
            mouse == WM_NCRBUTTONDOWN) {
            Window* top = top_level_of(window);
            HWND front = top != nullptr ? enabled_owned_window(top->hwnd) : 0;
            if (front != 0) activate_window(front, WA_ACTIVE);
        }
        SetCursor(LoadCursor(0, IDC_ARROW));
        return FALSE;
    }
    if (hit == HTCLIENT) {
        HCURSOR cursor = window->window_class != nullptr ? window->window_class->cursor : 0;
        if (cursor != 0) SetCursor(cursor);
        // Without a class cursor the shape is left as it is, and FALSE says that nothing was set.
        return cursor != 0 ? TRUE : FALSE;
    }
    LPCSTR shape = IDC_ARROW;
    // A window that cannot be sized keeps the arrow even over its edges.
    if (sizable(*window)) {
        for (const HitCursor& entry : kHitCursors) {
            if (hit >= entry.first && hit <= entry.last) shape = entry.cursor;
        }
    }
    SetCursor(LoadCursor(0, shape));
    return FALSE;
}

LRESULT default_sys_command(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return 0;
    // Splits off the low bits: 0xF012 becomes SC_MOVE (0xF010) with detail 2, which is HTCAPTION.
    WORD command = wparam & 0xFFF0;
    int detail = wparam & 0x000F;
    switch (command) {
        case SC_CLOSE:
            // With CS_NOCLOSE the command is dropped. Otherwise WM_CLOSE is sent, and the window's
            // procedure decides what closing means.
            if (window->window_class == nullptr || (window->window_class->style & CS_NOCLOSE) == 0) {
                SendMessage(hwnd, WM_CLOSE, 0, 0);
            }
            break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_MOVE:
        // A nonzero detail marks a command that came from the mouse handlers above; a bare SC_MOVE
        // or SC_SIZE passes false.
        case SC_SIZE: track_move_size(hwnd, command, detail, point_from_lparam(lparam), detail != 0); break;
        case SC_MOUSEMENU: run_menu_loop_from_mouse(hwnd, static_cast<int16_t>(detail), point_from_lparam(lparam)); break;
        case SC_KEYMENU: run_menu_loop_from_key(hwnd, static_cast<char>(lparam & 0xFF)); break;
        default: break;
    }
    return 0;
}

// Holds the capture so that moves and the release arrive even outside the window, and follows the
// pointer until the left button goes up or Escape is pressed. Escape gives false, and so does a
// release off the box.
bool track_caption_button(HWND hwnd, int16_t hit) {
    Window* window = find_window(hwnd);
    if (window == nullptr) return false;
    bool over = true;
    draw_caption_button(hwnd, hit, true);
    SetCapture(hwnd);
    for (;;) {
        MSG msg;
        if (!next_input_message(msg, 0, MSGF_DIALOGBOX)) break;
        window = find_window(hwnd);
        if (window == nullptr) return false;
        bool now_over = hit_test(*window, {msg.pt.x, msg.pt.y}) == hit;
        // Redraws just when the pointer crosses the box's edge, not on every move.
        if (msg.message == WM_MOUSEMOVE && now_over != over) {
            over = now_over;
            draw_caption_button(hwnd, hit, over);
        }
        if (msg.message == WM_LBUTTONUP) {
            // The release's own position decides, as the pointer may have moved since the last
            // WM_MOUSEMOVE.
            over = now_over;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            over = false;
            break;
        }
    }
    // Another window may have taken the capture meanwhile, and it must keep it.
    if (GetCapture() == hwnd) ReleaseCapture();
    draw_caption_button(hwnd, hit, false);
    return over && find_window(hwnd) != nullptr;
}

}  // namespace user
