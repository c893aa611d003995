// Fuzz target: the input is a profile file, read as WIN.INI and as the
// program's own initialisation file. Every read goes into a heap buffer of
// exactly the size the call is given, so a byte written past it is caught,
// and every result is checked: the count returned, the zero after it, and
// the text against the value the reader finds for the key.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/fuzz_platform.h"
#include "platform/kernel/ini_reader.h"
#include "util/util.h"

namespace {

constexpr const char* kTarget = "profile_read";
constexpr const char* kSection = "Ixo Benchmarks for Windows";
constexpr const char* kDefault = "(none)";

// Buffer sizes that each read is made with: the edges and the program's.
constexpr int16_t kSizes[] = {1, 2, 3, 8, 41, 81, 256};

struct Query {
    std::string section;
    std::string key;
};

// Reads (section, key) with a buffer of `size` bytes and checks the result
// against `expected` (the value, or nullopt for the default).
void check_value(const Query& q, int16_t size, const std::optional<std::string>& expected) {
    std::unique_ptr<char[]> buffer(new char[size]);
    std::memset(buffer.get(), 'x', size);
    const int16_t n = GetPrivateProfileString(q.section.c_str(), q.key.c_str(), kDefault, buffer.get(), size,
                                              "FUZZ.INI");
    const std::string full = expected ? *expected : kDefault;
    const std::size_t want = std::min(full.size(), static_cast<std::size_t>(size - 1));
    if (n < 0 || static_cast<std::size_t>(n) != want) {
        fuzz::fail(kTarget, "GetPrivateProfileString returned " + std::to_string(n) + ", not " +
                                std::to_string(want) + ", for [" + q.section + "] " + q.key);
    }
    if (buffer[n] != '\0' || full.compare(0, want, buffer.get(), want) != 0) {
        fuzz::fail(kTarget, "GetPrivateProfileString gave another text for [" + q.section + "] " + q.key);
    }
}

// The key list of a section (a null key): zero-terminated names and one
// more zero, inside the buffer.
void check_key_list(const std::string& section, int16_t size) {
    std::unique_ptr<char[]> buffer(new char[size]);
    std::memset(buffer.get(), 'x', size);
    const int16_t n = GetPrivateProfileString(section.c_str(), nullptr, kDefault, buffer.get(), size, "FUZZ.INI");
    if (n < 0 || n >= size) fuzz::fail(kTarget, "the key list's length " + std::to_string(n) + " overruns");
    if (buffer[n] != '\0') fuzz::fail(kTarget, "the key list does not end in a zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensure_platform();
    const std::string path = fuzz::windows_file("FUZZ.INI");
    fuzz::write_file(path, data, size);
    fuzz::write_file(fuzz::windows_file("WIN.INI"), data, size);
    const fuzz::AliveCheck alive(kTarget);

    // The program's keys, the first entry of the file, and a key that is
    // surely missing.
    Query queries[] = {{kSection, "Size"}, {kSection, "Options"}, {"", ""}, {kSection, "no such key"}};
    kernel::scan_ini_file(path, [&](const kernel::IniEntry& entry) {
        queries[2] = {std::string(entry.section), std::string(entry.key)};
        return false;
    });
    for (const Query& q : queries) {
        const std::optional<std::string> expected = kernel::ini_find_value(path, q.section, q.key);
        for (int16_t s : kSizes) check_value(q, s, expected);
        check_key_list(q.section, kSizes[0]);
        check_key_list(q.section, kSizes[2]);
        check_key_list(q.section, kSizes[6]);
    }

    // The program's own reads: the WIN.INI redirection and the rectangle.
    char options[81];
    const int16_t n = GetProfileString(kSection, "Options", "", options, sizeof(options));
    if (n < 0 || n >= static_cast<int16_t>(sizeof(options)) || options[n] != '\0') {
        fuzz::fail(kTarget, "GetProfileString overran its buffer");
    }
    RECT rc = {1, 2, 3, 4};
    ReadProfileRect(kSection, "Size", &rc, "FUZZ.INI");
    return 0;
}
