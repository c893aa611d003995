// The help window: a top-level window of the class "VistrumHelp" that shows
// one topic of the session's file at a time.
//
// Its client area is a button bar ("Inhalt", "Zurück") over the text area,
// white, with the topic's title in the System font (bold) above a rule and
// the body word-wrapped below, links in green and underlined; a scroll bar
// stands at the right when the topic is taller than the text area.
//
// Keys (while it is the active window): Escape closes it; Up, Down, PageUp,
// PageDown, Home and End scroll; Tab and Shift+Tab choose a link and Return
// follows it; I (or Alt+I) shows the contents and Z (or Alt+Z) or Backspace
// goes back. A click on a link follows it. Alt+F4 and the system menu close
// it like any window.
#pragma once

#include <cstddef>
#include <string>

#include "platform/api/user.h"

namespace help {

inline constexpr const char* kHelpClass = "VistrumHelp";

// The help window, made beside the client's program window or the one
// already there (restored when minimised), brought to the front as the
// active window. 0 when it cannot be made.
HWND open_help_window(HWND client);

// Shows a topic of the session's file from its top. The topic shown before
// goes onto the history when `remember` is set and it is another topic.
void show_topic(std::size_t index, std::string notice, bool remember);

// --- Shared by the window's files -------------------------------------------------
enum : int { kButtonContents = 0, kButtonBack = 1, kButtonCount = 2 };
inline constexpr int kScrollBarWidth = 17;

// The parts of the client area, for the current size and topic.
struct Frame {
    RECT bar;                     // the button bar
    RECT buttons[kButtonCount];
    RECT text;                    // where the document shows
    RECT scroll_bar;              // empty when the document fits
    int line_height = 16;
};

// Lays the current topic out for the window's width (when not done yet) and
// gives the frame; keeps the scroll position inside the document.
Frame prepare_frame(HWND hwnd);
int max_scroll(const Frame& frame);
bool button_enabled(int button);
const char* button_text(int button);  // with the '&' before its mnemonic

// The thumb of the scroll bar (empty without a scroll bar).
RECT thumb_rect(const Frame& frame);

void paint_help_window(HWND hwnd, HDC hdc, const Frame& frame);

// Moving about (help_window.cpp).
void go_back();
void go_contents();
void follow_link(int link);
void scroll_to(HWND hwnd, int pixels);

// Keyboard and mouse (help_input.cpp). The key handlers answer whether the
// key was one of the window's.
bool on_key_down(HWND hwnd, WPARAM key);
bool on_char(HWND hwnd, WPARAM character);
void on_button_down(HWND hwnd, POINT point);
void on_mouse_move(HWND hwnd, POINT point);
void on_button_up(HWND hwnd, POINT point);
void cancel_mouse(HWND hwnd);

}  // namespace help
