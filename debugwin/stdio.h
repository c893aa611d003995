/* The debug message window opened under /DEBUG: a text window of 25 lines of
   up to 80 characters in the fixed system font. */
#pragma once

#include "platform/win16.h"

#define STDIO_LINES 25
#define STDIO_COLUMNS 80

extern HWND StdioWindow;
extern BOOL StdioQuitOnDestroy;
extern char StdioLines[STDIO_LINES][STDIO_COLUMNS + 1];

BOOL StdioRegisterClass(HINSTANCE hInstance);
HWND StdioCreateWindow(LPCSTR lpszTitle, DWORD dwStyle, int16_t x, int16_t y, int16_t cx,
                       int16_t cy, HWND hParent, BOOL bQuitOnDestroy);
LRESULT STDIOWNDPROC(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam);
