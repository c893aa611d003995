/* The program's entry: one copy at a time, debug mode from the command line,
   the window classes, start-up, and the message loop. */
#include "app/globals.h"
#include "app/shell.h"
#include "debugwin/stdio.h"

// Brings the program up in a fixed order and then pumps messages until WM_QUIT. DebugMode is set
// first because InitApplication reads it, and both classes are registered before InitApplication
// creates windows. A copy already running, or a failed step, ends the program with 0.
#define MAIN_CLASS "VistrumWndClass"

BOOL RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASS wc;

    wc.style = 0;
    wc.lpfnWndProc = MAINWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "VistrumIcon");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "VistrumMenu";
    wc.lpszClassName = MAIN_CLASS;
    return RegisterClass(&wc);
}

int16_t WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int16_t nCmdShow)
{
    MSG msg;

    if (hPrevInstance)
        return 0;

    DebugMode = (lstrcmpi(lpCmdLine, "/DEBUG") == 0);

    if (!RegisterMainClass(hInstance))
        return 0;
    if (!StdioRegisterClass(hInstance))
        return 0;
    if (!InitApplication(hInstance, nCmdShow))
        return 0;

    while (GetMessage(&msg, 0, 0, 0)) {
        // A translated accelerator has already reached the window as a command, so dispatching its
        // key message too would handle the key twice.
        if (!TranslateAccelerator(MainWindow, AccelTable, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return (int16_t)msg.wParam;
}
