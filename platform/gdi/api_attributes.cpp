// DC attributes: colours, background mode, text alignment and ROP2.
#include "platform/gdi/dc.h"

using namespace gdi;

namespace {

// Sets a DC field, returning its previous value, or `failure` for a bad DC.
template <class T, class Field>
T exchange_field(HDC hDC, Field field, T value, T failure) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return failure;
    // The reference binds only when T is the field's exact type, so SetBkMode exchanges an int and
    // narrows the result afterwards.
    T& slot = dc->*field;
    const T old = slot;
    slot = value;
    return old;
}

// Nothing is written here, so the field may differ in type from T and is cast on the way out.
template <class T, class Field>
T read_field(HDC hDC, Field field, T failure) {
    const DeviceContext* dc = lookup_dc(hDC);
    return dc != nullptr ? static_cast<T>(dc->*field) : failure;
}

// The colours and the ROP2 go through the DC's setters, which resolve them.
template <class T>
T exchange_through(HDC hDC, T (DeviceContext::*get)() const, void (DeviceContext::*set)(T), T value, T failure) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr) return failure;
    // The getter has to run before the setter, or the caller would get the new value back as the
    // old one.
    const T old = (dc->*get)();
    (dc->*set)(value);
    return old;
}

template <class T>
T read_through(HDC hDC, T (DeviceContext::*get)() const, T failure) {
    const DeviceContext* dc = lookup_dc(hDC);
    return dc != nullptr ? (dc->*get)() : failure;
}

}  // namespace

// CLR_INVALID marks a bad DC because 0 would be a real colour, black.
COLORREF SetTextColor(HDC hDC, COLORREF crColor) {
    return exchange_through<COLORREF>(hDC, &DeviceContext::text_colour, &DeviceContext::set_text_colour, crColor,
                                      CLR_INVALID);
}
COLORREF GetTextColor(HDC hDC) { return read_through<COLORREF>(hDC, &DeviceContext::text_colour, CLR_INVALID); }
COLORREF SetBkColor(HDC hDC, COLORREF crColor) {
    return exchange_through<COLORREF>(hDC, &DeviceContext::bk_colour, &DeviceContext::set_bk_colour, crColor,
                                      CLR_INVALID);
}
COLORREF GetBkColor(HDC hDC) { return read_through<COLORREF>(hDC, &DeviceContext::bk_colour, CLR_INVALID); }

int16_t SetBkMode(HDC hDC, int16_t nBkMode) {
    // A bad mode is refused before the DC is touched. Both valid modes are nonzero, so 0 can only
    // mean failure.
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE) return 0;
    return static_cast<int16_t>(exchange_field<int>(hDC, &DeviceContext::bk_mode, nBkMode, 0));
}
int16_t GetBkMode(HDC hDC) { return static_cast<int16_t>(read_field<int>(hDC, &DeviceContext::bk_mode, 0)); }

// The flags are stored unchecked. The failure value 0 equals TA_LEFT | TA_TOP, so a 0 alone does
// not tell a bad DC from that alignment.
WORD SetTextAlign(HDC hDC, WORD wFlags) {
    return exchange_field<WORD>(hDC, &DeviceContext::text_align, wFlags, 0);
}
WORD GetTextAlign(HDC hDC) { return read_field<WORD>(hDC, &DeviceContext::text_align, 0); }

int16_t SetROP2(HDC hDC, int16_t nDrawMode) {
    // The ROP2 codes run from 1 to 16 without a gap, so a range test is enough and 0 stays free
    // for failure.
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE) return 0;
    return static_cast<int16_t>(exchange_through<int>(hDC, &DeviceContext::rop2, &DeviceContext::set_rop2, nDrawMode, 0));
}
int16_t GetROP2(HDC hDC) { return static_cast<int16_t>(read_through<int>(hDC, &DeviceContext::rop2, 0)); }
