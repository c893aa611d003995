// The help window's class, procedure, opening and the moves between topics.
#include "platform/help/help_window.h"

#include <algorithm>

#include "platform/api/gdi.h"
#include "platform/help/help_placement.h"
#include "platform/help/help_session.h"
#include "platform/kernel/module.h"
#include "platform/user/user_platform.h"

namespace help {
namespace {

// show_topic drops the oldest entry as soon as a push makes this 51, so a long walk through the
// links keeps only the latest 50 steps back.
constexpr std::size_t kHistoryLimit = 50;
constexpr int16_t kMinTrackWidth = 240;
constexpr int16_t kMinTrackHeight = 160;
constexpr int kPreferredWidth = 400;
constexpr int kNarrowestBeside = 300;  // narrower than this it rather stands over the program
constexpr int kPreferredMinHeight = 360;

// "Hilfe - VISTRUM.HLP" for "C:\VISTRUM.HLP".
std::string caption_for(const std::string& path) {
    // The colon counts as a separator too, so "A:VISTRUM.HLP" also gives "Hilfe - VISTRUM.HLP". A
    // path with none of the three characters is shown whole.
    const std::size_t cut = path.find_last_of("\\/:");
    return "Hilfe - " + (cut == std::string::npos ? path : path.substr(cut + 1));
}

// The top-level window of the program that the client belongs to (a
// dialog's owner, a control's dialog's owner), or 0.
HWND program_window_of(HWND client) {
    HWND top = IsWindow(client) ? client : 0;
    // GetParent gives a child's parent or a top-level window's owner, so one loop climbs both
    // kinds of link. The 32 steps bound the walk even if the chain were to run in a circle.
    for (int depth = 0; top != 0 && depth < 32; ++depth) {
        const HWND up = GetParent(top);
        if (up == 0) break;
        top = up;
    }
    return top;
}

LRESULT help_window_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            // Layout is put off until here: WM_SIZE and show_topic only mark it stale, and
            // prepare_frame does it before the first pixel is drawn. EndPaint is called even when
            // there is no device context, as it must pair with BeginPaint.
            if (hdc != 0) paint_help_window(hwnd, hdc, prepare_frame(hwnd));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;  // painting covers every pixel
        case WM_SIZE:
            // No real width equals -1, so the next prepare_frame has to wrap the text again.
            session().view.layout_width = -1;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize = POINT{kMinTrackWidth, kMinTrackHeight};
            return 0;
        }
        case WM_KEYDOWN:
            // A key that is not one of the window's falls through to DefWindowProc, which keeps
            // the standard keyboard handling working.
            if (on_key_down(hwnd, wparam)) return 0;
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (on_char(hwnd, wparam)) return 0;
            break;
        case WM_LBUTTONDOWN: on_button_down(hwnd, MAKEPOINT(lparam)); return 0;
        case WM_MOUSEMOVE: on_mouse_move(hwnd, MAKEPOINT(lparam)); return 0;
        case WM_LBUTTONUP: on_button_up(hwnd, MAKEPOINT(lparam)); return 0;
        // The message still goes on to DefWindowProc, which releases the mouse capture.
        case WM_CANCELMODE: cancel_mouse(hwnd); break;
        case WM_NCDESTROY:
            // The test leaves the session alone when the dying window is not the one it has
            // recorded, such as one destroyed while CreateWindow is still running.
            if (session().window == hwnd) forget_session();
            break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

bool ensure_class() {
    const HINSTANCE instance = kernel::program_instance();
    WNDCLASS existing;
    // Registering a name twice would fail, so a class left from an earlier opening counts as
    // success.
    if (GetClassInfo(instance, kHelpClass, &existing)) return true;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = help_window_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(0, IDI_QUESTION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = 0;  // the window paints all of its client area
    wc.lpszClassName = kHelpClass;
    return RegisterClass(&wc) != FALSE;
}

HWND create_window(HWND client) {
    if (!ensure_class()) return 0;
    const int screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = GetSystemMetrics(SM_CYSCREEN);
    // The rectangle stays all zero when there is no program window to stand beside, and
    // place_help_window then gets it that way.
    RECT program{0, 0, 0, 0};
    int height = screen_height * 3 / 4;
    if (const HWND top = program_window_of(client)) {
        GetWindowRect(top, &program);
        // The window is as tall as the program's but at least 360: a program 300 high gives 360,
        // one 480 high gives 480. Without a program window the height is three quarters of the
        // screen, 576 of 768.
        height = std::max(kPreferredMinHeight, program.bottom - program.top);
    }
    const RECT place = place_help_window(program, screen_width, screen_height, kPreferredWidth, kNarrowestBeside, height);
    const std::string caption = caption_for(session().path);
    // The style lacks WS_VISIBLE, so the window stays hidden until open_help_window shows it. It
    // has no owner, so the program's window can be brought in front of it.
    const HWND hwnd = CreateWindow(kHelpClass, caption.c_str(), WS_OVERLAPPEDWINDOW, place.left, place.top,
                                   static_cast<int16_t>(place.right - place.left),
                                   static_cast<int16_t>(place.bottom - place.top), 0, 0,
                                   kernel::program_instance(), nullptr);
    // WinHelp is a program of its own: the keys typed into its window are
    // not the benchmark's accelerators.
    user::mark_separate_task(hwnd);
    return hwnd;
}

}  // namespace

// An existing window is reused where it stands, so the client matters only when a new one has to
// be made. The caption is refreshed because the session's path may have changed since.
HWND open_help_window(HWND client) {
    Session& s = session();
    if (s.window != 0 && IsWindow(s.window)) {
        const std::string caption = caption_for(s.path);
        char shown[128];
        GetWindowText(s.window, shown, sizeof shown);
        if (caption != shown) SetWindowText(s.window, caption.c_str());
        if (IsIconic(s.window)) {
            ShowWindow(s.window, SW_RESTORE);
        } else {
            BringWindowToTop(s.window);  // to the front, and active
        }
        return s.window;
    }
    // Clears a handle whose window is gone, so that a failed creation does not leave the session
    // pointing at it.
    s.window = 0;
    const HWND hwnd = create_window(client);
    if (hwnd == 0) return 0;
    // Recorded before ShowWindow, so that messages sent while showing already find the session's
    // window set.
    s.window = hwnd;
    // Help comes to the front as the active window, as WinHelp does: its
    // keys are its own until the user goes back to the program.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

// Without a file, or with an index past its topics, nothing changes and the current topic stays.
// Otherwise the view is reset for the new topic and the drawing is left to the next WM_PAINT.
void show_topic(std::size_t index, std::string notice, bool remember) {
    Session& s = session();
    if (!s.file || index >= s.file->topics.size()) return;
    View& view = s.view;
    // Going from topic 3 to topic 7 pushes 3; asking for 7 again pushes nothing. While nothing is
    // showing yet, view.topic is no topic the user has seen and must not be remembered.
    if (remember && view.showing && view.topic != index) {
        view.history.push_back(view.topic);
        if (view.history.size() > kHistoryLimit) view.history.erase(view.history.begin());
    }
    view.showing = true;
    view.topic = index;
    view.notice = std::move(notice);
    view.scroll = 0;
    view.focus_link = -1;
    view.layout_width = -1;
    // With no window yet the new state simply waits for the first paint.
    if (s.window != 0) InvalidateRect(s.window, nullptr, FALSE);
}

void go_back() {
    View& view = session().view;
    if (view.history.empty()) return;
    const std::size_t previous = view.history.back();
    view.history.pop_back();
    // Remembering here would push the topic being left, and going back twice would only swap the
    // same two topics.
    show_topic(previous, {}, false);
}

void go_contents() { show_topic(HelpFile::kContents, {}, true); }

// The link is an index into the layout made last, so it holds only until the next topic is shown.
// Numbers outside that list, such as the -1 that show_topic puts into focus_link, do nothing.
void follow_link(int link) {
    const std::vector<LinkSpot>& links = session().view.layout.links;
    if (link < 0 || static_cast<std::size_t>(link) >= links.size()) return;
    show_topic(links[static_cast<std::size_t>(link)].target, {}, true);
}

void scroll_to(HWND hwnd, int pixels) {
    // This has to come first: max_scroll depends on an up-to-date layout, and prepare_frame may
    // itself move view.scroll, which is compared below.
    const Frame frame = prepare_frame(hwnd);
    View& view = session().view;
    // With a maximum of 200, a request for 250 becomes 200 and one for -10 becomes 0. std::clamp
    // needs max_scroll to be at least 0.
    pixels = std::clamp(pixels, 0, max_scroll(frame));
    if (pixels == view.scroll) return;
    view.scroll = pixels;
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace help
