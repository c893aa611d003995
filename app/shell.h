/* The application shell: entry, start-up, the main window and the command
   dispatcher. */
#pragma once

#include "platform/win16.h"

#define IDS_APPSECTION 100
#define IDS_MESSAGECAPTION 101
#define IDS_MAINTITLE 102
#define IDS_SHORTTITLE 103

BOOL RegisterMainClass(HINSTANCE hInstance);
BOOL InitApplication(HINSTANCE hInstance, int16_t nCmdShow);
void SaveWindowPlacement(void);
LRESULT MAINWNDPROC(HWND hWnd, WORD wMsg, WPARAM wParam, LPARAM lParam);

/* The command dispatcher: 1 when the command was handled. */
BOOL DoCommand(HWND hWnd, WORD wCommand);
void SetRunTitle(WORD wStringId);
void SetPresetSize(HWND hWnd, int16_t nWidth, int16_t nHeight);

/* Binds a dialog procedure, runs the modal dialog, frees the binding. */
void RunModalDialog(HWND hOwner, LPCSTR lpszTemplate, DLGPROC lpfnDlgProc);

BOOL ABOUTDLGPROC(HWND hDlg, WORD wMsg, WPARAM wParam, LPARAM lParam);
