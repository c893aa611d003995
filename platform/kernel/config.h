// Where the two folders of the system are on Linux: the program's folder,
// which is drive C:, and the Windows directory, which holds WIN.INI.
#pragma once

#include <string>

namespace kernel {

// The program's folder (a Linux path). The default is the folder of the
// running executable; an empty path brings the default back.
void set_program_dir(const std::string& unix_path);
std::string program_dir();

// The Windows directory (a Linux path). The default is $VISTRUM_WINDOWS,
// else $XDG_CONFIG_HOME/vistrum, else $HOME/.config/vistrum, looked up anew
// on every use; empty when none of them is set. An empty path given here
// brings the default back. The folder is only read, never created.
void set_windows_dir(const std::string& unix_path);
std::string windows_dir();

}  // namespace kernel
