// The window DC registry and GetDC, GetWindowDC and ReleaseDC.
#include "platform/user/dc_registry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/kernel/committed_pages.h"
#include "platform/user/visible.h"

namespace user {
namespace {

// Keeps a record of each open window DC and derives the DC's origin and visible region from the
// current state of its window. open_window_dc fills a record, target_of turns it into a drawing
// target, and GDI makes the DC; refresh_window_dcs runs target_of again for DCs already open, so a
// handle stays usable while windows move. A second table, indexed by handle, answers the top-level
// question without a search. Opening and closing must change both the list and the table, or the
// two disagree about which DCs exist.
struct DcRecord {
    HDC hdc;
    HWND hwnd;
    DcKind kind;
    gdi::Region part;  // Paint: client coordinates; FramePart: window coordinates
    HWND top = 0;      // the top-level window that holds hwnd
};

std::vector<DcRecord>& records() {
    static auto* list = new std::vector<DcRecord>();  // lives until exit
    return *list;
}

// Each made DC's top-level window by the DC's handle, for the screen-draw
// observer, which asks on every drawing call while bits are saved. A handle
// is 16 bits, so every one has its entry.
struct TopLevelEntry {
    // Tells a DC that has no top-level window, such as a screen DC from GetDC(0), from a handle
    // with no DC at all; both have top 0.
    bool made = false;
    HWND top = 0;
};

constinit std::array<TopLevelEntry, std::size_t{1} << (8 * sizeof(HDC))> g_top_levels{};
// The flag exists only so that its initializer runs commit_pages over the whole table during
// static initialization.
[[maybe_unused]] const bool g_top_levels_committed = [] {
    kernel::commit_pages(g_top_levels.data(), sizeof g_top_levels);
    return true;
}();

bool clips_children(const Window& window) { return (window.style & WS_CLIPCHILDREN) != 0; }

// The visible region limited to a part given relative to `origin` (most
// parts are one rectangle, a cheaper intersection).
gdi::Region limited(const gdi::Region& visible, const gdi::Region& part, gdi::Point origin) {
    // The part is shifted from window or client coordinates to the screen: (0, 0, 10, 10) with
    // origin (50, 20) becomes (50, 20, 60, 30). The stored part is left unshifted, so a later
    // refresh can apply a new origin to it.
    if (part.is_rectangle()) return visible.intersected(part.bounds().translated(origin.x, origin.y));
    gdi::Region moved = part;
    moved.offset(origin.x, origin.y);
    return visible.intersected(moved);
}

gdi::DcTarget target_of(const DcRecord& record) {
    gdi::DcTarget target;
    target.owner = record.hwnd;
    Window* window = find_window(record.hwnd);
    // A screen DC gets the whole screen with the default origin. A DC whose window no longer
    // exists gets the target's defaults.
    if (record.kind == DcKind::Screen || window == nullptr) {
        if (record.kind == DcKind::Screen) target.visible = gdi::Region(screen_rect());
        return target;
    }
    switch (record.kind) {
        case DcKind::Client:
        case DcKind::Paint: {
            target.origin = client_origin(*window);
            target.visible = visible_region(*window, VisiblePart::Client, clips_children(*window));
            if (record.kind == DcKind::Paint) target.visible = limited(target.visible, record.part, target.origin);
            break;
        }
        case DcKind::Window:
        case DcKind::Frame:
        case DcKind::FramePart: {
            gdi::Rect rect = window_rect_on_screen(*window);
            target.origin = {rect.left, rect.top};
            target.visible = visible_region(*window, VisiblePart::Whole, clips_children(*window));
            // A window DC covers frame and client area alike; the two frame kinds go on to lose
            // the client area.
            if (record.kind == DcKind::Window) break;
            const gdi::Rect client = client_rect_on_screen(*window);
            // A part of the frame is limited first: it mostly misses the
            // client area, which then needs no cutting out (and the window's
            // region is mostly one rectangle, a cheap limit).
            if (record.kind == DcKind::FramePart) target.visible = limited(target.visible, record.part, target.origin);
            if (target.visible.intersects(client)) target.visible.subtract(gdi::Region(client));
            break;
        }
        case DcKind::Screen: break;
    }
    return target;
}

// The pointer leads into the vector, so it must not be kept across opening or closing a DC.
const DcRecord* find_record(HDC hdc) {
    for (const DcRecord& record : records()) {
        if (record.hdc == hdc) return &record;
    }
    return nullptr;
}

}  // namespace

HDC open_window_dc(HWND hwnd, DcKind kind, gdi::Region part) {
    const Window* top = top_level_of(find_window(hwnd));
    // The handle is 0 for now: target_of needs the record before the DC can be made. If create_dc
    // fails, neither the list nor the table has been touched.
    DcRecord record{0, hwnd, kind, std::move(part), top != nullptr ? top->hwnd : HWND{0}};
    HDC hdc = gdi::create_dc(target_of(record));
    if (hdc == 0) return 0;
    record.hdc = hdc;
    g_top_levels[hdc] = {true, record.top};
    records().push_back(std::move(record));
    return hdc;
}

bool close_window_dc(HDC hdc) {
    auto& list = records();
    auto it = std::find_if(list.begin(), list.end(), [hdc](const DcRecord& r) { return r.hdc == hdc; });
    // A DC that was not opened here is left alone and reported as false, which ReleaseDC turns
    // into 0.
    if (it == list.end()) return false;
    list.erase(it);
    g_top_levels[hdc] = {};
    gdi::delete_dc(hdc);
    return true;
}

bool is_paint_dc(HDC hdc) {
    const DcRecord* record = find_record(hdc);
    return record != nullptr && record->kind == DcKind::Paint;
}

bool dc_window(HDC hdc, HWND& hwnd) {
    const DcRecord* record = find_record(hdc);
    if (record == nullptr) return false;
    hwnd = record->hwnd;
    return true;
}

// Gives the top-level window recorded when the DC was opened; refresh_window_dcs does not update
// it. `top` is left unchanged when the result is false.
bool dc_top_level(HDC hdc, HWND& top) {
    const TopLevelEntry& entry = g_top_levels[hdc];
    if (!entry.made) return false;
    top = entry.top;
    return true;
}

// Gives one screen rectangle for where the DC may draw, cheaper but coarser than target_of: a part
// counts by its bounds, and the client area is not cut out for the frame kinds. False means an
// unknown DC; a known DC whose window is gone gives true with an empty rectangle.
bool dc_reach(HDC hdc, HWND& hwnd, gdi::Rect& reach) {
    const DcRecord* record = find_record(hdc);
    if (record == nullptr) return false;
    hwnd = record->hwnd;
    const Window* window = find_window(record->hwnd);
    if (record->kind == DcKind::Screen || window == nullptr) {
        reach = record->kind == DcKind::Screen ? screen_rect() : gdi::Rect{};
        return true;
    }
    bool client = record->kind == DcKind::Client || record->kind == DcKind::Paint;
    reach = unobscured_rect(*window, client ? VisiblePart::Client : VisiblePart::Whole);
    if (record->kind == DcKind::Paint) {
        gdi::Point origin = client_origin(*window);
        // With the client origin at (100, 50), part bounds of (0, 0, 20, 20) limit the reach to
        // (100, 50, 120, 70).
        reach = reach.intersected(record->part.bounds().translated(origin.x, origin.y));
    } else if (record->kind == DcKind::FramePart) {
        gdi::Rect rect = window_rect_on_screen(*window);
        reach = reach.intersected(record->part.bounds().translated(rect.left, rect.top));
    }
    return true;
}

void close_dcs_of(HWND hwnd) {
    auto& list = records();
    for (auto it = list.begin(); it != list.end();) {
        if (it->hwnd == hwnd && it->kind != DcKind::Screen) {
            // The table entry and the DC go first, because the handle is read from the record that
            // erase removes. erase returns the next element, so only the other branch advances.
            g_top_levels[it->hdc] = {};
            gdi::delete_dc(it->hdc);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Screen DCs are closed here as well, unlike in close_dcs_of.
void close_all_window_dcs() {
    for (const DcRecord& record : records()) gdi::delete_dc(record.hdc);
    records().clear();
    g_top_levels.fill({});
}

void refresh_window_dcs() {
    for (const DcRecord& record : records()) {
        // A screen DC's target depends on no window, so there is nothing to update.
        if (record.kind == DcKind::Screen) continue;
        gdi::DcTarget target = target_of(record);
        gdi::set_dc_origin(record.hdc, target.origin);
        gdi::set_dc_visible_region(record.hdc, target.visible);
    }
}

}  // namespace user

// Window 0 means the screen, while a nonzero handle without a window fails with 0.
HDC GetDC(HWND hWnd) {
    if (hWnd == 0) return user::open_window_dc(0, user::DcKind::Screen);
    if (user::find_window(hWnd) == nullptr) return 0;
    return user::open_window_dc(hWnd, user::DcKind::Client);
}

HDC GetWindowDC(HWND hWnd) {
    if (hWnd == 0) return user::open_window_dc(0, user::DcKind::Screen);
    if (user::find_window(hWnd) == nullptr) return 0;
    return user::open_window_dc(hWnd, user::DcKind::Window);
}

// A DC from BeginPaint is ended by EndPaint, not here.
int16_t ReleaseDC(HWND, HDC hDC) {
    // The window argument is ignored, since the DC's own record says what it belongs to. A paint
    // DC stays open and gives 0.
    if (user::is_paint_dc(hDC)) return 0;
    return user::close_window_dc(hDC) ? 1 : 0;
}
