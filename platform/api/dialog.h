// The dialog manager: modal dialog boxes built from dialog templates, the
// dialog keyboard interface, and the predefined controls (BUTTON, STATIC).
//
// Sections: dialog boxes; dialog items; the keyboard interface; dialog
// units; dialog messages and codes; buttons; statics.
//
// Control ids are signed 16-bit as in the templates (-1 for "no id"); the
// WM_COMMAND a control sends to its dialog carries the id in wParam and
// MAKELONG(control window, notification code) in lParam.
#pragma once

#include "platform/api/types.h"
#include "platform/api/user.h"

// --- Dialog boxes ----------------------------------------------------------------
// Runs a modal dialog from the dialog template `lpTemplateName` of the
// module: creates it and its controls, sends WM_INITDIALOG (lParam
// dwInitParam), shows it, disables the owner and runs the dialog's message
// loop until EndDialog. The dialog is destroyed and the owner enabled again
// before it returns. Returns the EndDialog result; -1 when there is no such
// template, it is malformed, or the dialog or one of its controls cannot be
// created.
int16_t DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc);
int16_t DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                       FARPROC lpDialogFunc, LPARAM dwInitParam);
// Ends the modal loop of the dialog as soon as the current message is done.
// Ignored for a window that is not a dialog.
void EndDialog(HWND hDlg, int16_t nResult);
// The dialog class's window procedure: calls the dialog procedure and does
// the default processing for what it leaves. A class of the program's own
// named in a template passes what it does not handle to DefDlgProc; it
// reserves DLGWINDOWEXTRA window bytes as Windows programs do (the dialog
// manager here keeps its state elsewhere and leaves them alone).
LRESULT DefDlgProc(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
#define DLGWINDOWEXTRA 30

// --- Dialog items ---------------------------------------------------------------
HWND GetDlgItem(HWND hDlg, int16_t nIDDlgItem);  // 0 when there is none
void SetDlgItemText(HWND hDlg, int16_t nIDDlgItem, LPCSTR lpString);
int16_t GetDlgItemText(HWND hDlg, int16_t nIDDlgItem, LPSTR lpString, int16_t nMaxCount);
// "%u" or "%d" of the value when bSigned.
void SetDlgItemInt(HWND hDlg, int16_t nIDDlgItem, UINT wValue, BOOL bSigned);
// The item's text as a number (spaces around it allowed, a leading '-' only
// when bSigned); 0 and *lpTranslated FALSE when it is not one or does not fit.
UINT GetDlgItemInt(HWND hDlg, int16_t nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
LRESULT SendDlgItemMessage(HWND hDlg, int16_t nIDDlgItem, WORD wMsg, WPARAM wParam, LPARAM lParam);

// --- The keyboard interface -----------------------------------------------------
// Processes a message meant for the dialog or one of its controls: Tab and
// Shift+Tab, the arrow keys inside a group, Return, Escape and mnemonics;
// everything else is translated and dispatched. FALSE, and nothing done, for
// a message of another window.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
// The next (or previous) visible, enabled control with WS_TABSTOP after
// hCtl, wrapping around; hCtl 0 starts before the first control.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The next (or previous) visible, enabled control of hCtl's group (from a
// WS_GROUP control to the one before the next WS_GROUP control), wrapping.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// --- Dialog units ------------------------------------------------------------------
// The System font's average character width (low word) and height (high
// word): a dialog unit is a quarter of the one and an eighth of the other.
DWORD GetDialogBaseUnits(void);
// Converts a rectangle from the dialog's units to pixels.
void MapDialogRect(HWND hDlg, LPRECT lpRect);

// --- Dialog messages and codes -------------------------------------------------------
#define DM_GETDEFID (WM_USER + 0)  // MAKELONG(id, DC_HASDEFID), or 0 without a default button
#define DM_SETDEFID (WM_USER + 1)  // wParam the new default push button's id
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE results: what a control wants of the keyboard, and what it is.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// WM_CTLCOLOR: wParam the DC, lParam MAKELONG(control, CTLCOLOR_*); the
// answer is the brush to fill the control with (text and background colours
// set into the DC).
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// --- Buttons ---------------------------------------------------------------------------
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)  // BST_PUSHED while pressed, BST_FOCUS with the focus
#define BM_SETSTATE (WM_USER + 3)  // wParam nonzero: show pressed
#define BM_SETSTYLE (WM_USER + 4)  // wParam the button style, lParam nonzero: redraw
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Notification codes of WM_COMMAND's lParam high word.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

// --- Statics ---------------------------------------------------------------------------
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L  // the text names an icon resource of the dialog's module
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L  // '&' is shown, not taken as a mnemonic

#define STM_SETICON (WM_USER + 0)  // wParam the icon; returns the previous one
#define STM_GETICON (WM_USER + 1)
