// Test helpers for KERNEL: a temporary folder made for one test, and a
// fixture that points drive C: and the Windows directory into one, so no
// test ever reads or writes the user's real files.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kernel_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);  // "" when missing
bool file_exists(const std::string& path);
void make_dir(const std::string& path);

// Drive C: is <temp>/c and the Windows directory <temp>/windows; every
// file fault hook is cleared before and after.
class KernelDirs : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string program(const std::string& name) const { return m_root / ("c/" + name); }
    std::string windows(const std::string& name) const { return m_root / ("windows/" + name); }

    TempDir m_root;
};

}  // namespace kernel_test
