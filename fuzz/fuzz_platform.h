// What every fuzz target stands on: the platform set up once per process
// (a temporary drive C: and Windows directory, the program's resources and
// fonts, a headless screen in memory, a 640 x 480 window that never gets
// input), and the check that an input left nothing open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/alive_counts.h"
#include "platform/win16.h"

namespace fuzz {

// Sets the platform up on the first call; later calls do nothing. The
// temporary folders are removed when the process exits.
void ensure_platform();

// The window the drawing targets draw into: an overlapped window whose
// client area is 640 x 480, made on the first call.
HWND drawing_window();

// The Linux path of a file on drive C: or in the Windows directory.
std::string program_file(const std::string& name);
std::string windows_file(const std::string& name);

// Writes the bytes as a whole file; aborts when it cannot (the target
// could not do its work).
void write_file(const std::string& path, const uint8_t* data, std::size_t size);

// What the platform holds open, by kind (the counts of the program's exit
// event), and the process's file descriptors.
struct AliveCounts {
    host::AliveCounts platform;
    int descriptors = 0;
    static AliveCounts now();
    bool operator==(const AliveCounts&) const = default;
};

// Takes the counts when made and aborts, naming the target and every kind
// that changed, when they differ at its end: an input that leaks a handle,
// a DC, a memory block or a file is a crash like any other.
class AliveCheck {
public:
    explicit AliveCheck(const char* target);
    ~AliveCheck();
    AliveCheck(const AliveCheck&) = delete;
    AliveCheck& operator=(const AliveCheck&) = delete;

private:
    const char* m_target;
    AliveCounts m_before;
};

// Aborts with the target's name and what does not hold; a broken
// invariant is reported as a crash.
[[noreturn]] void fail(const char* target, const std::string& what);

}  // namespace fuzz
