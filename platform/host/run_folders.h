// The folders a --run works in. The run picks a window size, and the program
// saves its window rectangle when it ends; in the user's own folders that
// would replace where the user left the window. So, unless the folder was
// named on the command line, the run uses a scratch copy of it: a fresh
// folder under the temporary folder, removed when the object goes.
//
// The program folder's copy holds what the program reads there: the test
// bitmap and the help file, and the initialisation file when there is one,
// so that the run starts as the user's would. The Windows folder's copy is
// empty: WIN.INI can only redirect the initialisation file, and a redirect
// to another path would write outside the copy.
#pragma once

#include <string>

namespace host {

class ScratchRunFolders {
public:
    ScratchRunFolders() = default;
    ScratchRunFolders(const ScratchRunFolders&) = delete;
    ScratchRunFolders& operator=(const ScratchRunFolders&) = delete;
    ~ScratchRunFolders();

    // Makes the scratch root. False with a one-line reason.
    bool create(std::string& error);
    // A copy of the program folder `from` (its companion files only). False
    // with a one-line reason.
    bool copy_program_dir(const std::string& from, std::string& program_dir, std::string& error);
    // An empty Windows folder.
    bool make_windows_dir(std::string& windows_dir, std::string& error);

private:
    std::string m_root;  // empty until created
};

}  // namespace host
