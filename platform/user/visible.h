// Visible regions and what a change of a window's place uncovers.
//
// A window's visible region is its rectangle cut to the screen and to every
// ancestor's client area, less the windows in front of it (top-level windows
// always clip each other; child windows only with WS_CLIPSIBLINGS) and, when
// asked, less its own children. All regions here are in screen coordinates.
//
// ExposureTracker brackets a change to one window (move, size, show, hide,
// z-order, destroy): it records what that window and its descendants showed
// before, and afterwards invalidates exactly the pixels that no longer show
// what they should, in every window concerned. A pure move keeps the
// window's pixels by copying them on the screen, as Windows does.
#pragma once

#include <vector>

#include "platform/gdi/region.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"

namespace user {

enum class VisiblePart { Whole, Client };

gdi::Region visible_region(const Window& window, VisiblePart part, bool clip_children);

// The window's rectangle (or its client area) on the screen, cut to the
// screen and to every ancestor's client area: what it covers before the
// windows in front of it take their share.
gdi::Rect unobscured_rect(const Window& window, VisiblePart part);

// The pixels the window itself paints: its whole visible region, less its
// children when it has WS_CLIPCHILDREN.
gdi::Region own_pixels(const Window& window);

inline gdi::Rect screen_rect() { return {0, 0, screen_width(), screen_height()}; }

class ExposureTracker {
public:
    // `keeps_pixels` false: the change cannot keep what the window shows
    // (it is hidden, or finish() is called with keep_pixels false), so what
    // it showed before is not recorded.
    explicit ExposureTracker(HWND changed, bool keeps_pixels = true);
    // Invalidates what the change uncovered. `keep_pixels`: what the window
    // showed stays valid where it is still shown unchanged (copied along when
    // the window only moved); false repaints the window and its descendants
    // whole. `redraw` false (SWP_NOREDRAW) invalidates nothing at all.
    // A window of a CS_SAVEBITS class saves the bits under it as it appears
    // and puts them back as it goes (saved_bits.h); what they put back is
    // not invalidated.
    void finish(bool keep_pixels, bool redraw = true);

private:
    gdi::Region track_saved_bits(const Window* window, bool now_shown, const gdi::Region& after_footprint,
                                 bool redraw);

    struct Before {
        HWND hwnd;
        gdi::Region client_pixels;
        gdi::Region frame_pixels;
        gdi::Rect rect;  // on screen
        gdi::Point client_origin;
    };
    HWND m_hwnd;
    bool m_was_shown = false;
    gdi::Region m_footprint;  // everything the window and its subtree covered
    gdi::Rect m_rect;         // the window's rectangle on screen before
    std::ptrdiff_t m_z_index = -1;  // its place among its siblings before
    std::vector<Before> m_before;
};

// The part of `region` that lies in the window's client area, as client
// coordinates, and the rest, which belongs to the frame.
void invalidate_own_pixels(Window& window, const gdi::Region& screen_region);

}  // namespace user
