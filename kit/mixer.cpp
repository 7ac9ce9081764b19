// The mixer over libopenmpt: one module at a time, looping at its end, with start and stop ramps.
#include "kit/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "kit/devices.h"
#include "kit/module.h"
#include "kit/render_ahead.h"

namespace {

enum class Ramp : uint8_t { silent, fading_in, full, fading_out };

// The playing module and its ramp, guarded by `lock`: written by the program's thread (start,
// stop) and by the output's thread (rendering). The position fields are published for readers
// that must not wait for the lock.
struct MixerState {
    std::mutex lock;
    std::condition_variable faded;
    KitModule* module = nullptr;
    Ramp ramp = Ramp::silent;
    int32_t rate = 0;
    int32_t ramp_length = 1;
    int32_t ramp_position = 0; // gain = ramp_position / ramp_length
    int64_t frames_played = 0;
    int64_t first_end_frame = 0; // where one pass through the song ends, by its duration
    int32_t repeats = MIXER_LOOP_FOREVER;
    bool ended = false; // a song that ends has given its last frame
    bool paused = false;
    KitPacing pacing = KitPacing::machine;
    // The machine's pacing: song frame `start_frame` is due at machine time `start_time` (the start,
    // moved by a skip), and a pull that found the song late fades it out and drops what has passed.
    MachineTime start_time = 0;
    int64_t start_frame = 0;
    bool catching_up = false;
    bool realign = false; // a new song, or a pause: the next pull in step puts it on machine time
    const OutputPulls* ahead = nullptr; // the pulls a song is decoded ahead of; none: read in step
    std::atomic<const KitModule*> published_module{nullptr};
    std::atomic<int64_t> published_frames{0};
    std::atomic<int32_t> published_order{0};
    std::atomic<int32_t> published_row{0};
    std::atomic<bool> published_end{false};
    std::atomic<int64_t> ahead_origin{-1}; // the output frame of song frame 0 while decoding ahead, else -1
};
MixerState mixer;

void configure(openmpt::module& music, const KitPlayer& player, int32_t repeats) {
    music.set_repeat_count(repeats); // the shows loop at the end, as the kits of the period did
    music.set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT,
                           player.stereo_separation_percent);
    music.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 0); // the library's default
    const bool amiga = kit_settings().interpolation == KitInterpolation::amiga;
    music.ctl_set_boolean("render.resampler.emulate_amiga", amiga);
}

// Applies the ramp's gain frame by frame; called with the lock held.
void apply_ramp(float* out, size_t frames, int channels) {
    for (size_t i = 0; i < frames; ++i) {
        if (mixer.ramp == Ramp::full) return;
        if (mixer.ramp == Ramp::fading_in && mixer.ramp_position < mixer.ramp_length) ++mixer.ramp_position;
        if (mixer.ramp == Ramp::fading_out && mixer.ramp_position > 0) --mixer.ramp_position;
        const float gain = float(mixer.ramp_position) / float(mixer.ramp_length);
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] *= gain;
        if (mixer.ramp == Ramp::fading_in && mixer.ramp_position == mixer.ramp_length)
            mixer.ramp = Ramp::full;
        if (mixer.ramp == Ramp::fading_out && mixer.ramp_position == 0) {
            mixer.ramp = Ramp::silent;
            mixer.faded.notify_all();
        }
    }
}

size_t read_module(float* out, size_t frames, int channels) {
    if (render_ahead_running()) return render_ahead_take(out, frames);
    openmpt::module& music = *mixer.module->music;
    try {
        return channels == 2 ? music.read_interleaved_stereo(mixer.rate, frames, out)
                             : music.read(mixer.rate, frames, out);
    } catch (...) {
        return 0; // a decoder failure in mid-song is heard as silence, never as a stop of the program
    }
}

// Turns a sounding ramp to the fade-out; called with the lock held.
void begin_fade_out() {
    if (mixer.ramp == Ramp::fading_in || mixer.ramp == Ramp::full) mixer.ramp = Ramp::fading_out;
    if (mixer.ramp == Ramp::fading_out && mixer.ramp_position == 0) mixer.ramp = Ramp::silent;
}

// The decoder has nothing more: the song has ended, and the mixer is silent from here. Lock held.
void end_song() {
    mixer.ended = true;
    mixer.ramp = Ramp::silent;
    mixer.faded.notify_all();
}

// Reads and ramps `frames` frames; returns those the decoder gave. Lock held.
size_t render_ramped(float* out, size_t frames, int channels) {
    const size_t rendered = read_module(out, frames, channels);
    apply_ramp(out, rendered, channels);
    mixer.frames_played += int64_t(rendered);
    return rendered;
}

