// A DC keeps what its lines need of the pen and the mapping from one LineTo
// to the next; each change between two lines must reach the second one.
// Each case draws a line on a DC that has drawn before the change and one on
// a fresh DC that only ever saw the changed state, drawn by the reference
// rasterizer: the two screens must be the same.
#include <functional>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/target.h"
#include "tests/gdi/gdi_fixture.h"

namespace gdi_test {
namespace {

class LineState : public Screen {
protected:
    void TearDown() override {
        gdi::set_reference_mode(m_mode_before);
        Screen::TearDown();
    }
    bool m_mode_before = gdi::reference_mode();  // VISTRUM_GDI_REFERENCE may have set it
};

// A change to a DC; it returns what has to be undone (deleted) afterwards.
using Change = std::function<std::function<void()>(HDC)>;

// Selects `pen`, and afterwards puts the old pen back and deletes it.
std::function<void()> select_pen(HDC dc, HPEN pen) {
    const HGDIOBJ old = SelectObject(dc, pen);
    return [dc, old, pen] {
        SelectObject(dc, old);
        DeleteObject(pen);
    };
}

// Paints the DC's screen white, so that only the line is left.
void fill_white_of(HDC dc) {
    const RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

std::function<void()> nothing() {
    return [] {};
}

struct ChangeCase {
    Change change;
    const char* what;
};

TEST_F(LineState, EveryChangeBetweenTwoLinesReachesTheSecond) {
    const ChangeCase cases[] = {
        {[](HDC dc) { return select_pen(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0xFF))); }, "another pen's colour"},
        {[](HDC dc) { return select_pen(dc, CreatePen(PS_SOLID, 5, RGB(0, 0x80, 0))); }, "a wide pen"},
        {[](HDC dc) {
             SelectObject(dc, GetStockObject(NULL_PEN));
             return nothing();
         },
         "the null pen draws nothing"},
        {[](HDC dc) {
             SetROP2(dc, R2_NOT);
             return nothing();
         },
         "a ROP2 that reads the screen"},
        {[](HDC dc) {
             SetViewportOrg(dc, 5, 7);
             return nothing();
         },
         "the viewport origin moves the line"},
        {[](HDC dc) {
             SetWindowOrg(dc, -3, 2);
             return nothing();
         },
         "the window origin moves it the other way"},
        {[](HDC dc) {
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExt(dc, 2, 2);
             SetViewportExt(dc, 3, 5);
             return select_pen(dc, CreatePen(PS_SOLID, 2, RGB(0x80, 0, 0)));
         },
         "a scaling mapping, the pen's width scaled with it"},
        {[](HDC dc) {
             gdi::set_dc_origin(dc, {9, 4});
             return nothing();
         },
         "the DC's origin on the screen"},
        {[](HDC dc) {
             const gdi::Region visible(gdi::Rect{0, 0, 30, 20});
             gdi::set_dc_visible_region(dc, visible);
             return nothing();
         },
         "a smaller visible region cuts the line"},
        {[](HDC dc) {
             SelectObject(dc, CreatePen(PS_SOLID, 1, PALETTEINDEX(1)));
             LOGPALETTE palette{0x300, 1, {{0x12, 0x34, 0x56, 0}}};
             const HPALETTE own = CreatePalette(&palette);
             const HPALETTE old = SelectPalette(dc, own, FALSE);
             return std::function<void()>([dc, old, own] {
                 SelectPalette(dc, old, FALSE);
                 DeleteObject(own);
                 DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
             });
         },
         "a palette gives the pen's index another colour"},
    };
    for (const ChangeCase& c : cases) {
        // The fresh DC, the reference rasterizer: what the second line must look like.
        fill_white();
        gdi::set_reference_mode(true);
        const HDC fresh = make_dc();
        const std::function<void()> undo_fresh = c.change(fresh);
        MoveTo(fresh, 2, 3);
        LineTo(fresh, 40, 25);
        undo_fresh();
        const Image expected = capture();
        EXPECT_TRUE(gdi::delete_dc(fresh));
        m_extra_dcs.pop_back();

        // A DC that drew first (a line to its own start: it draws nothing, but the DC works out its line state).
        fill_white();
        gdi::set_reference_mode(m_mode_before);
        const HDC used = make_dc();
        MoveTo(used, 10, 10);
        LineTo(used, 10, 10);
        const std::function<void()> undo_used = c.change(used);
        MoveTo(used, 2, 3);
        LineTo(used, 40, 25);
        undo_used();
        EXPECT_TRUE(images_equal(capture(), expected, std::string("after ") + c.what));
        EXPECT_TRUE(gdi::delete_dc(used));
        m_extra_dcs.pop_back();
    }
}

// TextOut with TA_UPDATECP in a mapping of 30000 logical units a pixel moves
// the position millions of units on; back in MM_TEXT, a line from there is
// mapped and clamped as any far point is, and cut to the screen.
void draw_from_far(HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 30000, 1);
    SetViewportExt(dc, 1, 1);
    SetTextAlign(dc, TA_UPDATECP);
    MoveTo(dc, 0, 20);
    TextOut(dc, 0, 0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 40);  // some 400 pixels: 12 million units
    SetMapMode(dc, MM_TEXT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    fill_white_of(dc);
    EXPECT_GT(gdi::lookup_dc(dc)->position.x, gdi::DeviceContext::LineState::kNear);
    LineTo(dc, 0, 20);
}

TEST_F(LineState, ALineFromAPositionPastTheFastRangeIsClampedAsBefore) {
    draw_from_far(m_dc);
    const Image drawn = capture();
    gdi::set_reference_mode(true);
    draw_from_far(make_dc());
    EXPECT_TRUE(images_equal(drawn, capture(), "a line from a far position"));
    for (int x = 1; x < kWidth; ++x) EXPECT_EQ(drawn.at(x, 20), kBlack) << x;  // across the screen, (0, 20) left out
}

}  // namespace
}  // namespace gdi_test
