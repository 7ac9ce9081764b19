/*
 * Looks only at argv[1], after argc shows that it exists.
 */
#include "s3mdemo/arguments.h"

#include <cstring>

namespace s3mdemo {

bool menu_asked(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], "-c") == 0;
}

} // namespace s3mdemo
