// ALSA's error messages on Linux. SDL loads the ALSA library at run time, so its handler is set
// through the same shared object (the loader hands SDL the copy that is already there); a machine
// without that library has nothing to silence.
#include <dlfcn.h>

#include "platform/host/system.h"

namespace {

// ALSA's error handler: file, line, function, error number, then a printf format and its arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void system_silence_sound_library() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set_handler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(ignore_alsa_message);
    // The handle stays open: the handler must outlive every later use of the library by SDL.
}
