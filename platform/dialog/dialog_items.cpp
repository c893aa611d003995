// The dialog item calls: finding a control by id and reading or setting its
// text or number.
#include "platform/api/kernel.h"
#include "platform/dialog/navigation.h"

// The item calls look their control up with GetDlgItem, which walks the dialog's direct children
// in window order and returns the first whose id matches, so of two equal ids the earlier child
// wins. Text travels by WM_SETTEXT and GetWindowText, and the integer calls convert it to and from
// decimal. When the control is missing, the setters do nothing and the getters return 0.
HWND GetDlgItem(HWND hDlg, int16_t nIDDlgItem) {
    if (hDlg == 0 || !IsWindow(hDlg)) return 0;
    for (HWND child = GetWindow(hDlg, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == nIDDlgItem) return child;
    }
    return 0;
}

void SetDlgItemText(HWND hDlg, int16_t nIDDlgItem, LPCSTR lpString) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item != 0) SendMessage(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : ""));
}

int16_t GetDlgItemText(HWND hDlg, int16_t nIDDlgItem, LPSTR lpString, int16_t nMaxCount) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item == 0) {
        if (lpString != nullptr && nMaxCount > 0) lpString[0] = 0;
        return 0;
    }
    return GetWindowText(item, lpString, nMaxCount);
}

void SetDlgItemInt(HWND hDlg, int16_t nIDDlgItem, UINT wValue, BOOL bSigned) {
    char text[8];
    if (bSigned) {
        // Narrowing to 16 bits first makes 65535 print as -1; the longest result, -32768, needs 7
        // of the 8 bytes with its terminator.
        wsprintf(text, sizeof(text), "%d", static_cast<int>(static_cast<int16_t>(wValue)));
    } else {
        wsprintf(text, sizeof(text), "%u", static_cast<unsigned>(wValue));
    }
    SetDlgItemText(hDlg, nIDDlgItem, text);
}

UINT GetDlgItemInt(HWND hDlg, int16_t nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    char text[32];
    // Stays FALSE on every failing return, so a caller can tell a real 0 from a failure.
    if (lpTranslated != nullptr) *lpTranslated = FALSE;
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item == 0) return 0;
    const int16_t length = GetWindowText(item, text, static_cast<int16_t>(sizeof(text)));
    if (length >= static_cast<int16_t>(sizeof(text)) - 1) return 0;  // longer than any number
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = false;
    if (bSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checked after each digit so that a long run of digits cannot overflow value: 65535
        // passes, 65536 stops here.
        if (value > 65535) return 0;
    }
    while (*p == ' ') ++p;
    if (*p != 0) return 0;
    if (negative) value = -value;
    if (bSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
    if (lpTranslated != nullptr) *lpTranslated = TRUE;
    return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND hDlg, int16_t nIDDlgItem, WORD wMsg, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item != 0 ? SendMessage(item, wMsg, wParam, lParam) : 0;
}
