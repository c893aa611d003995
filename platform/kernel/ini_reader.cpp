// The profile file reader: a line splitter over a stream of bytes and the
// line parser. The rules are listed in ini_reader.h.
#include "platform/kernel/ini_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/cp1252.h"

namespace kernel {
namespace {

constexpr char kEndOfFileMark = 0x1A;

// Only space and tab count. Line ends never get this far, because feed cuts lines at them.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Expects text that is already trimmed, so blanks inside the quotes survive: the value `" a "`
// becomes ` a `. The size check keeps a lone quote mark as it is, since one character would
// otherwise match itself as both ends.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

IniScanner::IniScanner(IniVisitor visitor) : m_visitor(std::move(visitor)) { m_line.reserve(kIniLineLimit); }

bool IniScanner::feed(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count && !m_over; ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            // CRLF needs no special case: the CR ends the line and the LF ends an empty one, which
            // parse_line skips.
            m_over = !end_line();
        } else if (c == kEndOfFileMark) {
            // Text before the mark still counts, so a last line `a=1` followed by Ctrl-Z yields
            // its entry. The result is ignored because the scan ends here either way.
            end_line();
            m_over = true;
        } else if (m_dropping_tail) {
            continue;
        } else if (c == '\0' || m_line.size() == kIniLineLimit) {
            m_dropping_tail = true;
        } else {
            m_line += c;
        }
    }
    return !m_over;
}

void IniScanner::finish() {
    if (!m_over) end_line();
    m_over = true;
}

bool IniScanner::end_line() {
    // The entry's views point into m_line and m_section, so the visitor must copy what it keeps:
    // m_line is cleared right after.
    const bool go_on = parse_line(m_line);
    m_line.clear();
    m_dropping_tail = false;
    return go_on;
}

bool IniScanner::parse_line(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() == ';') return true;
    if (line.front() == '[') {
        line.remove_prefix(1);
        // Without a `]`, find gives npos and substr takes the rest of the line. The assignment
        // copies the name, which must outlive the line.
        m_section = trim(line.substr(0, line.find(']')));
        return true;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return true;
    const std::string_view key = trim(line.substr(0, equals));
    if (key.empty()) return true;
    return m_visitor(IniEntry{m_section, key, unquote(trim(line.substr(equals + 1)))});
}

bool scan_ini_file(const std::string& path, const IniVisitor& visitor) {
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the fstat check below
    // then refuses everything but regular files.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    IniScanner scanner(visitor);
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !scanner.feed(chunk, static_cast<std::size_t>(n))) break;
    }
    // Has no effect if feed has already ended the scan, so a visitor that stopped is not called
    // again.
    scanner.finish();
    close(fd);
    return true;
}

std::optional<std::string> ini_find_value(const std::string& path, std::string_view section,
                                          std::string_view key) {
    std::optional<std::string> found;
    scan_ini_file(path, [&](const IniEntry& entry) {
        if (cp1252_equal_ignoring_case(entry.section, section) && cp1252_equal_ignoring_case(entry.key, key)) {
            found = std::string(entry.value);
            return false;
        }
        return true;
    });
    return found;
}

std::vector<std::string> ini_list_keys(const std::string& path, std::string_view section) {
    std::vector<std::string> keys;
    scan_ini_file(path, [&](const IniEntry& entry) {
        if (!cp1252_equal_ignoring_case(entry.section, section)) return true;
        for (const std::string& known : keys) {
            // Leaves the visitor, not just the loop: with `Key` listed, a later `KEY` is skipped
            // and the scan goes on.
            if (cp1252_equal_ignoring_case(known, entry.key)) return true;
        }
        keys.emplace_back(entry.key);
        return true;
    });
    return keys;
}

}  // namespace kernel
