// The kit's error codes, their messages, and the report that ends a failure: text mode, message,
// exit status 1. The bottom of the kit: it calls nothing of the kit above it (kit_fail, which first
// undoes what the kit had set up, is kit/lifecycle.h's).
#pragma once

#include <cstdint>

enum KitError : int {
    KIT_OK = 0,
    KIT_ERROR_UNDEFINED = 1,
    KIT_ERROR_OUT_OF_MEMORY = 2,
    KIT_ERROR_UNABLE_TO_OPEN_FILE = 13,
    KIT_ERROR_UNABLE_TO_READ_FILE = 14,
    KIT_ERROR_INVALID_MODULE = 15,
    KIT_ERROR_CHANNELS_NOT_OPEN = 20,
    KIT_ERROR_DEVICE_FAILURE = 21,
    KIT_ERROR_INVALID_ARGUMENTS = 22,
    KIT_ERROR_FILE_DOES_NOT_EXIST = 23,
    KIT_ERROR_ACCESS_DENIED = 25,
    KIT_ERROR_TOO_MANY_OPEN_FILES = 27,
    KIT_ERROR_UNEXPECTED_END_OF_FILE = 29,
    KIT_ERROR_OUT_OF_RESOURCES = 37,
};
constexpr int KIT_ERROR_CODE_COUNT = 38;

// The message of an error code; a code outside the table reads as "Undefined error".
const char* kit_error_message(int code);

// The end of a failed kit operation, once what the kit had set up is undone: switches to text mode 3,
// writes "Sound Kit Error: " + the message + "\n" to standard error, then the detail line (if given)
// after it on standard error (platform_fatal), and exits with status 1.
[[noreturn]] void kit_report_failure(int code, const char* detail);
// A failure inside the kit's own shut-down: text mode 3, "FATAL Sound Kit uninitialization failure: "
// + the message + "\n", exit status 1.
[[noreturn]] void kit_fail_shutdown(int code);
