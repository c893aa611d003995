// A temporary folder made drive C: (and the Windows directory) for the length
// of a test, with helpers to put files in and read them back byte for byte.
// The kernel's file fault hooks are cleared when it is made and when it goes.
#pragma once

#include <filesystem>
#include <set>
#include <string>

class ProgramDir {
public:
    ProgramDir();
    ~ProgramDir();
    ProgramDir(const ProgramDir&) = delete;
    ProgramDir& operator=(const ProgramDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // The names of the files in the folder.
    std::set<std::string> files() const;

private:
    std::filesystem::path m_path;
};