// Renders the module into out, in one read of the decoder. A song that ends ends where the decoder
// gives fewer frames than asked for (a looping one only falls silent where the decoder fails).
// Returns the frames rendered; lock held.
size_t render_module(float* out, size_t frames, int channels) {
    const size_t rendered = render_ramped(out, frames, channels);
    if (rendered < frames && mixer.repeats != MIXER_LOOP_FOREVER) end_song();
    return rendered;
}

// The song frame that machine time `now` is at. Lock held.
int64_t due_frame(MachineTime now) {
    return mixer.start_frame + (now - mixer.start_time) * mixer.rate / DOT_CLOCK_HZ;
}

// Decodes and drops the song up to frame `target`, at most MOST_DROPPED_SECONDS_PER_PULL of it, into
// `scratch` (room for `room` frames). True once the song stands at the target, or has ended. Lock
// held.
bool drop_until(int64_t target, float* scratch, size_t room, int channels) {
    int64_t budget = int64_t(MOST_DROPPED_SECONDS_PER_PULL) * mixer.rate;
    while (room > 0 && budget > 0 && mixer.frames_played < target) {
        const int64_t piece = std::min({target - mixer.frames_played, budget, int64_t(room)});
        const size_t read = read_module(scratch, size_t(piece), channels);
        mixer.frames_played += int64_t(read);
        budget -= piece;
        if (read == size_t(piece)) continue;
        if (mixer.repeats != MIXER_LOOP_FOREVER) end_song(); // it ended while its time passed
        return true;
    }
    return mixer.frames_played >= target;
}

// The first pull of a song, or the first after a pause of the machine. A device's first pull comes
// when it will, and during a pause the device played silence in its own phase, so the song is up to
// a buffer early or late against machine time, too little for a drop: it waits in silence, or the
// frames that passed are dropped, and it fades in at its place. Lock held.
size_t realign_to_machine_time(float* out, size_t frames, int channels, MachineTime now) {
    mixer.realign = false;
    const int64_t due = due_frame(now);
    size_t held = 0;
    if (due < mixer.frames_played) {
        held = size_t(std::min(mixer.frames_played - due, int64_t(frames)));
        std::fill(out, out + held * size_t(channels), 0.0f);
    } else if (!drop_until(due, out, frames, channels)) {
        mixer.catching_up = true; // more than a pull's worth: the drop goes on as after a stall
        mixer.ramp = Ramp::silent;
        return 0;
    }
    if (mixer.ended) return held;
    mixer.ramp = Ramp::fading_in;
    mixer.ramp_position = 0;
    return held + render_module(out + held * size_t(channels), frames - held, channels);
}

// A pull at machine time `now` with the machine's pacing: the song as it goes on, or, once it is late,
// the rest of its fade-out, the drop and the fade-in at its place. Lock held.
size_t render_in_step(float* out, size_t frames, int channels, MachineTime now) {
    if (mixer.realign && !mixer.catching_up) return realign_to_machine_time(out, frames, channels, now);
    if (!mixer.catching_up && due_frame(now) - mixer.frames_played > mixer.rate / IN_STEP_TOLERANCE_DIVISOR) {
        mixer.catching_up = true;
        begin_fade_out();
    }
    if (!mixer.catching_up) return render_module(out, frames, channels);
    size_t done = 0;
    if (mixer.ramp == Ramp::fading_out)
        done = render_module(out, std::min(frames, size_t(mixer.ramp_position)), channels);
    if (mixer.ramp != Ramp::silent) return done; // the fade goes on in the next pull
    const int64_t target = due_frame(now) + int64_t(done);
    if (!drop_until(target, out + done * size_t(channels), frames - done, channels)) return done;
    mixer.catching_up = false;
    mixer.realign = false; // the drop put the song on machine time
    if (mixer.ended) return done;
    mixer.ramp = Ramp::fading_in;
    mixer.ramp_position = 0;
    return done + render_module(out + done * size_t(channels), frames - done, channels);
}

// The decoder was moved (a skip, a seek): the song's frame count follows it, and with the machine's
// pacing machine time goes on from the new place. Lock held.
void move_song_to_decoder() {
    const int64_t frame = std::llround(mixer.module->music->get_position_seconds() * double(mixer.rate));
    mixer.start_frame += frame - mixer.frames_played;
    mixer.frames_played = frame;
}

