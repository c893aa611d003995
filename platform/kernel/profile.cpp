// GetProfileString and GetPrivateProfileString over the profile reader
// (ini_reader.h has the file rules).
//
// - WIN.INI is the file of that name in the Windows directory (config.h).
// - A private file name goes through the drive map; a bare name without a
//   folder or drive lies in the Windows directory, as in Windows.
// - A missing file, section or key gives the default (a null default counts
//   as ""). The result is cut to nSize - 1 bytes and zero-terminated; the
//   length copied is returned.
// - A null key lists the section's keys, each zero-terminated, with one more
//   zero after the last; when they do not fit, the list is cut, still ends
//   in two zeros, and nSize - 2 is returned. A section without keys gives
//   the default. A null section gives the default as well (Windows 3.0 has
//   no list of sections).
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/kernel.h"
#include "platform/kernel/config.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/ini_reader.h"

namespace kernel {
namespace {

std::optional<std::string> in_windows_dir(std::string_view name) {
    const std::string directory = windows_dir();
    if (directory.empty()) return std::nullopt;
    return join_path(directory, find_in_directory(directory, name));
}

std::optional<std::string> locate_private_profile(LPCSTR name) {
    if (name == nullptr || name[0] == '\0') return std::nullopt;
    if (std::strpbrk(name, "\\/:") == nullptr) return in_windows_dir(name);
    std::optional<MappedPath> mapped = map_dos_path(name);
    if (!mapped) return std::nullopt;
    return mapped->path;
}

int16_t copy_string(std::string_view text, LPSTR out, int16_t size) {
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return static_cast<int16_t>(length);
}

int16_t copy_key_list(const std::vector<std::string>& keys, LPSTR out, int16_t size) {
    const std::size_t room = static_cast<std::size_t>(size) - 1;  // the list's last zero is kept free
    std::size_t at = 0;
    for (const std::string& key : keys) {
        if (at + key.size() + 1 > room) {
            // Cut: as much of this key as leaves room for its zero and the list's.
            const std::size_t part = room > at + 1 ? room - at - 1 : 0;
            std::memcpy(out + at, key.data(), part);
            at += part;
            out[at] = '\0';
            if (at + 1 < static_cast<std::size_t>(size)) out[at + 1] = '\0';
            return static_cast<int16_t>(size >= 2 ? size - 2 : 0);
        }
        std::memcpy(out + at, key.data(), key.size());
        at += key.size();
        out[at++] = '\0';
    }
    out[at] = '\0';
    return static_cast<int16_t>(at);
}

int16_t read_profile(const std::optional<std::string>& path, LPCSTR section, LPCSTR key, LPCSTR fallback,
                     LPSTR out, int16_t size) {
    if (out == nullptr || size <= 0) return 0;
    const std::string_view default_text = fallback != nullptr ? fallback : "";
    if (!path || section == nullptr) return copy_string(default_text, out, size);
    if (key == nullptr) {
        const std::vector<std::string> keys = ini_list_keys(*path, section);
        return keys.empty() ? copy_string(default_text, out, size) : copy_key_list(keys, out, size);
    }
    const std::optional<std::string> value = ini_find_value(*path, section, key);
    return copy_string(value ? std::string_view(*value) : default_text, out, size);
}

}  // namespace
}  // namespace kernel

int16_t GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                         int16_t nSize) {
    return kernel::read_profile(kernel::in_windows_dir("WIN.INI"), lpAppName, lpKeyName, lpDefault,
                                lpReturnedString, nSize);
}

int16_t GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                                int16_t nSize, LPCSTR lpFileName) {
    return kernel::read_profile(kernel::locate_private_profile(lpFileName), lpAppName, lpKeyName, lpDefault,
                                lpReturnedString, nSize);
}
