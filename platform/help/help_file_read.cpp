// Reading a help file through KERNEL's files, as WinHelp reads it from the
// path the program gives: the drive map decides which Linux file that is.
#include "platform/api/kernel.h"
#include "platform/help/help_file.h"

namespace help {

std::optional<std::string> read_help_bytes(LPCSTR dos_path) {
    if (dos_path == nullptr || dos_path[0] == '\0') return std::nullopt;
    const HFILE file = _lopen(dos_path, OF_READ);
    if (file == HFILE_ERROR) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    bool ok = true;
    // One byte past the limit tells a file that is too large from one that
    // fills it exactly.
    while (ok && bytes.size() <= kMaxFileBytes) {
        const UINT got = _lread(file, chunk, sizeof chunk);
        if (got == 0xFFFF) ok = false;
        if (!ok || got == 0) break;
        bytes.append(chunk, got);
    }
    _lclose(file);
    if (!ok || bytes.size() > kMaxFileBytes) return std::nullopt;
    return bytes;
}

}  // namespace help
