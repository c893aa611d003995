// The dialog manager: modal dialog boxes built from dialog templates, the
// dialog keyboard interface, and the predefined controls (BUTTON, STATIC,
// EDIT, SCROLLBAR, COMBOBOX).
//
// Sections: dialog boxes; dialog items; the keyboard interface; dialog
// units; dialog messages and codes; buttons; owner drawing; statics; edits;
// scroll bars; combo boxes.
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

// WM_CTLCOLOR (user.h, with the CTLCOLOR_* kinds): wParam the DC, lParam
// MAKELONG(control, CTLCOLOR_*); the answer is the brush to fill the control
// with (text and background colours set into the DC). The dialog's default
// is the window colours, and the scroll bar colour for scroll bars.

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
// BM_GETCHECK/BM_SETCHECK: 0 unchecked, 1 checked, 2 indeterminate (3-state
// buttons); BM_GETSTATE's low two bits are the check state too.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Notification codes of WM_COMMAND's lParam high word.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

// --- Owner drawing ------------------------------------------------------------------
// WM_DRAWITEM (user.h) goes to the parent of an owner-drawn control whenever
// it needs drawing: wParam the control's id, lParam a pointer to this
// structure, valid for the length of the call. The parent draws into hDC
// (clipped to the control) inside rcItem; what it leaves undrawn stays as it
// was on the screen.
struct DRAWITEMSTRUCT {
    UINT CtlType;     // ODT_*
    UINT CtlID;
    UINT itemID;      // 0 for a button
    UINT itemAction;  // ODA_*: what changed
    UINT itemState;   // ODS_*: the state after the change
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4

#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004

#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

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

// --- Edits -------------------------------------------------------------------------------
// The single-line edit control. Without ES_AUTOHSCROLL it takes no more text
// than its width shows (typing beyond is refused with EN_MAXTEXT), as in
// Windows 3.0; with it the text scrolls to keep the caret in view. A
// multiline edit (ES_MULTILINE) is not built yet: its creation fails.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L  // multiline only; a single line is always left-aligned
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L

// Positions are character indexes; MAKELONG(start, end) in lParam and in
// EM_GETSEL's answer. EM_SETSEL puts the caret at `end`; an end of -1 (or
// past the text) means the end of the text, a start of -1 removes the
// selection.
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_GETRECT (WM_USER + 2)       // lParam a RECT*: the formatting rectangle
#define EM_GETMODIFY (WM_USER + 8)     // nonzero once the user changed the text
#define EM_SETMODIFY (WM_USER + 9)
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_LINEINDEX (WM_USER + 11)
#define EM_LINELENGTH (WM_USER + 17)
#define EM_REPLACESEL (WM_USER + 18)   // lParam the text that replaces the selection
#define EM_GETLINE (WM_USER + 20)      // lParam the buffer; its first WORD holds its size
// EM_LIMITTEXT bounds what is typed and EM_REPLACESEL; WM_SETTEXT is taken whole.
#define EM_LIMITTEXT (WM_USER + 21)    // wParam the most characters; 0: as many as possible
#define EM_CANUNDO (WM_USER + 22)
#define EM_UNDO (WM_USER + 23)
#define EM_LINEFROMCHAR (WM_USER + 25)
#define EM_SETPASSWORDCHAR (WM_USER + 28)
#define EM_EMPTYUNDOBUFFER (WM_USER + 29)

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300     // after the changed text is shown
#define EN_UPDATE 0x0400     // before the changed text is shown
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501    // text refused: over the limit, or wider than the control
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// --- Scroll bars ---------------------------------------------------------------------------
#define WM_HSCROLL 0x0114  // wParam SB_*, lParam MAKELONG(thumb position, scroll bar)
#define WM_VSCROLL 0x0115

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBS_TOPALIGN 0x0002L  // standard thickness along the top (left) edge of the rectangle
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L  // ... along the bottom (right) edge
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L  // not built: creation fails

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// The position and range of a scroll bar control (nBar SB_CTL, hWnd the
// control). A scroll bar control starts with the empty range 0..0 and shows
// no thumb until it has a range. The position is kept inside the range;
// SetScrollPos returns the previous one. Clicks and keys only send
// WM_HSCROLL/WM_VSCROLL: the parent moves the thumb with SetScrollPos.
// FIXME: the scroll bars of a window's frame (SB_HORZ, SB_VERT) keep no
// position yet; the calls do nothing for them and answer 0.
int16_t SetScrollPos(HWND hWnd, int16_t nBar, int16_t nPos, BOOL bRedraw);
int16_t GetScrollPos(HWND hWnd, int16_t nBar);
void SetScrollRange(HWND hWnd, int16_t nBar, int16_t nMinPos, int16_t nMaxPos, BOOL bRedraw);
void GetScrollRange(HWND hWnd, int16_t nBar, int16_t* lpMinPos, int16_t* lpMaxPos);

// --- Combo boxes ---------------------------------------------------------------------------
// The drop-down list combo box (CBS_DROPDOWNLIST): a selection field with
// the drop-down button at its right, and the list below it, dropped by a
// click, F4 or Alt+Down. The height given at creation includes the dropped
// list; the control's window is only the field's height. The other kinds
// (simple, drop-down with an edit field) and owner-drawn combo boxes are not
// built yet: their creation fails.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L  // strings added are kept in alphabetical order
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L

// Indexes are 0-based; -1 (CB_ERR) is "none" or a failure.
#define CB_ADDSTRING (WM_USER + 3)      // lParam the text; the new index
#define CB_DELETESTRING (WM_USER + 4)   // wParam the index; the count left
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)      // wParam the index, lParam a buffer big enough
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)  // wParam the index (-1: the end), lParam the text
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)    // wParam the index to search after (-1: all), lParam a prefix
#define CB_SELECTSTRING (WM_USER + 13)  // as CB_FINDSTRING, and selects what it found
#define CB_SETCURSEL (WM_USER + 14)     // wParam the index, -1 for none
#define CB_SHOWDROPDOWN (WM_USER + 15)  // wParam nonzero drops the list, zero closes it
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)   // lParam the item's value
#define CB_GETDROPPEDSTATE (WM_USER + 23)

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
