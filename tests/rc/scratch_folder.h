// A fresh folder under the system's temporary folder, removed afterwards,
// for scripts and image files made by a test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace rc_test {

class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("vistrum_rc_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return (m_path / name).string(); }

    std::string write(const std::string& name, const std::string& contents) const {
        std::ofstream out(path(name), std::ios::binary);
        out << contents;
        return path(name);
    }

private:
    std::filesystem::path m_path;
};

// A small valid icon and cursor in the text form.
inline const char* kTinyIcon = "icon 2 2\nlegend . transparent\nlegend R red\npixels\n.R\nR.\n";
inline const char* kTinyCursor = "cursor 2 2 hotspot 1 0\nlegend K black\nlegend ~ inverted\npixels\nK~\n~K\n";

}  // namespace rc_test
