// The journal: what a user would see, written as JSON Lines (one object a
// line, with an "event" field) to the file given by --journal. End-to-end
// tests read it, so event and field names are a contract (README lists them).
//
// Platform code reports an event by building it field by field:
//
//   host::JournalEvent("window-create").field("hwnd", hwnd)
//       .text("class", class_name).rect("rect", rect).emit();
//
// Texts given with text() are the program's Windows-1252 bytes and are written
// as UTF-8. When no journal is open, building and emitting cost next to
// nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/api/types.h"

namespace host {

// Opens the journal file (truncated). False when it cannot be created.
bool journal_open(const char* path);
void journal_close();
bool journal_enabled();
// True once a write (or the close) failed: that is said at once on stderr,
// in one line, and the journal is closed. The session then ends the
// program with exit code 1 at its next wait.
bool journal_failed();

class JournalEvent {
public:
    explicit JournalEvent(std::string_view event);
    JournalEvent& field(std::string_view name, long long value);
    JournalEvent& text(std::string_view name, const char* windows_1252);  // nullptr writes null
    JournalEvent& utf8(std::string_view name, std::string_view value);
    JournalEvent& rect(std::string_view name, const RECT& rect);  // [l,t,r,b]
    // A raw JSON value built by the caller (a list or an object).
    JournalEvent& raw(std::string_view name, std::string_view json);
    void emit();

private:
    void key(std::string_view name);
    bool m_on;
    std::string m_line;
};

// JSON string literal (with quotes) of UTF-8 text, and Windows-1252 to UTF-8
// (the kernel's conversion, named here for the journal's users).
std::string json_quote(std::string_view utf8);
std::string windows_1252_to_utf8(std::string_view bytes);

}  // namespace host
