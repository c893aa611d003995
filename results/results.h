/* The result dialogs: after a benchmark run, one small modal dialog shows the
   number of operations, the total time and the time per operation. The nine
   dialogs share one procedure, driven by a table of their ids and results. */
#pragma once

#include "platform/win16.h"

/* The dialog procedures, one per benchmark. */
BOOL LINERESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL RECTANGLERESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL CURVERESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL BITBLTRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL STRETCHBLTRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL SCROLLRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL FILLRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL TEXTRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
BOOL DIALOGRESULTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);

/* The value fields (dlg_items.cpp). SetDlgItemLong shows "%ld" of lValue;
   SetDlgItemLongUnit the value, one space and the unit; SetDlgItemFloat the
   value formatted with lpFormat, which holds one "%f" field. */
void SetDlgItemLong(HWND hDlg, int16_t nIDDlgItem, LONG lValue);
void SetDlgItemLongUnit(HWND hDlg, int16_t nIDDlgItem, LONG lValue, LPCSTR lpUnit);
void SetDlgItemFloat(HWND hDlg, int16_t nIDDlgItem, float fValue, LPCSTR lpFormat);

/* The fixed-point formatter behind SetDlgItemFloat (float_format.cpp): the
   format's first "%[-+ 0#][width][.precision]f" field shows dValue rounded
   half up on its exact decimal digits (at most 40 decimals; the default is
   6), "%%" is a percent sign, any other field is copied as it stands.
   NaN and infinities show as "nan" and "inf". The output is cut to fit
   cbOutput bytes and always zero-terminated; returns its length. */
int16_t FormatFloat(LPSTR lpOutput, UINT cbOutput, LPCSTR lpFormat, double dValue);
