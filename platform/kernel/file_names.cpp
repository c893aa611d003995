// _lrename, _ldelete, _lgetattr and _lfollow: the DOS calls that work on a
// file's name without opening it, and the rules of file_access.h. How the
// calls behave is listed in files.h.
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/api/kernel.h"
#include "platform/kernel/cp1252.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/file_access.h"
#include "platform/kernel/file_faults.h"
#include "platform/kernel/files.h"

namespace kernel {

// With `follow_link`, a link whose target is gone counts as Missing, since stat reports ENOENT for
// it; without it, the same link is Other. `info` is only meaningful when the result is neither
// Missing nor Unknown.
EntryKind entry_kind(const std::string& path, bool follow_link, struct stat* info) {
    struct stat own;
    struct stat& out = info != nullptr ? *info : own;
    if ((follow_link ? stat(path.c_str(), &out) : lstat(path.c_str(), &out)) != 0) {
        // ENOTDIR means a component before the last is no folder, so nothing can exist there.
        // Other errors, such as EACCES, stay Unknown, and open_regular then refuses the path
        // instead of trying to create it.
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Unknown;
    }
    if (S_ISREG(out.st_mode)) return EntryKind::RegularFile;
    return S_ISDIR(out.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

bool is_read_only(const std::string& path, const struct stat& info) {
    // The mode bits are tested apart because access() grants root a write even to a 0444 file;
    // 0644 & 0222 leaves 0200, so that file goes on to the access() check.
    return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

namespace {

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string parent_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The target of the link at `path`, or nullopt when it cannot be read.
std::optional<std::string> read_link(const std::string& path) {
    char buffer[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    // readlink cuts a long target without an error, so a result that fills the buffer may be
    // incomplete and is refused. Refusing an empty one lets follow_links call front() on the
    // target.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Follows the links of the last component to the end of the chain.
std::optional<std::string> follow_links(std::string path) {
    for (int hops = 0;; ++hops) {
        struct stat info;
        // A path that lstat cannot find also ends the chain, so a dangling link yields the name it
        // points to.
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        // Forty links are followed; meeting a forty-first gives up.
        if (hops == kMaxLinkHops) return std::nullopt;  // a loop
        std::optional<std::string> target = read_link(path);
        if (!target) return std::nullopt;
        // A relative target counts from the link's own folder, not the current directory: "/c/x"
        // pointing to "d/y" becomes "/c/d/y".
        path = target->front() == '/' ? *target : join_path(parent_of(path), *target);
    }
}

std::optional<std::string> absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return std::nullopt;
    return join_path(cwd, path);
}

}  // namespace
}  // namespace kernel

using kernel::EntryKind;

HFILE _lrename(LPCSTR lpOldPath, LPCSTR lpNewPath) {
    kernel::begin_file_step();
    if (kernel::take_rename_fault()) return HFILE_ERROR;
    std::optional<kernel::MappedPath> from = kernel::map_dos_path(lpOldPath);
    std::optional<kernel::MappedPath> to = kernel::map_dos_path(lpNewPath);
    if (!from || !to || to->given_name.empty()) return HFILE_ERROR;
    struct stat old_info;
    // lstat is used here, so a link shows up as Other and is refused.
    if (kernel::entry_kind(from->path, false, &old_info) != EntryKind::RegularFile) return HFILE_ERROR;
    std::string target = to->path;
    struct stat new_info;
    if (lstat(to->path.c_str(), &new_info) == 0) {
        // Device and inode together identify a file, so a differing pair means the new name
        // belongs to another one.
        if (new_info.st_dev != old_info.st_dev || new_info.st_ino != old_info.st_ino) return HFILE_ERROR;
        // map_dos_path gave the spelling on disk: renaming "a.txt" to "A.TXT" finds "a.txt" again,
        // so the wanted spelling has to come from `given_name`.
        target = kernel::join_path(to->directory, to->given_name);  // the same file: a change of case
        if (target == from->path) return 0;
    }
    // RENAME_NOREPLACE makes the kernel refuse a target that appeared after the lstat above.
    if (renameat2(AT_FDCWD, from->path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // A file system without RENAME_NOREPLACE: the check above already made sure.
    if (errno == EINVAL && rename(from->path.c_str(), target.c_str()) == 0) return 0;
    return HFILE_ERROR;
}

HFILE _ldelete(LPCSTR lpPathName) {
    kernel::begin_file_step();
    std::optional<kernel::MappedPath> mapped = kernel::map_dos_path(lpPathName);
    if (!mapped) return HFILE_ERROR;
    struct stat info;
    // unlink asks for write permission on the folder, not on the file, so the read-only rule has
    // to be checked here.
    if (kernel::entry_kind(mapped->path, false, &info) != EntryKind::RegularFile ||
        kernel::is_read_only(mapped->path, info)) {
        return HFILE_ERROR;
    }
    return unlink(mapped->path.c_str()) == 0 ? 0 : HFILE_ERROR;
}

int16_t _lgetattr(LPCSTR lpPathName) {
    std::optional<kernel::MappedPath> mapped = kernel::map_dos_path(lpPathName);
    if (!mapped) return HFILE_ERROR;
    struct stat info;
    switch (kernel::entry_kind(mapped->path, true, &info)) {
    case EntryKind::RegularFile:
        return kernel::is_read_only(mapped->path, info) ? FA_RDONLY : 0;
    case EntryKind::Folder:
        return FA_DIREC;
    case EntryKind::Other:
        return FA_DEVICE;
    case EntryKind::Missing:
    case EntryKind::Unknown:
        break;
    }
    return HFILE_ERROR;
}

HFILE _lfollow(LPCSTR lpPathName, LPSTR lpBuffer, int16_t cbBuffer) {
    if (lpBuffer == nullptr || cbBuffer <= 0) return HFILE_ERROR;
    std::optional<kernel::MappedPath> mapped = kernel::map_dos_path(lpPathName);
    if (!mapped) return HFILE_ERROR;
    std::optional<std::string> followed = kernel::follow_links(mapped->path);
    if (!followed) return HFILE_ERROR;
    std::optional<std::string> name;
    // An unchanged path means no link was followed, so the caller gets its own DOS spelling back
    // rather than the mapped Linux path.
    if (*followed == mapped->path) {
        name = lpPathName;
    } else if (std::optional<std::string> full = kernel::absolute(*followed)) {
        name = kernel::utf8_to_cp1252(*full);  // nullopt for a name Windows-1252 cannot spell
    }
    // The size must stay below `cbBuffer` to leave room for the terminating null: a 12-byte name
    // needs 13. On failure the buffer is left untouched.
    if (!name || name->size() >= static_cast<std::size_t>(cbBuffer)) return HFILE_ERROR;
    std::memcpy(lpBuffer, name->c_str(), name->size() + 1);
    return 0;
}
