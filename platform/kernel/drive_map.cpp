// The drive map: DOS paths to Linux paths, one component at a time. The
// rules are listed in drive_map.h.
#include "platform/kernel/drive_map.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/kernel/config.h"
#include "platform/kernel/cp1252.h"

namespace kernel {
namespace {

// Turns a DOS path into a Linux path below the program's folder. The text is checked and split,
// dot components are resolved on the names alone, and then each name is looked up in the folder
// found so far. Lookup ignores case by Windows-1252 rules, and a name that is not found keeps its
// given spelling, so a path for a new file can still be formed.
bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_forbidden_in_name(unsigned char c) {
    return c < 0x20 || std::strchr("*?\"<>|:", c) != nullptr;
}

// The loop runs one step past the end to close the last component. Empty runs are dropped, so
// "\A\\B\" gives A and B. The views point into the caller's text.
std::vector<std::string_view> split_components(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path[i])) {
            if (i > start) components.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return components;
}

}  // namespace

std::string join_path(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string find_in_directory(const std::string& directory, std::string_view name) {
    const std::string given = cp1252_to_utf8(name);
    struct stat info;
    // An exact match wins and spares the directory scan. lstat does not follow links, so a
    // dangling link counts as present.
    if (lstat(join_path(directory, given).c_str(), &info) == 0) return given;
    DIR* folder = opendir(directory.empty() ? "." : directory.c_str());
    if (folder == nullptr) return given;
    std::string best;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view entry_name = entry->d_name;
        std::optional<std::string> as_cp1252 = utf8_to_cp1252(entry_name);
        if (!as_cp1252 || !cp1252_equal_ignoring_case(*as_cp1252, name)) continue;
        // readdir promises no order, so the smallest spelling by byte value is chosen: "README"
        // before "Readme".
        if (best.empty() || entry_name < best) best = entry_name;
    }
    closedir(folder);
    return best.empty() ? given : best;
}

std::optional<MappedPath> map_dos_path(const char* path) {
    if (path == nullptr || path[0] == '\0') return std::nullopt;
    std::string_view text = path;
    // A leading slash marks a Linux path, which is only recoded to UTF-8: no case search, no check
    // for forbidden characters.
    if (text.front() == '/') {
        MappedPath mapped;
        mapped.path = cp1252_to_utf8(text);
        const std::size_t slash = mapped.path.rfind('/');
        mapped.directory = slash == 0 ? "/" : mapped.path.substr(0, slash);
        mapped.given_name = mapped.path.substr(slash + 1);
        return mapped;
    }
    if (text.size() >= 2 && text[1] == ':') {
        if (text[0] != 'C' && text[0] != 'c') return std::nullopt;
        // What follows is taken from the program's folder either way, so "C:A" and "C:\A" map
        // alike.
        text.remove_prefix(2);
    }
    if (text.size() >= 2 && is_separator(text[0]) && is_separator(text[1])) return std::nullopt;  // UNC
    for (char c : text) {
        if (is_forbidden_in_name(static_cast<unsigned char>(c))) return std::nullopt;
    }

    // Resolve "." and ".." first, so that the lookups walk real folders only.
    std::vector<std::string_view> names;
    for (std::string_view component : split_components(text)) {
        if (component == ".") continue;
        if (component == "..") {
            // A ".." with nothing left to remove is dropped: "A\..\..\B" ends as B in the
            // program's folder.
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(component);
    }

    MappedPath mapped;
    mapped.directory = program_dir();
    if (names.empty()) {  // the root of C: itself
        mapped.path = mapped.directory;
        return mapped;
    }
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        mapped.directory = join_path(mapped.directory, find_in_directory(mapped.directory, names[i]));
    }
    mapped.given_name = cp1252_to_utf8(names.back());
    // The path takes the spelling found on disk, while given_name keeps the caller's.
    mapped.path = join_path(mapped.directory, find_in_directory(mapped.directory, names.back()));
    return mapped;
}

}  // namespace kernel
