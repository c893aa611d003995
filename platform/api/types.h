// The Win16 data types and structures the program is written against.
//
// Widths follow Windows 3.0: WORD/UINT/WPARAM are 16 bits, handles are 16-bit
// indices into the platform's handle table, coordinates are signed 16 bits.
// LPARAM and the far pointers are native width so that a message can carry a
// pointer (WM_GETMINMAXINFO, WM_CREATE) on x86-64.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint16_t UINT;
typedef int16_t BOOL;
typedef char CHAR;
typedef int16_t SHORT;

typedef WORD WPARAM;
typedef intptr_t LPARAM;
typedef LONG LRESULT;
typedef DWORD COLORREF;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef BYTE* LPBYTE;

// Handles: one 16-bit name space shared by every kind of object, so a handle
// of one kind is never a valid handle of another (the tables check the kind).
typedef WORD HANDLE;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HWND;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HFONT;
typedef HANDLE HPALETTE;
typedef HANDLE HRGN;
typedef HANDLE HBITMAP;
typedef HANDLE HMENU;
typedef HANDLE HACCEL;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HLOCAL;
typedef HANDLE HGLOBAL;
typedef HANDLE HRSRC;
typedef int16_t HFILE;  // DOS file handle: 0 or more, HFILE_ERROR on failure

#define HFILE_ERROR ((HFILE)-1)

#ifndef NULL
#define NULL 0
#endif
#define TRUE 1
#define FALSE 0

#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
typedef RECT* LPRECT;

struct POINT {
    int16_t x;
    int16_t y;
};
typedef POINT* LPPOINT;

typedef LRESULT (*WNDPROC)(HWND, WORD, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, WORD, WPARAM, LPARAM);
// A generic procedure pointer, as MakeProcInstance takes and gives it; the
// callee casts it back to the procedure's own type before calling it.
typedef void (*FARPROC)();