void publish_position() {
    mixer.published_frames.store(mixer.frames_played);
    mixer.published_end.store(mixer.ended);
    if (render_ahead_running()) {
        const RenderAheadPosition position = render_ahead_position();
        mixer.published_order.store(position.order);
        mixer.published_row.store(position.row);
        return;
    }
    openmpt::module& music = *mixer.module->music;
    mixer.published_order.store(music.get_current_order());
    mixer.published_row.store(music.get_current_row());
}

void stop_decoding_ahead() {
    mixer.ahead_origin.store(-1);
    render_ahead_stop();
}

void select_subsong(openmpt::module& music, int32_t subsong) {
    try {
        music.select_subsong(subsong);
    } catch (...) {
        music.set_position_order_row(0, 0); // a subsong the module does not have: its start
    }
}

// Decodes the song ahead from where it stands, where the output asked for it, in the pieces the
// mixer would read it in: the output's pulls, one read each. Lock held.
void start_decoding_ahead() {
    if (!mixer.ahead || mixer.ended) return;
    const RenderAheadPieces pieces{
        mixer.ahead->pull_end, mixer.ahead->pulled() - mixer.frames_played, mixer.frames_played, {0, 0}};
    mixer.ahead_origin.store(pieces.origin);
    render_ahead_start(*mixer.module->music, mixer.rate, mixer.ahead->channels, pieces);
}

} // namespace

void mixer_render_ahead(const OutputPulls* pulls) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    mixer.ahead = pulls;
    if (!pulls) stop_decoding_ahead();
}

void mixer_start(KitModule* module, int32_t rate, int32_t repeats, int32_t subsong) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    stop_decoding_ahead(); // the module in the mixer, or this one, is the caller's again
    configure(*module->music, *module->player, repeats);
    double duration = module->duration_seconds;
    if (subsong == MIXER_SONG_START) {
        module->music->set_position_order_row(0, 0);
    } else {
        select_subsong(*module->music, subsong);
        duration = module->music->get_duration_seconds();
    }
    mixer.module = module;
    mixer.rate = rate;
    mixer.ramp_length = std::max(1, ramp_frames_at(rate));
    mixer.ramp_position = 0;
    mixer.ramp = Ramp::fading_in;
    mixer.frames_played = 0;
    mixer.first_end_frame = std::llround(duration * double(rate));
    mixer.repeats = repeats;
    mixer.ended = false;
    mixer.paused = false;
    mixer.start_time = clock_now();
    mixer.start_frame = 0;
    mixer.catching_up = false;
    mixer.realign = true;
    mixer.published_module.store(module);
    start_decoding_ahead();
    publish_position();
}

void mixer_request_fade_out() {
    std::lock_guard<std::mutex> guard(mixer.lock);
    mixer.catching_up = false; // a stop ends a drop: what fades out is what sounds
    begin_fade_out();
}

void mixer_wait_faded(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> guard(mixer.lock);
    mixer.faded.wait_for(guard, timeout, [] { return mixer.ramp == Ramp::silent; });
}

void mixer_detach() {
    std::lock_guard<std::mutex> guard(mixer.lock);
    stop_decoding_ahead();
    mixer.module = nullptr;
    mixer.ramp = Ramp::silent;
    mixer.catching_up = false;
    mixer.published_module.store(nullptr);
}

bool mixer_plays(const KitModule* module) {
    return module && mixer.published_module.load() == module;
}
bool mixer_plays_any() {
    return mixer.published_module.load() != nullptr;
}

namespace {
// A pull of either kind (see mixer_render); `now` is the machine time of a pull in step (nullptr:
// none).
size_t render_pull(float* out, size_t frames, int channels, const MachineTime* now) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    size_t rendered = 0;
    size_t end = MIXER_NO_END;
    if (mixer.module && (mixer.ramp != Ramp::silent || mixer.catching_up) && !mixer.paused) {
        const bool in_step = now && mixer.pacing == KitPacing::machine;
        if (!in_step) mixer.realign = false; // the song goes on where it was
        rendered =
            in_step ? render_in_step(out, frames, channels, *now) : render_module(out, frames, channels);
        if (mixer.ended) end = rendered;
        publish_position();
    }
    for (size_t i = rendered * size_t(channels); i < frames * size_t(channels); ++i) out[i] = 0.0f;
    return end;
}

// The end of a song that ended in this pull fades within it.
void fade_end(float* out, size_t end, int channels) {
    if (end == MIXER_NO_END) return;
    const size_t length = std::min(end, size_t(mixer.ramp_length));
    fade_out_frames(out + (end - length) * size_t(channels), length, channels);
}
} // namespace

