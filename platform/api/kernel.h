// KERNEL: memory blocks, files, profile strings, the module, resources,
// string routines and procedure instances.
#pragma once

#include "platform/api/types.h"

// --- The entry point the program provides -----------------------------------
int16_t WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int16_t nCmdShow);

// --- Local and global memory -------------------------------------------------
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

HLOCAL LocalAlloc(UINT wFlags, UINT wBytes);
void* LocalLock(HLOCAL hMem);          // 0 for a bad handle
BOOL LocalUnlock(HLOCAL hMem);         // nonzero while still locked
HLOCAL LocalFree(HLOCAL hMem);         // 0 on success, the handle on failure (also while locked)
UINT LocalSize(HLOCAL hMem);           // 0 for a bad handle
HGLOBAL GlobalAlloc(UINT wFlags, DWORD dwBytes);
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
// Keeps the contents; GMEM_ZEROINIT zeroes a grown part. A locked block can
// only shrink. 0 on failure, with the block kept as it was.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD dwBytes, UINT wFlags);
HGLOBAL GlobalFree(HGLOBAL hMem);      // as LocalFree
DWORD GlobalSize(HGLOBAL hMem);

// --- Files (DOS handles over the drive map: the program's folder is C:) --------
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002

HFILE _lopen(LPCSTR lpPathName, int16_t iReadWrite);
HFILE _lcreat(LPCSTR lpPathName, int16_t iAttribute);  // creates or empties
UINT _lread(HFILE hFile, void* lpBuffer, UINT wBytes);  // 0xFFFF on error
// The count written (short when the disk is full), 0xFFFF on error.
UINT _lwrite(HFILE hFile, const void* lpBuffer, UINT wBytes);
LONG _llseek(HFILE hFile, LONG lOffset, int16_t iOrigin);  // -1 on error
HFILE _lclose(HFILE hFile);  // 0, or HFILE_ERROR when the file was not written whole
// The DOS rename and delete calls (INT 21h functions 56h and 41h), which
// KERNEL has no wrapper for: 0 on success, HFILE_ERROR on failure.
HFILE _lrename(LPCSTR lpOldPath, LPCSTR lpNewPath);
HFILE _ldelete(LPCSTR lpPathName);
// The DOS attribute call (INT 21h function 43h): what a name is, with a
// link followed, or HFILE_ERROR when nothing of that name can be found.
#define FA_RDONLY 0x01  // a file this task may not write
#define FA_DIREC 0x10   // a folder
#define FA_DEVICE 0x40  // a device, pipe or socket: no file
int16_t _lgetattr(LPCSTR lpPathName);
// The name a path reaches once the links of its last component are
// followed, as DOS's TRUENAME sees through a substituted drive: the path as
// given when it names no link, else an absolute Linux path. 0 on success,
// HFILE_ERROR when the name does not fit cbBuffer or the links loop.
HFILE _lfollow(LPCSTR lpPathName, LPSTR lpBuffer, int16_t cbBuffer);

// --- Module and procedure instances -------------------------------------------
int16_t GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int16_t nSize);
FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);

// --- Profile strings (WIN.INI in the Windows directory, and private files) ----
int16_t GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                         LPSTR lpReturnedString, int16_t nSize);
int16_t GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                LPSTR lpReturnedString, int16_t nSize, LPCSTR lpFileName);

// --- Resources ----------------------------------------------------------------
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)

HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType);
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
void* LockResource(HGLOBAL hResData);
BOOL FreeResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);
int16_t LoadString(HINSTANCE hInstance, UINT wID, LPSTR lpBuffer, int16_t nBufferMax);

// --- Strings (Windows-1252 bytes) ----------------------------------------------
int16_t lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
int16_t lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);
LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2);
LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int16_t iMaxLength);
LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2);
int16_t lstrlen(LPCSTR lpString);
// The Windows 3.0 formatter: %d %i %u %x %X %c %s (and %ld %lu %lx %lX) with
// width, precision, '-', '0' and '#', and %%; no floating point. An unknown
// field is copied as it stands. It takes the output buffer's size and never
// writes past it (the result is cut and still zero-terminated). Returns the
// length. Arguments follow the C promotions: %d %u %x %c take int (of which
// the low 16 bits count, as on Win16), %ld %lu %lx take LONG or DWORD, %s a
// char pointer.
int16_t wsprintf(LPSTR lpOutput, UINT cbOutput, LPCSTR lpFormat, ...);
int16_t wvsprintf(LPSTR lpOutput, UINT cbOutput, LPCSTR lpFormat, va_list arglist);
