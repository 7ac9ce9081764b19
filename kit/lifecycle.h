// The kit's start and end, and the one way a kit operation fails.
#pragma once

#include <string>

// Undoes everything the kit has set up, without a message: retrace timer, playing module, sound
// output, loaded modules. Used by the failure path and at the program's exit; safe to call twice.
void kit_shut_down_quietly();

// A failure of a kit operation: undoes what the kit had set up (kit_shut_down_quietly), switches to
// text mode 3, writes "Sound Kit Error: " + the message + "\n" to standard error and exits with
// status 1.
[[noreturn]] void kit_fail(int code);
// The same with a detail line after the message on standard error (platform_fatal).
[[noreturn]] void kit_fail_with_detail(int code, const std::string& detail);
