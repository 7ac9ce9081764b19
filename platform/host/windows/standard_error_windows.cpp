// Standard error's kind on Windows: a console, or a file or pipe.
#include <io.h>

#include <cstdio>

#include "platform/host/system.h"

bool system_standard_error_is_terminal() {
    return _isatty(_fileno(stderr)) != 0;
}
