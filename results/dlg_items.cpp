/* The value fields of the result dialogs: whole numbers, numbers with a unit,
   and fixed-point numbers, each set as the text of a dialog item. */
#include "results/results.h"

#define TEXT_SIZE 128 /* composed texts */

void SetDlgItemLong(HWND hDlg, int16_t nIDDlgItem, LONG lValue)
{
    char szText[TEXT_SIZE];

    wsprintf(szText, sizeof(szText), "%ld", lValue);
    SetDlgItemText(hDlg, nIDDlgItem, szText);
}

/* The unit is appended as text, never read as part of a format, so a '%' in
   it shows as it stands. */
void SetDlgItemLongUnit(HWND hDlg, int16_t nIDDlgItem, LONG lValue, LPCSTR lpUnit)
{
    char szText[TEXT_SIZE];
    int16_t nLength;

    nLength = wsprintf(szText, sizeof(szText), "%ld ", lValue);
    lstrcpyn(szText + nLength, lpUnit, (int16_t)(sizeof(szText) - nLength));
    SetDlgItemText(hDlg, nIDDlgItem, szText);
}

void SetDlgItemFloat(HWND hDlg, int16_t nIDDlgItem, float fValue, LPCSTR lpFormat)
{
    char szText[TEXT_SIZE];

    FormatFloat(szText, sizeof(szText), lpFormat, (double)fValue);
    SetDlgItemText(hDlg, nIDDlgItem, szText);
}
