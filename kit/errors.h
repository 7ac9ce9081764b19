// The kit's error codes, their messages, and the one way the kit fails: undo, text mode, message,
// exit status 1.
#pragma once

#include <cstdint>
#include <string>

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

// A failure of a kit operation: undoes what the kit had set up (as kit_close does), switches to text
// mode 3, writes "Sound Kit Error: " + the message + "\n" to standard error and exits with status 1.
[[noreturn]] void kit_fail(int code);
// The same with a detail line after the message on standard error (platform_fatal).
[[noreturn]] void kit_fail_with_detail(int code, const std::string& detail);
// A failure inside the kit's own shut-down: text mode 3, "FATAL Sound Kit uninitialization failure: "
// + the message + "\n", exit status 1.
[[noreturn]] void kit_fail_shutdown(int code);
