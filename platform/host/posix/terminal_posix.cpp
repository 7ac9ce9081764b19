// The standard streams' kind, asked of the system.
#include <unistd.h>

#include "platform/internal/terminal.h"

bool standard_error_is_terminal() {
    return isatty(STDERR_FILENO) == 1;
}
