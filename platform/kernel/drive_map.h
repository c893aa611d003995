// The drive map: how the program's DOS paths name Linux files.
//
// - The program's folder (config.h) is drive C:, and the current directory
//   is always C:\. So "C:\VISTRUM.INI", "c:vistrum.ini", "\VISTRUM.INI" and
//   "VISTRUM.INI" all name the same file. Other drive letters and UNC names
//   ("\\server\share") name nothing.
// - Backslash and slash both separate components; "." and ".." work as in
//   DOS (".." at the root stays there).
// - Each component is looked up without regard to case (Windows-1252 rules):
//   an entry that matches exactly wins, else an entry that matches in
//   another case (the first in byte order when there are several). A name
//   that matches nothing keeps the spelling the program gave, so a new file
//   is created under the name as given.
// - A path that starts with "/" is an absolute Linux path and is taken as it
//   stands (a WIN.INI value may name one).
// - Names are Windows-1252 bytes and become UTF-8 on Linux. The characters
//   DOS forbids in names (control characters, * ? " < > | and a colon after
//   the drive) make a DOS path name nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

struct MappedPath {
    std::string path;        // the Linux path to use
    std::string directory;   // the Linux folder it lies in
    std::string given_name;  // its last component as the program spelled it (UTF-8)
};

// nullopt when the path names nothing (empty, another drive, a forbidden character).
std::optional<MappedPath> map_dos_path(const char* path);

// The name (UTF-8) under which `name` (Windows-1252) is found in a Linux
// folder: its own spelling when an entry matches without regard to case,
// else `name` itself in UTF-8.
std::string find_in_directory(const std::string& directory, std::string_view name);

// A folder and a name joined with one slash.
std::string join_path(const std::string& directory, const std::string& name);

}  // namespace kernel
