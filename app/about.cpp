/* The About box. */
#include "app/shell.h"

// Closes the modal box on OK and Cancel alike; FALSE leaves a message to the dialog manager's
// default handling.
BOOL ABOUTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (wMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(hDlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
