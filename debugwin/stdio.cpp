/* The debug message window: its class, its creation and its procedure. The
   window shows a buffer of 25 lines anchored at the bottom of its client
   area; one logical unit of its display context is one character cell. */
#include "app/globals.h"
#include "debugwin/stdio.h"

#define STDIO_CLASS "StdioWndClass"

// Zero means no window is open: StdioCreateWindow hands back any nonzero value instead of making a
// second window.
HWND StdioWindow;
BOOL StdioQuitOnDestroy;
// The extra byte in each row holds the terminating zero, which PaintStdio needs because it
// measures rows with lstrlen.
char StdioLines[STDIO_LINES][STDIO_COLUMNS + 1];

// Doubles as the sign that the class is registered; StdioCreateWindow refuses to work while it is
// 0.
static HINSTANCE StdioInstance;
// Stays TRUE once set, so a window opened later keeps the text and cell sizes of the first.
static BOOL StdioInitialised;
static int16_t CellWidth;
static int16_t LineHeight;
static COLORREF TextColor;
static COLORREF BackColor;
static HFONT SavedFont;

// Outside debug mode this reports success without registering, and StdioCreateWindow then returns
// 0. In debug mode a second call after a successful one returns FALSE.
BOOL StdioRegisterClass(HINSTANCE hInstance)
{
    WNDCLASS wc;

    if (!DebugMode)
        return TRUE;
    if (!hInstance || StdioInstance)
        return FALSE;

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = STDIOWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "StdioIcon");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = STDIO_CLASS;
    if (!RegisterClass(&wc))
        return FALSE;
    StdioInstance = hInstance;
    return TRUE;
}

HWND StdioCreateWindow(LPCSTR lpszTitle, DWORD dwStyle, int16_t x, int16_t y, int16_t cx,
                       int16_t cy, HWND hParent, BOOL bQuitOnDestroy)
{
    if (!StdioInstance)
        return 0;
    if (StdioWindow)
        return StdioWindow;
    StdioWindow = CreateWindow(STDIO_CLASS, lpszTitle, dwStyle, x, y, cx, cy, hParent, 0,
                               StdioInstance, NULL);
    if (!StdioWindow)
        return 0;
    StdioQuitOnDestroy = bQuitOnDestroy;
    return StdioWindow;
}

static void ReadColors(void)
{
    BackColor = GetSysColor(COLOR_WINDOW);
    TextColor = GetSysColor(COLOR_WINDOWTEXT);
}

static void InitStdio(HWND hWnd)
{
    HDC hdc;
    HFONT hOldFont;
    TEXTMETRIC tm;
    int16_t r, c;

    for (r = 0; r < STDIO_LINES; r++)
        for (c = 0; c <= STDIO_COLUMNS; c++)
            StdioLines[r][c] = 0;

    hdc = GetDC(hWnd);
    hOldFont = (HFONT)SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, hOldFont);
    ReleaseDC(hWnd, hdc);

    CellWidth = tm.tmMaxCharWidth;
    LineHeight = tm.tmHeight + tm.tmExternalLeading;
    ReadColors();
    StdioInitialised = TRUE;
}

// Caps the window at 80 by 25 cells plus its frame. With 8 x 16 cells, a frame of 4 and a caption
// of 20, cx is 2 * (4 + 320) = 648 and cy is 20 + 8 + 400 - 1 = 427.
static void LimitSize(MINMAXINFO* lpInfo)
{
    int16_t cx, cy;

    cx = 2 * (GetSystemMetrics(SM_CXFRAME) + 40 * CellWidth);
    cy = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) +
         STDIO_LINES * LineHeight - 1;
    lpInfo->ptMaxSize.x = cx;
    lpInfo->ptMaxSize.y = cy;
    lpInfo->ptMaxTrackSize.x = cx;
    lpInfo->ptMaxTrackSize.y = cy;
}

static void SetUpCells(HWND hWnd, HDC hdc)
{
    RECT rc;

    GetClientRect(hWnd, &rc);
    // The last row ends at the client area's bottom, and a low window loses its top rows. At 200
    // pixels high with 16-pixel lines the origin is 200 - 400 = -200, so row 13 is the first fully
    // visible one.
    SetViewportOrg(hdc, 0, rc.bottom - STDIO_LINES * LineHeight);
    // The mode must be set before the extents, since the fixed mapping modes ignore extent
    // changes.
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExt(hdc, 1, 1);
    SetViewportExt(hdc, CellWidth, LineHeight);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, BackColor);
    SetTextColor(hdc, TextColor);
    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    SavedFont = (HFONT)SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
}

static void PaintStdio(HWND hWnd)
{
    PAINTSTRUCT ps;
    POINT pt[2];
    int16_t nFirstRow, nEndRow, nFirstCol, r;

    BeginPaint(hWnd, &ps);
    SetUpCells(hWnd, ps.hdc);

    pt[0].x = ps.rcPaint.left;
    pt[0].y = ps.rcPaint.top;
    pt[1].x = ps.rcPaint.right;
    pt[1].y = ps.rcPaint.bottom;
    // From here the points are columns and rows. They can fall outside the buffer, so the rows are
    // clamped before they index StdioLines.
    DPtoLP(ps.hdc, pt, 2);
    nFirstRow = pt[0].y > 0 ? pt[0].y : 0;
    nEndRow = pt[1].y < STDIO_LINES ? pt[1].y : STDIO_LINES;
    nFirstCol = pt[0].x > 0 ? pt[0].x : 0;

    for (r = nFirstRow; r < nEndRow; r++) {
        // Keeps the offset inside the text: a 10-character row is skipped when painting starts at
        // column 12.
        if (nFirstCol < lstrlen(StdioLines[r]))
            TextOut(ps.hdc, nFirstCol, r, StdioLines[r] + nFirstCol,
                    lstrlen(StdioLines[r] + nFirstCol));
    }
    SelectObject(ps.hdc, SavedFont);
    EndPaint(hWnd, &ps);
}

LRESULT STDIOWNDPROC(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam)
{
    switch (wMsg) {
    // Windows sends this message before WM_CREATE when a sizable window is made, and the limits
    // need the cell sizes, so whichever message comes first initialises.
    case WM_GETMINMAXINFO:
        if (!StdioInitialised)
            InitStdio(hWnd);
        LimitSize((MINMAXINFO*)lParam);
        break;

    case WM_CREATE:
        if (!StdioInitialised)
            InitStdio(hWnd);
        break;

    case WM_PAINT:
        PaintStdio(hWnd);
        return 0;

    case WM_SYSCOLORCHANGE:
        ReadColors();
        break;

    // DefWindowProc destroys the window on this message; clearing the handle first lets
    // StdioCreateWindow open a new one.
    case WM_CLOSE:
        StdioWindow = 0;
        break;

    case WM_DESTROY:
        if (StdioQuitOnDestroy)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, wMsg, wParam, lParam);
}
