// The scratch copy of the program's folders for --run.
#include "platform/host/run_folders.h"

#include <stdlib.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "platform/host/concat.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The files of the program folder the program reads, by the names it asks
// for (the kernel looks names up without regard to case).
constexpr std::array<std::string_view, 3> kCompanionFiles = {"VISTRUM.DIB", "VISTRUM.HLP", "VISTRUM.INI"};

// Upper-cases a copy, so "vistrum.dib" matches "VISTRUM.DIB". The cast to unsigned char is needed
// because toupper is undefined for negative char values.
bool is_companion_file(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (std::string_view companion : kCompanionFiles) {
        if (upper == companion) return true;
    }
    return false;
}

}  // namespace

ScratchRunFolders::~ScratchRunFolders() {
    // An empty root means that nothing was created, so there is nothing to remove.
    if (m_root.empty()) return;
    std::error_code ec;
    // The overload with an error code reports failure without a filesystem_error, which must not
    // leave a destructor.
    fs::remove_all(m_root, ec);
}

bool ScratchRunFolders::create(std::string& error) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "vistrum-run-XXXXXX").string();
    // mkdtemp replaces the six X in place, hence the writable string, and creates the folder under
    // a name not yet in use.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = concat({"cannot make a scratch folder under ", base.string()});
        return false;
    }
    // Set only once the folder exists, so the destructor removes no path that this object did not
    // make.
    m_root = pattern;
    return true;
}

// Needs a successful create() first, since the target is built on m_root. `program_dir` is set
// only when all the copying succeeded.
bool ScratchRunFolders::copy_program_dir(const std::string& from, std::string& program_dir, std::string& error) {
    const fs::path to = fs::path(m_root) / "program";
    std::error_code ec;
    fs::create_directory(to, ec);
    if (ec) {
        error = concat({"cannot make the scratch folder ", to.string()});
        return false;
    }
    fs::directory_iterator files(from, ec);
    if (ec) {
        error = concat({"cannot read the program directory ", from});
        return false;
    }
    for (const fs::directory_entry& entry : files) {
        const std::string name = entry.path().filename().string();
        // Other files and folders are skipped, even a folder that bears a companion's name. A
        // companion that is not there is no error.
        if (!is_companion_file(name) || !entry.is_regular_file(ec)) continue;
        // The copy keeps the file's own spelling. Without copy options an existing target is an
        // error, so nothing is overwritten.
        fs::copy_file(entry.path(), to / name, ec);
        if (ec) {
            error = concat({"cannot copy ", entry.path().string(), " to the scratch folder: ", ec.message()});
            return false;
        }
    }
    program_dir = to.string();
    return true;
}

// Like copy_program_dir, it builds on the root that create() made, and the folder goes with that
// root.
bool ScratchRunFolders::make_windows_dir(std::string& windows_dir, std::string& error) {
    const fs::path dir = fs::path(m_root) / "windows";
    std::error_code ec;
    fs::create_directory(dir, ec);
    if (ec) {
        error = concat({"cannot make the scratch folder ", dir.string()});
        return false;
    }
    windows_dir = dir.string();
    return true;
}

}  // namespace host
