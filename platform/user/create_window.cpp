// CreateWindow: the class, the parent or owner, the CW_USEDEFAULT placement,
// and the creation messages in Windows order: WM_GETMINMAXINFO,
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then WM_SIZE and WM_MOVE, then the
// show state the style asked for.
#include <algorithm>
#include <memory>

#include "platform/user/destroy.h"
#include "platform/user/journal_events.h"
#include "platform/user/placement.h"
#include "platform/user/visible.h"
#include "platform/user/window_class.h"

namespace {

using user::Window;
using user::WindowClass;

// Turns a class, style and placement into a live window and takes it through its creation
// messages. CreateWindowEx settles parent, owner and rectangle, make_window registers the object
// and links it among its siblings, and the messages then run against the handle. Any of them can
// end in program code that destroys the window, so a Window pointer is looked up again after each
// send and creation returns 0 once the handle is dead. The show bits named here are held back from
// the stored style and acted on last.
constexpr DWORD kShowStyles = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;

bool is_overlapped(DWORD style) { return (style & (WS_POPUP | WS_CHILD)) == 0; }

// The rectangle (parent client coordinates) a new window starts with.
gdi::Rect initial_rect(DWORD style, int16_t x, int16_t y, int16_t cx, int16_t cy) {
    // For popups and children each CW_USEDEFAULT becomes 0 on its own and a negative size counts
    // as 0: x = CW_USEDEFAULT with cx = 100 gives left 0 and right 100.
    if (!is_overlapped(style)) {
        auto zero_default = [](int16_t v) { return v == CW_USEDEFAULT ? int16_t{0} : v; };
        x = zero_default(x);
        y = zero_default(y);
        cx = zero_default(cx);
        cy = zero_default(cy);
        return {x, y, x + std::max<int>(cx, 0), y + std::max<int>(cy, 0)};
    }
    gdi::Point position{x, y};
    // x alone decides for both coordinates: when it is CW_USEDEFAULT, y is ignored. cx does the
    // same for the size below.
    if (x == CW_USEDEFAULT) position = user::next_cascade_position();
    gdi::Point size{cx, cy};
    if (cx == CW_USEDEFAULT) size = user::default_window_size();
    return {position.x, position.y, position.x + std::max(size.x, 0), position.y + std::max(size.y, 0)};
}

// A numeric menu id wins over a menu name; a class with neither gives 0, no menu.
HMENU class_menu(const WindowClass& wc) {
    if (wc.menu_id != 0) return LoadMenu(wc.instance, MAKEINTRESOURCE(wc.menu_id));
    if (!wc.menu_name.empty()) return LoadMenu(wc.instance, wc.menu_name.c_str());
    return 0;
}

// `parent` must be a live window, because its pointer is used unchecked for linking;
// CreateWindowEx passes the desktop or a handle it has just looked up.
HWND make_window(WindowClass& wc, DWORD style, DWORD ex_style, HWND parent, HWND owner, HMENU menu_or_id,
                 HINSTANCE instance, const gdi::Rect& rect) {
    auto object = std::make_unique<Window>();
    // Taken before ownership moves to the handle table; the object itself stays where it is, so
    // the pointer holds for the setup below.
    Window* window = object.get();
    HWND hwnd = kernel::handle_create(kernel::HandleKind::Window, std::move(object));
    if (hwnd == 0) return 0;
    window->hwnd = hwnd;
    window->window_class = &wc;
    window->proc = wc.proc;
    // The window starts hidden and in its normal state, whatever the caller asked for;
    // CreateWindowEx reads the show bits from its own dwStyle at the end.
    window->style = style & ~kShowStyles;
    window->ex_style = ex_style;
    window->parent = parent;
    window->owner = owner;
    window->instance = instance;
    window->rect = rect;
    window->client = rect;
    window->normal_rect = rect;
    window->extra.assign(static_cast<std::size_t>(wc.window_extra_size), 0);
    // The one argument has two meanings: a child's id, or a menu for other windows, where 0 falls
    // back to the class menu.
    if ((style & WS_CHILD) != 0) {
        window->id = menu_or_id;
    } else {
        window->menu = menu_or_id != 0 ? menu_or_id : class_menu(wc);
    }
    // Counted only once the handle exists, so a failed handle_create leaves the class count
    // unchanged.
    ++wc.window_count;
    Window* parent_window = user::find_window(parent);
    // A child goes behind its elder siblings, a top-level window in front.
    user::link_new_child(*parent_window, hwnd, (style & WS_CHILD) == 0);
    return hwnd;
}

}  // namespace

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int16_t X, int16_t Y,
                    int16_t nWidth, int16_t nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                    void* lpParam) {
    WindowClass* wc = user::find_class(lpClassName);
    if (wc == nullptr) return 0;
    HWND parent = user::desktop_hwnd();
    HWND owner = 0;
    if ((dwStyle & WS_CHILD) != 0) {
        if (user::find_window(hWndParent) == nullptr) return 0;
        parent = hWndParent;
    } else if (hWndParent != 0) {
        // The owner is the top-level window of the one given, so naming a child control as parent
        // still works. No such window means failure before anything is made.
        Window* owner_window = user::top_level_of(user::find_window(hWndParent));
        if (owner_window == nullptr) return 0;
        owner = owner_window->hwnd;
    }
    gdi::Rect rect = initial_rect(dwStyle, X, Y, nWidth, nHeight);
    HWND hwnd = make_window(*wc, dwStyle, dwExStyle, parent, owner, hMenu, hInstance, rect);
    if (hwnd == 0) return 0;

    if ((dwStyle & WS_THICKFRAME) != 0 || is_overlapped(dwStyle)) {
        // A new window is never larger than it may be dragged.
        MINMAXINFO info = user::minmax_info(hwnd);
        Window* window = user::find_window(hwnd);
        if (window == nullptr) return 0;
        // Left and top stay put and only the far edges move: a width of 800 with ptMaxTrackSize.x
        // of 640 becomes 640. A negative limit counts as 0.
        rect.right = rect.left + std::min<int>(rect.width(), std::max<int>(info.ptMaxTrackSize.x, 0));
        rect.bottom = rect.top + std::min<int>(rect.height(), std::max<int>(info.ptMaxTrackSize.y, 0));
        window->rect = window->client = window->normal_rect = rect;
    }

    // One structure serves both WM_NCCREATE and WM_CREATE. Position and size are the final,
    // limited ones, while style, menu and parent are as the caller passed them, show bits
    // included.
    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.x = static_cast<int16_t>(rect.left);
    cs.y = static_cast<int16_t>(rect.top);
    cs.cx = static_cast<int16_t>(rect.width());
    cs.cy = static_cast<int16_t>(rect.height());
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.dwExStyle = dwExStyle;

    if (SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        user::destroy_window_silently(hwnd);
        return 0;
    }
    // The handler may have accepted the message and still destroyed the window.
    if (user::find_window(hwnd) == nullptr) return 0;
    gdi::Rect client = user::calc_client_rect(hwnd, rect);
    Window* window = user::find_window(hwnd);
    if (window == nullptr) return 0;
    window->client = client;
    // Only -1 refuses the window here, unlike WM_NCCREATE, where 0 does.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    window = user::find_window(hwnd);
    if (window == nullptr) return 0;
    window->created = true;
    // Width goes in the low word and height in the high word: a client area of 200 by 100 is sent
    // as 0x006400C8.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(window->client.width(), window->client.height()));
    window = user::find_window(hwnd);
    if (window == nullptr) return 0;
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(window->client.left, window->client.top));
    window = user::find_window(hwnd);
    if (window == nullptr) return 0;
    user::journal_window_create(*window);
    // WS_MINIMIZE wins when both bits are set.
    if ((dwStyle & WS_MINIMIZE) != 0) {
        user::set_show_state(hwnd, user::ShowState::Minimized);
    } else if ((dwStyle & WS_MAXIMIZE) != 0) {
        user::set_show_state(hwnd, user::ShowState::Maximized);
    }
    if ((dwStyle & WS_VISIBLE) != 0 && user::find_window(hwnd) != nullptr) ShowWindow(hwnd, SW_SHOW);
    // Showing the window runs handlers too, so the handle is checked a last time before it is
    // handed out.
    return user::find_window(hwnd) != nullptr ? hwnd : 0;
}

HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int16_t X, int16_t Y, int16_t nWidth,
                  int16_t nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, void* lpParam) {
    return CreateWindowEx(0, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight, hWndParent, hMenu,
                          hInstance, lpParam);
}
