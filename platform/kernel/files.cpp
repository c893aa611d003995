// _lopen, _lcreat, _lread, _lwrite, _llseek, _lclose: DOS file handles over
// POSIX descriptors, paths through the drive map. How the calls behave is
// listed in files.h; the calls on names are in file_names.cpp.
//
// Sections: the table of open files; POSIX helpers; the calls.
#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <optional>

#include "platform/api/kernel.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/file_access.h"
#include "platform/kernel/file_faults.h"

namespace kernel {
namespace {

constexpr UINT kIoError = 0xFFFF;

enum class Access { Read, Write, ReadWrite };

struct OpenFile {
    int fd = -1;
    Access access = Access::Read;
    bool written = false;     // something was written: flush it to the disk at close
    bool incomplete = false;  // a write fell short or failed: the file is not whole
};

// --- The table of open files ----------------------------------------------------

class FileTable {
public:
    bool full() const { return m_open == kMaxOpenFiles; }

    HFILE add(int fd, Access access) {
        int index;
        if (m_next_fresh < kMaxOpenFiles) {
            index = m_next_fresh++;
        } else if (!m_free.empty()) {
            index = m_free.front();
            m_free.pop_front();
        } else {
            return HFILE_ERROR;
        }
        m_files[index] = OpenFile{fd, access};
        ++m_open;
        return static_cast<HFILE>(kFirstFileHandle + index);
    }

    OpenFile* find(HFILE handle) {
        const int index = handle - kFirstFileHandle;
        if (index < 0 || index >= kMaxOpenFiles || m_files[index].fd < 0) return nullptr;
        return &m_files[index];
    }

    void remove(HFILE handle) {
        const int index = handle - kFirstFileHandle;
        m_files[index] = OpenFile{};
        m_free.push_back(index);
        --m_open;
    }

