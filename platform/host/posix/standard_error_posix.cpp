// Standard error's kind on a POSIX system, asked of the system.
#include <unistd.h>

#include "platform/host/system.h"

bool system_standard_error_is_terminal() {
    return isatty(STDERR_FILENO) == 1;
}
