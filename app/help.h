/* Context help: the help mode entered with Shift+F1 or F1 in an open menu,
   and the maps from commands and frame parts to help contexts. */
#pragma once

#include "platform/win16.h"

#define IDS_NOHELP 109

extern BOOL HelpMode;

DWORD CommandHelpContext(WORD wCommand);
DWORD HitTestHelpContext(int16_t nHitTest);
/* Takes the command when help mode is on: TRUE when it was consumed. */
BOOL HelpModeCommandFilter(HWND hWnd, WORD wCommand);
/* Help for the part of the frame a click in help mode hit. */
void HelpOnHitTest(HWND hWnd, int16_t nHitTest);
void EnterHelpMode(void);
void ShowHelpContext(HWND hWnd, DWORD dwContext);
