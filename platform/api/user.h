// USER: windows, messages, menus, accelerators, cursors and icons, painting,
// message boxes and the system metrics.
//
// Sections: system metrics; window classes; window styles and creation;
// messages; message parameters; the queue; painting and device contexts;
// placement; menus and accelerators; keys; cursors and icons; system
// colours; message boxes; rectangles; WinHelp.
#pragma once

#include "platform/api/types.h"

// --- System metrics ------------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFRAME 32
#define SM_CYFRAME 33

int16_t GetSystemMetrics(int16_t nIndex);  // 0 for an unknown index

// --- Window classes ------------------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // a brush, or a system colour index + 1
    LPCSTR lpszMenuName;   // a name or MAKEINTRESOURCE id, or 0
    LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;

BOOL RegisterClass(const WNDCLASS* lpWndClass);  // nonzero on success
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS lpWndClass);
int16_t GetClassName(HWND hWnd, LPSTR lpClassName, int16_t nMaxCount);

#define GCW_HCURSOR (-12)
#define GCW_HBRBACKGROUND (-10)
#define GCW_HICON (-14)
#define GCW_HMODULE (-16)
#define GCW_CBWNDEXTRA (-18)
#define GCW_CBCLSEXTRA (-20)
#define GCW_STYLE (-26)

// Nonnegative indexes address the class's extra bytes.
WORD GetClassWord(HWND hWnd, int16_t nIndex);
WORD SetClassWord(HWND hWnd, int16_t nIndex, WORD wNewWord);  // returns the previous value

// --- Window styles and creation ----------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L  // WS_BORDER | WS_DLGFRAME
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L

#define DS_ABSALIGN 0x01
#define DS_SYSMODAL 0x02
#define DS_LOCALEDIT 0x20
#define DS_SETFONT 0x40
#define DS_MODALFRAME 0x80
#define DS_NOIDLEMSG 0x100

// x (and y, cx, cy) of CreateWindow: the system's cascade position and size.
#define CW_USEDEFAULT ((int16_t)0x8000)

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// For a child window hMenu is its id. Returns 0 on failure (unknown class,
// bad parent, WM_NCCREATE or WM_CREATE refusing).
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int16_t X, int16_t Y,
                  int16_t nWidth, int16_t nHeight, HWND hWndParent, HMENU hMenu,
                  HINSTANCE hInstance, void* lpParam);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                    int16_t X, int16_t Y, int16_t nWidth, int16_t nHeight, HWND hWndParent,
                    HMENU hMenu, HINSTANCE hInstance, void* lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
HWND GetParent(HWND hWnd);
HWND GetDesktopWindow(void);
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
HWND GetWindow(HWND hWnd, WORD wCmd);

#define GWL_WNDPROC (-4)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// Nonnegative indexes address the window's extra bytes. The long forms are
// native width (as LPARAM is) so GWL_WNDPROC carries a procedure pointer.
WORD GetWindowWord(HWND hWnd, int16_t nIndex);
WORD SetWindowWord(HWND hWnd, int16_t nIndex, WORD wNewWord);
intptr_t GetWindowLong(HWND hWnd, int16_t nIndex);
intptr_t SetWindowLong(HWND hWnd, int16_t nIndex, intptr_t dwNewLong);
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam);
int16_t GetDlgCtrlID(HWND hWnd);

void SetWindowText(HWND hWnd, LPCSTR lpString);
int16_t GetWindowText(HWND hWnd, LPSTR lpString, int16_t nMaxCount);  // length copied
int16_t GetWindowTextLength(HWND hWnd);

BOOL EnableWindow(HWND hWnd, BOOL bEnable);  // returns whether it was disabled before
BOOL IsWindowEnabled(HWND hWnd);
HWND SetFocus(HWND hWnd);  // returns the window that had the focus
HWND GetFocus(void);
HWND SetActiveWindow(HWND hWnd);  // returns the previously active window
HWND GetActiveWindow(void);
HWND SetCapture(HWND hWnd);
void ReleaseCapture(void);
HWND GetCapture(void);

