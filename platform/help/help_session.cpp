// WinHelp's requests: reading the file, keeping the list of windows that
// asked for help, opening and closing the help window.
#include "platform/help/help_session.h"

#include <algorithm>

#include "platform/help/help_window.h"
#include "platform/kernel/cp1252.h"

namespace help {
namespace {

// A request without a window (hwnd 0) is held until a HELP_QUIT without a
// window; a window that is gone needs no more help.
void forget_dead_clients(Session& s) {
    std::erase_if(s.clients, [](HWND hwnd) { return hwnd != 0 && !IsWindow(hwnd); });
}

void tell_cannot_open(HWND client, LPCSTR path) {
    const std::string text = std::string("Die Hilfedatei ") + path + " kann nicht ge\xF6" "ffnet werden.";
    MessageBox(IsWindow(client) ? client : 0, text.c_str(), "Hilfe", MB_OK | MB_ICONEXCLAMATION);
}

// The file the request names, read unless it is the one held already. A
// file that cannot be read leaves what was held as it was.
bool hold_file(Session& s, LPCSTR path) {
    if (s.file && kernel::cp1252_equal_ignoring_case(s.path, path)) return true;
    const std::optional<std::string> bytes = read_help_bytes(path);
    if (!bytes) return false;
    ParseResult parsed = parse_help_file(*bytes);
    if (!parsed.file) return false;
    s.file = std::move(parsed.file);
    s.path = path;
    // The topics of another file: nothing to go back to.
    s.view = View{};
    return true;
}

std::string not_found_notice(DWORD context) {
    return "Das Thema mit der Kontextnummer " + std::to_string(context) +
           " ist in dieser Hilfedatei nicht vorhanden.";
}

}  // namespace

Session& session() {
    static auto* state = new Session();  // lives until exit, like the help program
    return *state;
}

BOOL show_help(HWND client, LPCSTR path, UINT command, DWORD data) {
    if (path == nullptr || path[0] == '\0') return FALSE;
    Session& s = session();
    forget_dead_clients(s);
    if (!hold_file(s, path)) {
        tell_cannot_open(client, path);
        return FALSE;
    }
    const HWND window = open_help_window(client);
    if (window == 0) {
        if (s.clients.empty()) forget_session();  // nobody to hold the file for
        return FALSE;
    }
    if (std::find(s.clients.begin(), s.clients.end(), client) == s.clients.end()) s.clients.push_back(client);
    switch (command) {
        case HELP_CONTEXT:
            if (const std::optional<std::size_t> topic = s.file->find(data)) {
                show_topic(*topic, {}, true);
            } else {
                show_topic(HelpFile::kContents, not_found_notice(data), true);
            }
            break;
        case HELP_INDEX: show_topic(HelpFile::kContents, {}, true); break;
        case HELP_HELPONHELP: show_topic(HelpFile::kHelpOnHelp, {}, true); break;
        default: return FALSE;
    }
    UpdateWindow(window);
    return TRUE;
}

BOOL quit_help(HWND client) {
    Session& s = session();
    std::erase(s.clients, client);
    forget_dead_clients(s);
    if (!s.clients.empty()) return TRUE;
    if (s.window != 0 && IsWindow(s.window)) DestroyWindow(s.window);
    forget_session();
    return TRUE;
}

void forget_session() {
    Session& s = session();
    s.path.clear();
    s.file.reset();
    s.clients.clear();
    s.window = 0;
    s.view = View{};
}

}  // namespace help
