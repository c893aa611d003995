// Fuzz target: the initialisation file writer, and reading back what it
// wrote. The input is a flag byte, four 16-bit numbers of a rectangle and
// then lines of "section<TAB>key<TAB>value". Every entry is written with
// WriteIniEntry (then the rectangle with WriteIniRect when the flag asks),
// the file is closed, and every entry that a profile file can carry is read
// back with GetPrivateProfileString into a buffer of exactly its length
// plus the zero: it must give what was written, or, for a key written
// twice, what was written first (the first entry wins).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_platform.h"
#include "fuzz/input_reader.h"
#include "platform/kernel/cp1252.h"
#include "platform/kernel/ini_reader.h"
#include "util/util.h"

namespace {

constexpr const char* kTarget = "settings_write";
constexpr const char* kFile = "C:\\FUZZ.INI";
constexpr const char* kSection = "Ixo Benchmarks for Windows";
constexpr std::size_t kLongestSection = 39;  // what the writer remembers

struct Entry {
    std::string section, key, value;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// No line ends, end marks or zeros inside, no blanks around (the reader
// drops them).
bool plain_text(std::string_view s) {
    if (s.find_first_of(std::string_view("\r\n\x1A\0", 4)) != std::string_view::npos) return false;
    return s.empty() || (!is_blank(s.front()) && !is_blank(s.back()));
}

// Whether the profile reader gives the entry back as it was written.
bool readable_back(const Entry& e) {
    if (!plain_text(e.section) || !plain_text(e.key) || !plain_text(e.value)) return false;
    if (e.section.find(']') != std::string::npos || e.section.size() + 2 > kernel::kIniLineLimit) return false;
    if (e.key.empty() || e.key.find('=') != std::string::npos || e.key[0] == ';' || e.key[0] == '[') return false;
    const std::string& v = e.value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return false;
    return e.key.size() + 1 + v.size() <= kernel::kIniLineLimit;
}

std::vector<Entry> read_entries(std::string_view text) {
    std::vector<Entry> entries;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        Entry e;
        std::string* fields[] = {&e.section, &e.key, &e.value};
        for (std::string* field : fields) {
            const std::size_t tab = std::min(line.find('\t'), line.size());
            // The writer takes C strings: a zero ends the field.
            const std::string_view part = line.substr(0, tab);
            *field = std::string(part.substr(0, std::min(part.find('\0'), part.size())));
            line.remove_prefix(std::min(tab + 1, line.size()));
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// The entry the reader finds for e's section and key: the first one
// written with the same names, without regard to case.
const Entry& first_of(const std::vector<Entry>& written, const Entry& e) {
    for (const Entry& w : written) {
        if (kernel::cp1252_equal_ignoring_case(w.section, e.section) &&
            kernel::cp1252_equal_ignoring_case(w.key, e.key)) {
            return w;
        }
    }
    return e;
}

void check_read_back(const Entry& e, const std::string& expected) {
    for (const std::size_t size : {expected.size() + 1, expected.size()}) {
        if (size == 0 || size > 0x7FFF) continue;
        std::unique_ptr<char[]> buffer(new char[size]);
        const int16_t n = GetPrivateProfileString(e.section.c_str(), e.key.c_str(), "", buffer.get(),
                                                  static_cast<int16_t>(size), kFile);
        const std::size_t want = std::min(expected.size(), size - 1);
        if (n < 0 || static_cast<std::size_t>(n) != want || buffer[n] != '\0' ||
            expected.compare(0, want, buffer.get(), want) != 0) {
            fuzz::fail(kTarget, "[" + e.section + "] " + e.key + " was written as '" + expected +
                                    "' but read back as '" + std::string(buffer.get(), n < 0 ? 0 : n) + "'");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensure_platform();
    const fuzz::AliveCheck alive(kTarget);
    fuzz::InputReader in(data, size);
    const uint8_t flags = in.byte();
    RECT rc;
    rc.left = in.int16();
    rc.top = in.int16();
    rc.right = in.int16();
    rc.bottom = in.int16();
    const std::size_t header = std::min<std::size_t>(size, 9);
    const std::vector<Entry> entries =
        read_entries(std::string_view(reinterpret_cast<const char*>(data) + header, size - header));

    if (!CreateIniFile(kFile)) fuzz::fail(kTarget, "CreateIniFile failed");
    // A line end or a '[' in a name can start a section of its own in the
    // file, and a section name longer than the writer remembers breaks its
    // promise of one header per run of a section: the read-back is checked
    // only when every entry is one a profile file carries as it is (the
    // program's one entry always is).
    bool checkable = true;
    for (const Entry& e : entries) {
        if (!WriteIniEntry(e.section.c_str(), e.key.c_str(), e.value.c_str())) {
            fuzz::fail(kTarget, "WriteIniEntry failed");
        }
        checkable = checkable && readable_back(e) && e.section.size() <= kLongestSection;
    }
    const bool with_rect = flags & 1;
    if (with_rect && !WriteIniRect(kSection, "Size", &rc)) fuzz::fail(kTarget, "WriteIniRect failed");
    if (!CloseIniFile()) fuzz::fail(kTarget, "CloseIniFile failed");

    if (!checkable) return 0;
    for (const Entry& e : entries) check_read_back(e, first_of(entries, e).value);
    const Entry size_entry{kSection, "Size", ""};
    if (with_rect && &first_of(entries, size_entry) == &size_entry) {
        RECT back = {0, 0, 0, 0};
        if (!ReadProfileRect(kSection, "Size", &back, kFile) || back.left != rc.left || back.top != rc.top ||
            back.right != rc.right || back.bottom != rc.bottom) {
            fuzz::fail(kTarget, "the rectangle read back differs from the one written");
        }
    }
    return 0;
}
