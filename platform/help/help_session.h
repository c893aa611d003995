// WinHelp's state, as the one help program of the system holds it: the help
// file it has open, the windows that asked for help and have not quit, the
// one help window and what that window shows.
//
// The file is read at the first request (and again when a request names
// another file) and let go when the last window that asked for help sends
// HELP_QUIT, or when the user closes the help window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"

namespace help {

// What the help window shows, and the mouse's hold on it.
struct View {
    bool showing = false;               // a topic has been shown since the window opened
    std::size_t topic = HelpFile::kContents;
    std::string notice;                 // Windows-1252: a line above the topic's body, or empty
    std::vector<std::size_t> history;   // the topics "Zurück" goes back to, the last at the end
    int scroll = 0;                     // pixels of the document above the text area
    int focus_link = -1;                // the link Tab chose, or -1

    int pressed_button = -1;            // a button held down with the mouse, or -1
    bool pressed_inside = false;        // ... and the mouse is still over it
    bool dragging_thumb = false;
    int drag_offset = 0;                // from the thumb's top to the mouse

    TopicLayout layout;                 // for layout_width; -1: to be made
    int layout_width = -1;
};

struct Session {
    std::string path;                   // the file as the program named it (Windows-1252)
    std::optional<HelpFile> file;
    std::vector<HWND> clients;
    HWND window = 0;
    View view;
};

Session& session();

// The requests of WinHelp. show_help takes HELP_CONTEXT, HELP_INDEX and
// HELP_HELPONHELP: TRUE when the topic is shown, FALSE when the file cannot
// be read (the user is told in a message box) or the window not made.
BOOL show_help(HWND client, LPCSTR path, UINT command, DWORD data);
// HELP_QUIT: the client needs no more help; after the last, the window
// closes and the file is let go. Always TRUE.
BOOL quit_help(HWND client);

// The window is gone (closed by the user or by quit_help): nothing is held.
void forget_session();

}  // namespace help