    int open_count() const { return m_open; }

private:
    std::array<OpenFile, kMaxOpenFiles> m_files{};
    int m_next_fresh = 0;
    std::deque<int> m_free;
    int m_open = 0;
};

FileTable& files() {
    static FileTable* instance = new FileTable();  // lives until exit
    return *instance;
}

// --- POSIX helpers ------------------------------------------------------------------

// Opens a regular file. What is there is looked at first, so that no device
// or pipe is ever opened and no read-only file is opened for writing (or
// emptied). O_NONBLOCK keeps a FIFO put there meanwhile from blocking the
// open; it is cleared once the file is known to be regular.
int open_regular(const std::string& path, int flags, mode_t mode = 0) {
    struct stat existing;
    const EntryKind kind = entry_kind(path, true, &existing);
    const bool for_writing = (flags & O_ACCMODE) != O_RDONLY;
    if (kind == EntryKind::Missing) {
        if ((flags & O_CREAT) == 0) return -1;
    } else if (kind != EntryKind::RegularFile || (for_writing && is_read_only(path, existing))) {
        return -1;
    }
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat info;
    const int status = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || status < 0 ||
        fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool is_disk_full(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

struct WriteOutcome {
    std::size_t written = 0;
    bool failed = false;  // an error other than a full disk
};

WriteOutcome write_all(int fd, const unsigned char* data, std::size_t count) {
    WriteOutcome outcome;
    while (outcome.written < count) {
        const ssize_t n = write(fd, data + outcome.written, count - outcome.written);
        if (n > 0) {
            outcome.written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            outcome.failed = n < 0 && !is_disk_full(errno);
            break;
        }
    }
    return outcome;
}

// Flushes a written file to the disk; a file system that cannot flush (a
// pipe, a special file) is not an error.
bool flush_to_disk(int fd) {
    return fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

HFILE open_handle(int fd, Access access) {
    const HFILE handle = files().add(fd, access);
    if (handle == HFILE_ERROR) close(fd);
    return handle;
}

}  // namespace

int open_file_count() { return files().open_count(); }
}  // namespace kernel

// --- The calls ------------------------------------------------------------------------

using kernel::Access;
using kernel::OpenFile;

HFILE _lopen(LPCSTR lpPathName, int16_t iReadWrite) {
    // The low two bits choose the access; the sharing bits above them have
    // no meaning for a single task.
    static constexpr struct {
        Access access;
        int flags;
    } kModes[] = {{Access::Read, O_RDONLY}, {Access::Write, O_WRONLY}, {Access::ReadWrite, O_RDWR}};
    const int mode = iReadWrite & 0x03;
    if (mode == 3 || kernel::files().full()) return HFILE_ERROR;
    std::optional<kernel::MappedPath> mapped = kernel::map_dos_path(lpPathName);
    if (!mapped) return HFILE_ERROR;
    const int fd = kernel::open_regular(mapped->path, kModes[mode].flags);
    if (fd < 0) return HFILE_ERROR;
    return kernel::open_handle(fd, kModes[mode].access);
}

HFILE _lcreat(LPCSTR lpPathName, int16_t iAttribute) {
    kernel::begin_file_step();
    if (kernel::take_create_fault() || kernel::files().full()) return HFILE_ERROR;
    std::optional<kernel::MappedPath> mapped = kernel::map_dos_path(lpPathName);
    if (!mapped) return HFILE_ERROR;
    const mode_t permissions = (iAttribute & 0x01) != 0 ? 0444 : 0666;
    const int fd = kernel::open_regular(mapped->path, O_RDWR | O_CREAT | O_TRUNC, permissions);
    if (fd < 0) return HFILE_ERROR;
    return kernel::open_handle(fd, Access::ReadWrite);
}

UINT _lread(HFILE hFile, void* lpBuffer, UINT wBytes) {
    OpenFile* file = kernel::files().find(hFile);
    if (file == nullptr || file->access == Access::Write) return kernel::kIoError;
    if (wBytes == 0) return 0;
    if (lpBuffer == nullptr) return kernel::kIoError;
    auto* data = static_cast<unsigned char*>(lpBuffer);
    UINT total = 0;
    while (total < wBytes) {
        const ssize_t n = read(file->fd, data + total, wBytes - total);
        if (n > 0) {
            total = static_cast<UINT>(total + n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n == 0) {
            break;  // the end of the file
        } else {
            return total > 0 ? total : kernel::kIoError;
        }
    }
    return total;
}

UINT _lwrite(HFILE hFile, const void* lpBuffer, UINT wBytes) {
    kernel::begin_file_step();
    OpenFile* file = kernel::files().find(hFile);
    if (file == nullptr || file->access == Access::Read) return kernel::kIoError;
    if (wBytes == 0) {
        const off_t position = lseek(file->fd, 0, SEEK_CUR);
        if (position < 0 || ftruncate(file->fd, position) != 0) return kernel::kIoError;
        file->written = true;
        return 0;
    }
    if (lpBuffer == nullptr) return kernel::kIoError;
    const UINT allowed = kernel::take_write_budget(wBytes);
    const kernel::WriteOutcome outcome =
        kernel::write_all(file->fd, static_cast<const unsigned char*>(lpBuffer), allowed);
    if (outcome.written > 0) file->written = true;
    if (outcome.written < wBytes) file->incomplete = true;
    if (outcome.failed && outcome.written == 0) return kernel::kIoError;
    return static_cast<UINT>(outcome.written);
}

LONG _llseek(HFILE hFile, LONG lOffset, int16_t iOrigin) {
    OpenFile* file = kernel::files().find(hFile);
    if (file == nullptr) return -1;
    off_t base;
    if (iOrigin == 0) {
        base = 0;
    } else if (iOrigin == 1) {
        base = lseek(file->fd, 0, SEEK_CUR);
    } else if (iOrigin == 2) {
        struct stat info;
        base = fstat(file->fd, &info) == 0 ? info.st_size : -1;
    } else {
        return -1;
    }
    if (base < 0) return -1;
    // The position must stay a LONG: refuse the seek rather than wrap it.
    const off_t target = base + lOffset;
    if (target < 0 || target > INT32_MAX) return -1;
    if (lseek(file->fd, target, SEEK_SET) != target) return -1;
    return static_cast<LONG>(target);
}

HFILE _lclose(HFILE hFile) {
    kernel::begin_file_step();
    OpenFile* file = kernel::files().find(hFile);
    if (file == nullptr) return HFILE_ERROR;
    bool whole = !file->incomplete;
    if (file->written && !kernel::flush_to_disk(file->fd)) whole = false;
    // Linux frees the descriptor even when close reports an error (EINTR too).
    if (close(file->fd) != 0 && errno != EINTR) whole = false;
    kernel::files().remove(hFile);
    if (kernel::take_close_fault()) whole = false;
    return whole ? 0 : HFILE_ERROR;
}
