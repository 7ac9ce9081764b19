// The console's encoding on Windows: its output code page. The usual one of an English system is
// code page 437 itself, which shows the text screen's bytes as they are.
#include <windows.h>

#include "platform/host/system.h"

bool system_terminal_is_utf8() {
    return GetConsoleOutputCP() == CP_UTF8;
}
