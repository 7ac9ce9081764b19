// The stop requests on Windows: Ctrl+C, Ctrl+Break and closing the console (or logging off) ask the
// run to end as SIGINT does on Linux. The system calls the handler on a thread of its own.
#include <windows.h>

#include <csignal>

#include "platform/internal/stop_requests.h"

namespace {

// How long a closing console waits for the run's own end: Windows ends the process once the
// handler returns, and gives it about five seconds in all.
constexpr DWORD CLOSE_WAIT_MS = 4000;

BOOL WINAPI on_console_event(DWORD event) {
    // A second request while the first is pending goes to the default handler, which ends the process.
    if (!stop_request_record_signal(SIGINT)) return FALSE;
    const bool closing =
        event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    if (closing) Sleep(CLOSE_WAIT_MS); // the program's thread finishes the capture and exits meanwhile
    return TRUE;
}

} // namespace

void stop_requests_catch_signals() {
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

// Windows has no hang-up or quit signal; closing the console is the stop request above.
void stop_requests_catch_close_signals() {}
