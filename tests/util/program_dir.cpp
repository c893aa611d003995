/*
 * Makes a uniquely named temporary folder, points the kernel's program and Windows directories at
 * it, and deletes it with its contents when the object goes. No earlier directory setting is
 * saved, so objects must not overlap: the first one destroyed would unset the folder the other
 * still uses.
 */
#include "tests/util/program_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "platform/kernel/config.h"
#include "platform/kernel/files.h"

ProgramDir::ProgramDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vistrum-util-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so the folder's real name is in
    // pattern only after this call.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    m_path = pattern;
    kernel::set_program_dir(m_path.string());
    kernel::set_windows_dir(m_path.string());
    kernel::clear_file_faults();
}

ProgramDir::~ProgramDir() {
    kernel::clear_file_faults();
    kernel::set_program_dir("");
    kernel::set_windows_dir("");
    // With an error code, remove_all reports file system errors there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void ProgramDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(m_path / name, std::ios::binary);
    out << bytes;
    if (!out) ADD_FAILURE() << "cannot write " << name;
}

std::string ProgramDir::read(const std::string& name) const {
    std::ifstream in(m_path / name, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> ProgramDir::files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path))
        if (entry.is_regular_file()) names.insert(std::filesystem::relative(entry.path(), m_path).string());
    return names;
}
