// The floor of a capture's sound: each song of the data set decoded by the kit's mixer as a capture
// decodes it (48 kHz stereo, the player's settings, one refresh's frames at a time), with nothing else
// running, for as long as its show plays it. No capture of that show can end sooner than this decode.
//
//     sound_decode_bench DATA_DIR [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/errors.h"
#include "kit/kit.h"
#include "kit/mixer.h"
#include "kit/module.h"

namespace {

constexpr int32_t RATE = 48000;
constexpr size_t FRAMES_PER_REFRESH = 685; // 48 kHz over 70.086 Hz

struct ShowSong {
    const char* show;
    const char* file;
    const KitPlayer* player;
    double played_seconds; // from the show's start of the music to its cut
    double show_seconds;   // the whole capture
};

double decode_seconds(const ShowSong& song, const std::string& data) {
    std::ifstream in(data + "/" + song.file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    KitModuleLoad load{};
    if (bytes.empty() || kit_load_module_bytes(bytes, song.player, nullptr, load) != KIT_OK) {
        std::fprintf(stderr, "cannot load %s/%s\n", data.c_str(), song.file);
        std::exit(1);
    }
    std::vector<float> frames(FRAMES_PER_REFRESH * 2);
    const auto start = std::chrono::steady_clock::now();
    mixer_start(load.module, RATE, MIXER_LOOP_FOREVER);
    const size_t total = size_t(song.played_seconds * RATE);
    for (size_t done = 0; done < total; done += FRAMES_PER_REFRESH)
        mixer_render(frames.data(), std::min(FRAMES_PER_REFRESH, total - done), 2);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mixer_detach();
    module_release(load.module);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_decode_bench DATA_DIR [RUNS]\n");
        return 1;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const ShowSong songs[] = {{"moddemo", "live.mod", &MOD_PLAYER, 90.30, 90.33},
                              {"s3mdemo", "gripnel.s3m", &S3M_PLAYER, 139.42, 147.30}};
    std::printf("show      song          played s  best decode s  at most (show over decode)\n");
    for (const ShowSong& song : songs) {
        double best = 1e9;
        for (int i = 0; i < runs; ++i) best = std::min(best, decode_seconds(song, argv[1]));
        std::printf("%-9s %-13s %8.2f %14.3f %9.0fx\n", song.show, song.file, song.played_seconds, best,
                    song.show_seconds / best);
    }
    return 0;
}
