// The host's audio layer in the browser: the page's Web Audio context, with one output and no list
// of devices to choose from.
#include <emscripten.h>

#include "kit/host_audio.h"

namespace {
// clang-format off
EM_JS(int, web_audio_available, (), { return Module.webAudio.available() ? 1 : 0; });
// clang-format on
} // namespace

bool host_output_present(const KitSettings&) {
    return web_audio_available() != 0;
}

bool host_audio_start(const SoundRun& run) {
    return run.device_allowed && web_audio_available() != 0;
}

std::vector<std::string> host_output_names(const SoundRun&) {
    return {};
}

void host_audio_stop() {}

std::string host_audio_driver_name() {
    return "Web Audio";
}
