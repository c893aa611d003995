// Small DIB files made in the tests: headers, colour tables and image bits
// as the bytes of a file, and a fixture that puts them on drive C:.
#pragma once

#include <string>

#include "dib/dib.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/memory.h"
#include "tests/kernel/kernel_fixture.h"

namespace dib_test {

inline std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::string file_header(uint32_t off_bits) {
    return "BM" + le(0, 4) + le(0, 2) + le(0, 2) + le(off_bits, 4);
}

inline std::string info_header(uint32_t width, uint32_t height, uint16_t bits, uint32_t clr_used = 0,
                               uint32_t size_image = 0, uint32_t size = 40) {
    return le(size, 4) + le(width, 4) + le(height, 4) + le(1, 2) + le(bits, 2) + le(0, 4) + le(size_image, 4) +
           le(0, 4) + le(0, 4) + le(clr_used, 4) + le(0, 4);
}

inline std::string core_header(uint16_t width, uint16_t height, uint16_t bits, uint32_t size = 12) {
    return le(size, 4) + le(width, 2) + le(height, 2) + le(1, 2) + le(bits, 2);
}

// n entries of `entry_size` bytes; entry i is (i, i + 1, i + 2[, 0xAA]).
inline std::string colour_table(int n, int entry_size) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += char(i);
        out += char(i + 1);
        out += char(i + 2);
        if (entry_size == 4) out += char(0xAA);
    }
    return out;
}

// Image bytes 0, 1, 2, ... (mod 251, so pieces of 32768 bytes differ).
inline std::string image(size_t n, int start = 0) {
    std::string out(n, '\0');
    for (size_t i = 0; i < n; ++i) out[i] = char((i + start) % 251);
    return out;
}

// Drive C: in a temporary folder; every test leaves no block and no file open.
class DibFiles : public kernel_test::KernelDirs {
protected:
    void SetUp() override {
        KernelDirs::SetUp();
        m_blocks = kernel::handle_count(kernel::HandleKind::GlobalMemory);
        m_files = kernel::open_file_count();
    }
    void TearDown() override {
        EXPECT_EQ(kernel::handle_count(kernel::HandleKind::GlobalMemory), m_blocks);
        EXPECT_EQ(kernel::open_file_count(), m_files);
        kernel::clear_allocation_failures();
        KernelDirs::TearDown();
    }
    // Writes the bytes as C:\TEST.DIB and loads it.
    HGLOBAL load(const std::string& bytes) {
        kernel_test::write_file(program("TEST.DIB"), bytes);
        return LoadDibFile("C:\\TEST.DIB");
    }

private:
    size_t m_blocks = 0;
    int m_files = 0;
};

}  // namespace dib_test
