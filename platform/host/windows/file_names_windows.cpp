// Files by name on Windows: a new file made only where no name is, the run's own small files read
// back, renames that replace what had the name (which a plain rename refuses on Windows), removals.
// C runtime descriptors in binary mode, not inherited by child processes.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "platform/host/system.h"

int system_open_new_file(const std::string& path, int& error) {
    const int fd =
        _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    error = fd < 0 ? errno : 0;
    return fd;
}

bool system_read_own_file(const std::string& path, size_t limit, std::string& text) {
    const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return false;
    text.assign(limit, '\0');
    const int n = _read(fd, text.data(), unsigned(limit));
    _close(fd);
    text.resize(n > 0 ? size_t(n) : 0);
    return n >= 0;
}

bool system_rename_file(const std::string& from, const std::string& to, std::string& reason) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    reason = "Windows error " + std::to_string(GetLastError());
    return false;
}

void system_remove_file(const std::string& path) {
    _unlink(path.c_str());
}

// Windows has no files without a name: whole files are written under a temporary name.
int system_open_unnamed_file(const std::string&) {
    return -1;
}

bool system_name_unnamed_file(int, const std::string&) {
    return false;
}
