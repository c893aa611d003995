// TextOut, the text metrics and extents, and the mnemonic helpers of the seam.
#include <cstring>

#include "platform/gdi/dc_seam.h"
#include "platform/gdi/text_draw.h"

using namespace gdi;

namespace {

// Drawing and measuring both use the face of the DC's selected font in pixels, and go through the
// mapping only at the ends: a logical point becomes a surface anchor before drawing, and pixel
// sizes become logical units on return. The mnemonic helpers strip the text first, then reuse the
// same drawing and extent paths. Without a DC or a face, calls return FALSE or 0.
const FontFace* face_of(const DeviceContext& dc) { return dc.font().face(); }

// Width goes in the low word and height in the high word: logical sizes 40 and 16 give 0x00100028.
DWORD extent_in_logical(const DeviceContext& dc, int width, int height) {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(dc.mapping().length_to_logical_x(width)),
                                       static_cast<WORD>(dc.mapping().length_to_logical_y(height))));
}

// TextOut's work on an already parsed line; shared with the mnemonic helper.
BOOL text_out(HDC hDC, int x, int y, const TextLine& line) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return FALSE;
    const FontFace* face = face_of(*dc);
    if (face == nullptr) return FALSE;
    const bool update_cp = (dc->text_align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the caller's x and y are ignored and the line starts at the current
    // position.
    if (update_cp) {
        x = dc->position.x;
        y = dc->position.y;
    }
    const int width = text_line_width(*face, line);
    const Point anchor = dc->to_surface(x, y);
    int left = anchor.x, top = anchor.y;
    // TA_CENTER contains the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit, so each serves as the
    // mask and the result is compared for equality; testing single bits would confuse them.
    const WORD horizontal = dc->text_align & TA_CENTER, vertical = dc->text_align & TA_BASELINE;
    if (horizontal == TA_CENTER) {
        left -= width / 2;
    } else if (horizontal == TA_RIGHT) {
        left -= width;
    }
    if (vertical == TA_BASELINE) {
        top -= face->ascent();
    } else if (vertical == TA_BOTTOM) {
        top -= face->height();
    }
    draw_text_line(*dc, dc->clip(), *face, left, top, line);
    if (update_cp) {
        const int advance = dc->mapping().length_to_logical_x(width);
        // The position is logical, so it moves by the converted width, and only in x. Centred text
        // leaves it where it was.
        if (horizontal == TA_LEFT) dc->position.x = x + advance;
        if (horizontal == TA_RIGHT) dc->position.x = x - advance;
    }
    return TRUE;
}

}  // namespace

BOOL TextOut(HDC hDC, int16_t x, int16_t y, LPCSTR lpString, int16_t nCount) {
    // A null string is accepted only with a count of 0, which draws an empty line.
    if (nCount < 0 || (lpString == nullptr && nCount > 0)) return FALSE;
    return text_out(hDC, x, y, TextLine{std::string_view(lpString ? lpString : "", static_cast<std::size_t>(nCount))});
}

BOOL GetTextMetrics(HDC hDC, LPTEXTMETRIC lpMetrics) {
    const DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || lpMetrics == nullptr) return FALSE;
    const FontFace* face = face_of(*dc);
    if (face == nullptr) return FALSE;
    *lpMetrics = face->metrics();
    return TRUE;
}

DWORD GetTextExtent(HDC hDC, LPCSTR lpString, int16_t nCount) {
    const DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || nCount < 0 || (lpString == nullptr && nCount > 0)) return 0;
    const FontFace* face = face_of(*dc);
    if (face == nullptr) return 0;
    const int width = face->text_width(std::string_view(lpString ? lpString : "", static_cast<std::size_t>(nCount)));
    return extent_in_logical(*dc, width, face->height());
}

namespace gdi {

DWORD draw_text_with_mnemonic(HDC hdc, int16_t x, int16_t y, LPCSTR text, int16_t count) {
    if (text == nullptr) return 0;
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    const MnemonicText shown = strip_mnemonics(std::string_view(text, length));
    DeviceContext* dc = lookup_dc(hdc);
    if (dc == nullptr) return 0;
    // Drawn from the top-left whatever the DC's alignment says.
    const WORD align = dc->text_align;
    // This also clears TA_UPDATECP, so x and y are honoured and the current position stays put.
    // The DC's own alignment must be put back afterwards.
    dc->text_align = TA_LEFT | TA_TOP;
    text_out(hdc, x, y, TextLine{shown.text, &shown.underlined});
    dc->text_align = align;
    return GetTextExtent(hdc, shown.text.data(), static_cast<int16_t>(shown.text.size()));
}

DWORD mnemonic_text_extent(HDC hdc, LPCSTR text, int16_t count) {
    if (text == nullptr) return 0;
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    const MnemonicText shown = strip_mnemonics(std::string_view(text, length));
    return GetTextExtent(hdc, shown.text.data(), static_cast<int16_t>(shown.text.size()));
}

}  // namespace gdi
