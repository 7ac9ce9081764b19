// The kit's message table and the report of its failures.
#include "kit/errors.h"

#include <string>

#include "platform/platform.h"
#include "platform/vga.h"

namespace {

// The messages by error code; the texts are the kit's own and stand as they are.
constexpr const char* ERROR_MESSAGES[KIT_ERROR_CODE_COUNT] = {
    "OK",
    "Undefined error",
    "Out of conventional memory",
    "Conventional memory heap corrupted",
    "Invalid conventional memory block",
    "Out of EMS memory",
    "EMS memory heap corrupted",
    "Invalid EMS memory block",
    "Expanded Memory Manager failure",
    "Out of soundcard memory",
    "Soundcard memory heap corrupted",
    "Invalid soundcard memory block",
    "Out of instrument handles",
    "Unable to open file",
    "Unable to read file",
    "Invalid module file",
    "Invalid instrument in module",
    "Invalid pattern data in module",
    "Invalid channel number",
    "Invalid instrument handle",
    "Sound Device channels not open",
    "Sound Device hardware failure",
    "Invalid function arguments",
    "File does not exist",
    "Invalid file handle",
    "Access denied",
    "File exists",
    "Too many open files",
    "Disk full",
    "Unexpected end of file",
    "Invalid path",
    "Unable to write file",
    "Unable to lock Virtual DMA buffer",
    "Unable to use Virtual DMA Services",
    "Invalid Virtual DMA Service version",
    "DPMI failure",
    "Invalid segment descriptor",
    "Out of system resources",
};

// Both public reports end here and differ only in prefix and detail; since it never returns,
// callers need no path after it.
[[noreturn]] void report_and_exit(const char* prefix, int code, const char* detail = nullptr) {
    vga_set_mode(VIDEO_MODE_TEXT);
    // The named string owns the text, so the pointer from c_str() stays valid throughout the
    // platform_fatal call. Code 13 gives the prefix followed by "Unable to open file" and a line
    // end.
    const std::string line = std::string(prefix) + kit_error_message(code) + "\n";
    platform_fatal(MessageStream::standard_error, line.c_str(), detail);
}

} // namespace

const char* kit_error_message(int code) {
    // Keeps the index within 0 to 37: both -1 and 38 yield entry 1, so callers always get text
    // they can append to a string.
    if (code < 0 || code >= KIT_ERROR_CODE_COUNT) return ERROR_MESSAGES[KIT_ERROR_UNDEFINED];
    // The code is the table position, so inserting or reordering messages would shift the meaning
    // of the KitError values.
    return ERROR_MESSAGES[code];
}

// kit_fail passes a null detail; kit_fail_with_detail passes its string's text, both after
// kit_shut_down_quietly.
void kit_report_failure(int code, const char* detail) {
    report_and_exit("Sound Kit Error: ", code, detail);
}

// kit_stop_module and kit_free_module come straight here for a handle that is not loaded, without
// calling kit_shut_down_quietly first.
void kit_fail_shutdown(int code) {
    report_and_exit("FATAL Sound Kit uninitialization failure: ", code);
}
