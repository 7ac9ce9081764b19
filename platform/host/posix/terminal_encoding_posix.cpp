// The terminal's encoding on Linux: the locale's character set.
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "platform/host/system.h"

bool system_terminal_is_utf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}
