// The folder the running program was started from, for finding what was installed beside it.
#pragma once

#include <string>

// With a trailing separator; "" when the host cannot tell (a browser page has no such folder).
std::string program_folder();
