// The profile file reader behind GetProfileString and
// GetPrivateProfileString. It streams the file once, line by line, and hands
// every entry to a visitor; it keeps nothing but the current line.
//
// The rules:
// - A line ends at LF, CR or CRLF; a Ctrl-Z ends the file (the DOS end mark).
// - Blanks and tabs around section names, key names and values are dropped;
//   empty lines and lines starting with ';' are skipped.
// - "[name]" starts a section (text after ']' is ignored; a missing ']'
//   takes the rest of the line). Lines before the first section belong to
//   the section "".
// - "key=value" is an entry; a line without '=' or with an empty key is
//   none. A value in matching quotes ('...' or "...") loses them.
// - Only the first kIniLineLimit bytes of a line count: the tail of a longer
//   line is dropped (it never becomes an entry of its own). A NUL byte ends
//   the line's text the same way, as a C string would.
// - Other bytes are taken as they are (Windows-1252); junk never stops the
//   reader.
// Names are compared without regard to case by the callers; sections of the
// same name count as one, so the first entry of a key in any of them wins.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

constexpr std::size_t kIniLineLimit = 1024;

struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Return false to stop the scan.
using IniVisitor = std::function<bool(const IniEntry&)>;

// Cuts bytes into lines and lines into entries.
class IniScanner {
public:
    explicit IniScanner(IniVisitor visitor);
    // Takes the next bytes of the file; false once the scan is over (the
    // visitor stopped it, or the end mark was seen).
    bool feed(const char* bytes, std::size_t count);
    // The end of the file: the last line may lack its line end.
    void finish();

private:
    bool end_line();
    bool parse_line(std::string_view line);

    IniVisitor m_visitor;
    std::string m_line;
    std::string m_section;
    bool m_dropping_tail = false;
    bool m_over = false;
};

// Scans a file (a Linux path). False when it cannot be opened or is not a
// regular file; a read error later counts as the end of the file.
bool scan_ini_file(const std::string& path, const IniVisitor& visitor);

// The value of the first entry of a key in a section, or nullopt.
std::optional<std::string> ini_find_value(const std::string& path, std::string_view section,
                                          std::string_view key);

// The keys of a section in file order, each once (its first spelling).
std::vector<std::string> ini_list_keys(const std::string& path, std::string_view section);

}  // namespace kernel
