// Processes on Windows: this one's number, and whether another still runs.
#include <windows.h>

#include "platform/host/system.h"

long long system_process_id() {
    return static_cast<long long>(GetCurrentProcessId());
}

bool system_process_is_running(long long id) {
    if (id <= 0 || id > static_cast<long long>(MAXDWORD)) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED; // there, but another user's
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) && status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}