// --- Messages --------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
#define WM_USER 0x0400

// --- Message parameters ------------------------------------------------------------
// WM_SYSCOMMAND wParam (the low four bits are the system's own).
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_ICON SC_MINIMIZE
#define SC_ZOOM SC_MAXIMIZE

// WM_NCHITTEST results (the wParam of the non-client mouse messages).
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTREDUCE 8
#define HTMINBUTTON HTREDUCE
#define HTZOOM 9
#define HTMAXBUTTON HTZOOM
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTSIZEFIRST HTLEFT
#define HTSIZELAST HTBOTTOMRIGHT

// WM_ENTERIDLE wParam: which modal loop is idle.
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_MOVE 3
#define MSGF_SIZE 4

// WM_ACTIVATE wParam.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_MOUSEACTIVATE results.
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3

// WM_SIZE wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Mouse message wParam: buttons and keys held down.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// WM_CTLCOLOR lParam high word: the kind of control asking.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// WM_GETMINMAXINFO lParam points to this.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
typedef MINMAXINFO* LPMINMAXINFO;

// Mouse positions in lParam: x in the low word, y in the high word.
#define MAKEPOINT(l) (POINT{(int16_t)LOWORD(l), (int16_t)HIWORD(l)})

// --- The queue ----------------------------------------------------------------------
struct MSG {
    HWND hwnd;
    WORD message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// 0 when the message is WM_QUIT. Waits for input when nothing is queued.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL PostMessage(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam);  // 0 for a bad window
LRESULT SendMessage(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int16_t nExitCode);
BOOL TranslateMessage(const MSG* lpMsg);  // nonzero when a WM_CHAR was posted
LRESULT DispatchMessage(const MSG* lpMsg);
void WaitMessage(void);
DWORD GetMessagePos(void);  // screen position of the last message: x low, y high
LONG GetMessageTime(void);
LRESULT DefWindowProc(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam);

// --- Painting and device contexts ------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // nonzero when the window procedure must erase the background itself
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
void EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
void InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);  // lpRect 0: the whole client area
void ValidateRect(HWND hWnd, const RECT* lpRect);
void InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
void ValidateRgn(HWND hWnd, HRGN hRgn);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
void UpdateWindow(HWND hWnd);
HDC GetDC(HWND hWnd);  // hWnd 0: the whole screen
HDC GetWindowDC(HWND hWnd);
int16_t ReleaseDC(HWND hWnd, HDC hDC);  // 1 when released

// --- Placement -------------------------------------------------------------------------
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100

#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)

BOOL ShowWindow(HWND hWnd, int16_t nCmdShow);  // returns whether it was visible before
BOOL IsWindowVisible(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int16_t X, int16_t Y, int16_t cx, int16_t cy, UINT wFlags);
void MoveWindow(HWND hWnd, int16_t X, int16_t Y, int16_t nWidth, int16_t nHeight, BOOL bRepaint);
void BringWindowToTop(HWND hWnd);
void GetWindowRect(HWND hWnd, LPRECT lpRect);  // screen coordinates, in the current show state
void GetClientRect(HWND hWnd, LPRECT lpRect);  // (0, 0, width, height)
void ClientToScreen(HWND hWnd, LPPOINT lpPoint);
void ScreenToClient(HWND hWnd, LPPOINT lpPoint);
void AdjustWindowRect(LPRECT lpRect, LONG dwStyle, BOOL bMenu);
HWND WindowFromPoint(POINT Point);
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);