size_t mixer_render(float* out, size_t frames, int channels) {
    return render_pull(out, frames, channels, nullptr);
}

void mixer_render_faded(float* out, size_t frames, int channels) {
    fade_end(out, render_pull(out, frames, channels, nullptr), channels);
}

void mixer_render_in_step(float* out, size_t frames, int channels, MachineTime now) {
    fade_end(out, render_pull(out, frames, channels, &now), channels);
}

void mixer_realign_in_step() {
    std::lock_guard<std::mutex> guard(mixer.lock);
    mixer.realign = mixer.module != nullptr;
}

void mixer_set_pacing(KitPacing pacing) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    mixer.pacing = pacing;
}

void fade_out_frames(float* out, size_t count, int channels) {
    for (size_t i = 0; i < count; ++i) {
        const float gain = float(count - 1 - i) / float(count);
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] *= gain;
    }
}

int64_t mixer_song_frame() {
    return mixer.published_frames.load();
}

KitPosition mixer_position(const KitModule* module) {
    KitPosition position{0.0, 0, module ? module->order_count : 0, 0, false, false};
    if (!mixer_plays(module)) return position;
    const int64_t frames = mixer.published_frames.load();
    position.seconds = double(frames) / double(mixer.rate);
    position.order = mixer.published_order.load();
    position.row = mixer.published_row.load();
    position.first_end_reached = frames >= mixer.first_end_frame;
    position.ended = mixer.published_end.load();
    return position;
}

void mixer_set_paused(const KitModule* module, bool paused) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    if (mixer.module == module && module) mixer.paused = paused;
}

void mixer_skip_orders(const KitModule* module, int delta) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    if (mixer.module != module || !module) return;
    const bool ahead = render_ahead_running();
    const int32_t current = ahead ? render_ahead_position().order : mixer.module->music->get_current_order();
    stop_decoding_ahead();
    openmpt::module& music = *mixer.module->music;
    const int32_t order = std::clamp(current + delta, 0, std::max(0, module->order_count - 1));
    try {
        music.set_position_order_row(order, 0);
    } catch (...) {
        // An order the decoder cannot reach: decoding ahead goes on from where it had got to, as
        // the frames not yet taken are gone.
        if (ahead) start_decoding_ahead();
        return;
    }
    move_song_to_decoder();
    if (ahead) start_decoding_ahead();
    publish_position();
}

namespace {

// Runs `change` on the playing module's decoder, which decoding ahead gives back for it (the frames
// decoded and not yet taken are lost, as at a skip; a run that decodes ahead takes no player's keys).
template <typename Change> void change_decoder(const KitModule* module, Change change) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    if (mixer.module != module || !module || mixer.ended) return;
    const bool ahead = render_ahead_running();
    stop_decoding_ahead();
    try {
        change(*mixer.module->music);
    } catch (...) {
        // The decoder refused the change and plays on as it was.
    }
    if (ahead) start_decoding_ahead();
    publish_position();
}

} // namespace

void mixer_seek_seconds(const KitModule* module, double seconds) {
    change_decoder(module, [seconds](openmpt::module& music) {
        const double now = double(mixer.frames_played) / double(mixer.rate);
        const double end = double(mixer.first_end_frame) / double(mixer.rate);
        music.set_position_seconds(std::clamp(now + seconds, 0.0, std::max(0.0, end - 0.001)));
        move_song_to_decoder();
    });
}

void mixer_set_gain(const KitModule* module, int32_t millibel) {
    change_decoder(module, [millibel](openmpt::module& music) {
        music.set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL, millibel);
    });
}

void mixer_channel_levels(const KitModule* module, float* levels, int count) {
    std::lock_guard<std::mutex> guard(mixer.lock);
    const bool readable = mixer.module == module && module && !render_ahead_running();
    const int channels = readable ? mixer.module->music->get_num_channels() : 0;
    for (int c = 0; c < count; ++c)
        levels[c] =
            c < channels ? std::clamp(mixer.module->music->get_current_channel_vu_mono(c), 0.0f, 1.0f) : 0.0f;
}

void mixer_set_repeats(const KitModule* module, int32_t repeats) {
    change_decoder(module, [repeats](openmpt::module& music) {
        mixer.repeats = repeats;
        music.set_repeat_count(repeats);
    });
}

bool mixer_song_goes_on_past(int64_t pulled) {
    const int64_t origin = mixer.ahead_origin.load();
    return origin >= 0 && pulled - origin <= render_ahead_sure_frames();
}
