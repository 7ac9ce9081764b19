// Two outputs are one file when their paths are the same once made absolute and plain, or when both
// exist and reach one file (a link, a second name).
#include "platform/internal/output_names.h"

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An output's path, made absolute, with the option that named it for the message.
struct NamedOutput {
    const char* option;
    fs::path path;
};

bool one_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const fs::file_status status = fs::status(a, error);
    // A folder is not a regular file either, so it ends here too.
    if (fs::exists(status) && !fs::is_regular_file(status)) return false; // a device, a pipe
    // weakly_canonical also works for files still to be created: it resolves the part that exists
    // and tidies the rest, so "x/../a.wav" equals "a.wav". A failure gives an empty path, and the
    // error test keeps two of those from counting as equal.
    if (fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error) return true;
    // Finds hard links, whose paths stay different after resolving.
    return fs::exists(status) && fs::equivalent(a, b, error) && !error;
}

std::vector<NamedOutput> outputs_of(const PlatformOptions& options) {
    std::vector<NamedOutput> outputs;
    std::error_code error;
    if (!options.trace_file.empty()) outputs.push_back({"--trace", fs::absolute(options.trace_file, error)});
    if (!options.wav_file.empty()) outputs.push_back({"--wav", fs::absolute(options.wav_file, error)});
    if (!options.video_file.empty()) outputs.push_back({"--video", fs::absolute(options.video_file, error)});
    // The file inside the folder is what can clash: "--wav=out/audio.wav" with "--capture=out" is
    // caught.
    if (!options.capture_dir.empty())
        outputs.push_back({"--capture", fs::absolute(options.capture_dir, error) / "audio.wav"});
    return outputs;
}

} // namespace

std::string outputs_sharing_a_file(const PlatformOptions& options) {
    const std::vector<NamedOutput> outputs = outputs_of(options);
    // Compares each pair once, in the order of outputs_of, and stops at the first match.
    for (size_t i = 0; i < outputs.size(); ++i)
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (one_file(outputs[i].path, outputs[j].path))
                return std::string(outputs[i].option) + " and " + outputs[j].option + " name one file (" +
                       outputs[j].path.lexically_normal().string() +
                       "); give each output a file of its own\n";
    return {};
}
