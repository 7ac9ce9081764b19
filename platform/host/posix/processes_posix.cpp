// Processes on a POSIX system: this one's number, and whether another still runs.
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/system.h"

long long system_process_id() {
    return static_cast<long long>(getpid());
}

bool system_process_is_running(long long id) {
    const pid_t pid = static_cast<pid_t>(id);
    // A number that pid_t cannot hold names no process (and kill(0) or kill(-1) would reach a group).
    if (id <= 0 || static_cast<long long>(pid) != id) return false;
    return kill(pid, 0) == 0 || errno == EPERM; // EPERM: there, but another user's
}
