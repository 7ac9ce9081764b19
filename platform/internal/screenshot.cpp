// Ctrl+F5's screenshot, written with the capture's PNG writer so that it equals the capture's frame of
// the same refresh byte for byte.
#include "platform/internal/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/internal/capture_internal.h"

void write_screenshot(const std::string& folder, const char* program, int64_t refresh,
                      const ScreenPicture& picture) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%06lld.png", program, static_cast<long long>(refresh));
    const std::string path = (std::filesystem::path(folder) / name).string();
    std::string reason;
    if (write_indexed_png(path.c_str(), picture, reason))
        std::fprintf(stderr, "%s: screenshot %s\n", program, path.c_str());
    else
        std::fprintf(stderr, "%s: cannot write the screenshot %s: %s\n", program, path.c_str(),
                     reason.c_str());
}
