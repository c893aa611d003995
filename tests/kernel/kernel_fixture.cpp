/*
 * Gives each test its own folder tree on disk and points the kernel's program and Windows
 * directories into it. SetUp makes the two subfolders and clears the fault hooks; TearDown undoes
 * the settings before the member m_root is destroyed and deletes the tree.
 */
#include "tests/kernel/kernel_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kernel/config.h"
#include "platform/kernel/files.h"

namespace kernel_test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/vistrum-kernel-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the string must be writable and is copied
    // to m_path only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool file_exists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a dangling link still counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

void make_dir(const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path; }

void KernelDirs::SetUp() {
    make_dir(m_root / "c");
    make_dir(m_root / "windows");
    kernel::set_program_dir(m_root / "c");
    kernel::set_windows_dir(m_root / "windows");
    kernel::clear_file_faults();
}

void KernelDirs::TearDown() {
    kernel::clear_file_faults();
    kernel::set_program_dir("");
    kernel::set_windows_dir("");
}

}  // namespace kernel_test