// --- Menus and accelerators ----------------------------------------------------------------
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_MOUSESELECT 0x8000

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU CreateMenu(void);
HMENU CreatePopupMenu(void);
BOOL DestroyMenu(HMENU hMenu);  // also destroys its popups
// For MF_POPUP, wIDNewItem is the popup's handle, which the menu then owns.
BOOL AppendMenu(HMENU hMenu, UINT wFlags, UINT wIDNewItem, LPCSTR lpNewItem);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);  // the old menu is not destroyed
void DrawMenuBar(HWND hWnd);
HMENU GetSubMenu(HMENU hMenu, int16_t nPos);
int16_t GetMenuItemCount(HMENU hMenu);  // -1 for a bad handle
UINT GetMenuItemID(HMENU hMenu, int16_t nPos);  // 0xFFFF for a popup or a bad position
int16_t GetMenuString(HMENU hMenu, UINT wIDItem, LPSTR lpString, int16_t nMaxCount, UINT wFlag);
UINT GetMenuState(HMENU hMenu, UINT wId, UINT wFlags);  // 0xFFFF when there is no such item
BOOL EnableMenuItem(HMENU hMenu, UINT wIDEnableItem, UINT wEnable);  // previous state, -1 if none
BOOL CheckMenuItem(HMENU hMenu, UINT wIDCheckItem, UINT wCheck);
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
// Turns a WM_KEYDOWN or WM_SYSKEYDOWN matching the table into WM_COMMAND
// (wParam the command, lParam high word 0, or 1 for an accelerator key) sent
// to hWnd; nonzero when it did.
int16_t TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

// --- Keys --------------------------------------------------------------------------------
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// '0'..'9' and 'A'..'Z' are their ASCII codes.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// High bit set while the key is down; low bit toggled at each press.
int16_t GetKeyState(int16_t nVirtKey);
int16_t GetAsyncKeyState(int16_t vKey);

// --- Cursors and icons -----------------------------------------------------------------------
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// hInstance 0 with an IDC_/IDI_ id gives the system's own; otherwise the
// program's resource of that name. The same handle is returned each time.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR SetCursor(HCURSOR hCursor);  // returns the previous cursor; 0 hides it
HCURSOR GetCursor(void);
void GetCursorPos(LPPOINT lpPoint);
void SetCursorPos(int16_t X, int16_t Y);
BOOL DrawIcon(HDC hDC, int16_t X, int16_t Y, HICON hIcon);

// --- System colours ------------------------------------------------------------------------
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_ENDCOLORS COLOR_BTNTEXT

COLORREF GetSysColor(int16_t nIndex);  // 0 for an unknown index
// Changes system colours, then sends WM_SYSCOLORCHANGE to every top-level
// window and repaints them all.
void SetSysColors(int16_t nChanges, const int16_t* lpSysColor, const COLORREF* lpColorValues);

// --- Message boxes -------------------------------------------------------------------------
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Modal: the owner is disabled until the box is closed. Returns the id of
// the button chosen (Escape gives IDCANCEL, or IDOK for a box with OK only).
int16_t MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType);

// --- Rectangles --------------------------------------------------------------------------------
void SetRect(LPRECT lpRect, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2);
void SetRectEmpty(LPRECT lpRect);
void CopyRect(LPRECT lpDestRect, const RECT* lpSourceRect);
BOOL IsRectEmpty(const RECT* lpRect);  // right <= left or bottom <= top
BOOL EqualRect(const RECT* lpRect1, const RECT* lpRect2);
void OffsetRect(LPRECT lpRect, int16_t X, int16_t Y);
void InflateRect(LPRECT lpRect, int16_t X, int16_t Y);
BOOL PtInRect(const RECT* lpRect, POINT Point);  // left and top inside, right and bottom outside
BOOL IntersectRect(LPRECT lpDestRect, const RECT* lpSrc1Rect, const RECT* lpSrc2Rect);  // empty: 0
BOOL UnionRect(LPRECT lpDestRect, const RECT* lpSrc1Rect, const RECT* lpSrc2Rect);

// --- WinHelp (the help stand-in) ------------------------------------------------------------------
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_HELPONHELP 0x0004

BOOL WinHelp(HWND hWndMain, LPCSTR lpHelpFile, UINT wCommand, DWORD dwData);
