// GetDialogBaseUnits and MapDialogRect.
#include "platform/dialog/dialog_units.h"

#include "platform/api/gdi.h"
#include "platform/dialog/dialog_state.h"

namespace dialog {

// Measures on a screen DC, so no window is needed; without a DC both units are 0. A font selected
// here is put back before the DC is released.
BaseUnits font_base_units(HFONT font) {
    TEXTMETRIC metrics = {};
    const HDC hdc = GetDC(0);
    if (hdc == 0) return {0, 0};
    const HGDIOBJ old = font != 0 ? SelectObject(hdc, font) : 0;
    GetTextMetrics(hdc, &metrics);
    if (old != 0) SelectObject(hdc, old);
    ReleaseDC(0, hdc);
    return {metrics.tmAveCharWidth, metrics.tmHeight};
}

}  // namespace dialog

DWORD GetDialogBaseUnits(void) {
    const dialog::BaseUnits units = dialog::font_base_units(0);
    return MAKELONG(units.width, units.height);
}

// Converts in place with the units stored for the dialog, or the System font's for any other
// window. With units 7 by 16, x 3 becomes 21 / 4 = 5 and y 3 becomes 48 / 8 = 6.
void MapDialogRect(HWND hDlg, LPRECT lpRect) {
    if (lpRect == nullptr) return;
    const dialog::DialogState* state = dialog::dialog_state(hDlg);
    const dialog::BaseUnits units = state != nullptr ? dialog::BaseUnits{state->unit_width, state->unit_height}
                                                     : dialog::font_base_units(0);
    lpRect->left = dialog::x_pixels(lpRect->left, units);
    lpRect->right = dialog::x_pixels(lpRect->right, units);
    lpRect->top = dialog::y_pixels(lpRect->top, units);
    lpRect->bottom = dialog::y_pixels(lpRect->bottom, units);
}
