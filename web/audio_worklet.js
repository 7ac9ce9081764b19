// The audio thread's side of the browser build's sound output (web/audio_web.js): a player that plays
// the frames the show's worker mixed ahead, in the order they came, and silence whenever none are
// there (an underrun never replays old frames). The worker and the player talk over a port of their
// own, which the page hands to the player first. Every few render quanta the player tells the worker
// how many frames it has played, which is what the worker mixes ahead by, and gives the played
// blocks' buffers back with it to be filled again, and when it counted them (Date.now()), so that a
// report the worker takes late, after it was busy, is not taken for a new one. Told to stop, it ends once it has played what it has.
//
// A watch for the browser test: passes its input through and counts, from the first sound on, the
// render quanta that are silent and those whose samples equal an earlier sounding quantum's; it also
// keeps the last TAIL_FRAMES frames it passed, with the context frame after them, so that the test can
// tell which part of the song is heard when. The music may repeat itself exactly, so for the first
// REPEATS_KEPT repeats and the last REPEATS_KEPT it keeps the REPEAT_FRAMES frames that end with the
// repeated quantum: the test finds what came before it in the native sound and tells a repeat of the
// music from a fault.
const REPORT_EVERY_QUANTA = 8; // about 21 ms at 48 kHz, under a third of the worker's lead
const TAIL_FRAMES = 16384; // a third of a second
const REPEATS_KEPT = 32;
const REPEAT_FRAMES = 1024;
const FROZEN_MS = 200; // a gap between render quanta this long is a freeze, not the audio thread's jitter

class ShowPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = []; // { samples: interleaved Float32Array, channels }
    this.offset = 0; // frames of blocks[0] already played
    this.played = 0;
    this.silentFrames = 0; // frames of silence played since the first block came
    this.quanta = 0;
    this.spare = []; // buffers played, to go back with the next report
    this.stopped = false;
    this.lastProcessAt = 0; // Date.now() at the last render quantum
    this.feed = null; // the port to the mixing worker, which the page hands over first
    this.port.onmessage = (event) => {
      this.feed = event.data.port;
      this.feed.onmessage = (message) => {
        if (message.data.stop) this.stopped = true;
        else this.blocks.push(message.data);
      };
    };
  }

  // Copies up to `wanted` frames of the first block into the outputs from frame `at`; returns how
  // many it copied.
  copyFromFirst(output, at, wanted) {
    const { samples, channels } = this.blocks[0];
    const frames = Math.min(wanted, samples.length / channels - this.offset);
    for (let c = 0; c < output.length; ++c) {
      const target = output[c];
      const source = Math.min(c, channels - 1);
      for (let i = 0; i < frames; ++i) target[at + i] = samples[(this.offset + i) * channels + source];
    }
    this.offset += frames;
    if (this.offset * channels >= samples.length) {
      this.blocks.shift();
      this.offset = 0;
      this.spare.push(samples);
    }
    return frames;
  }

  // After the page was frozen (the context stands still with it), what the player still holds was
  // meant for a time long past: it counts as played, and the worker's next frames, where the mixer
  // has dropped what the freeze made the song miss, come at once.
  dropAfterFreeze() {
    const now = Date.now();
    const frozen = this.lastProcessAt > 0 && now - this.lastProcessAt > FROZEN_MS;
    this.lastProcessAt = now;
    if (!frozen) return;
    for (const { samples, channels } of this.blocks) {
      this.played += samples.length / channels;
      this.spare.push(samples);
    }
    this.played -= this.offset;
    this.blocks = [];
    this.offset = 0;
  }

  process(inputs, outputs) {
    this.dropAfterFreeze();
    const output = outputs[0];
    const length = output[0].length;
    let filled = 0;
    while (filled < length && this.blocks.length > 0) filled += this.copyFromFirst(output, filled, length - filled);
    for (const channel of output) channel.fill(0, filled);
    if (this.played > 0 || filled > 0) this.silentFrames += length - filled;
    this.played += filled;
    if (++this.quanta % REPORT_EVERY_QUANTA === 0 && this.feed) {
      const spare = this.spare;
      this.spare = [];
      this.feed.postMessage({ played: this.played, at: Date.now(), silentFrames: this.silentFrames, spare },
                            spare.map((block) => block.buffer));
    }
    return !(this.stopped && this.blocks.length === 0);
  }
}

// 53 bits of two 32-bit FNV-1a hashes over the samples' bits: a chance repeat among the quanta of a
// test run is then about one in a hundred million.
function hashOf(channels) {
  let first = 0x811c9dc5;
  let second = 0x050c5d1f;
  for (const channel of channels) {
    const words = new Uint32Array(channel.buffer, channel.byteOffset, channel.length);
    for (const word of words) {
      first = Math.imul(first ^ word, 0x01000193) >>> 0;
      second = Math.imul(second ^ (word >>> 16) ^ (word << 16), 0x01000193) >>> 0;
    }
  }
  return first * 0x200000 + (second & 0x1fffff);
}

class SoundWatch extends AudioWorkletProcessor {
  constructor() {
    super();
    this.seen = new Set();
    this.counts = { quanta: 0, silent: 0, repeated: 0, repeats: [], lastRepeats: [] }; // repeats: { n, samples }
    this.tail = new Float32Array(TAIL_FRAMES * 2); // interleaved stereo, a ring
    this.tailAt = 0; // frames written into the ring so far
    this.tailEnd = 0; // the context frame after the newest
    this.port.onmessage = (event) => this.port.postMessage(event.data === 'tail' ? this.tailInOrder() : this.counts);
  }

  // The ring's frames, oldest first, and the context frame that follows the newest.
  tailInOrder() {
    const start = (this.tailAt % TAIL_FRAMES) * 2;
    const samples = new Float32Array(TAIL_FRAMES * 2);
    samples.set(this.tail.subarray(start));
    samples.set(this.tail.subarray(0, start), this.tail.length - start);
    return { samples, endFrame: this.tailEnd, rate: sampleRate };
  }

  keep(output) {
    const length = output[0].length;
    for (let i = 0; i < length; ++i, ++this.tailAt) {
      const at = (this.tailAt % TAIL_FRAMES) * 2;
      this.tail[at] = output[0][i];
      this.tail[at + 1] = output[output.length > 1 ? 1 : 0][i];
    }
    this.tailEnd = currentFrame + length;
  }

  keepRepeat(n) {
    const kept = this.counts.repeats.length < REPEATS_KEPT ? this.counts.repeats : this.counts.lastRepeats;
    kept.push({ n, samples: this.tailInOrder().samples.slice(-REPEAT_FRAMES * 2) });
    if (kept.length > REPEATS_KEPT) kept.shift();
  }

  process(inputs, outputs) {
    const input = inputs[0];
    const output = outputs[0];
    for (let c = 0; c < output.length; ++c)
      if (input[c]) output[c].set(input[c]);
      else output[c].fill(0);
    this.keep(output);
    const sounding = input.some((channel) => channel.some((sample) => sample !== 0));
    if (!sounding && this.counts.quanta === 0) return true; // before the first sound
    ++this.counts.quanta;
    if (!sounding) {
      ++this.counts.silent;
      return true;
    }
    const hash = hashOf(input);
    if (!this.seen.has(hash)) this.seen.add(hash);
    else this.keepRepeat(++this.counts.repeated);
    return true;
  }
}

registerProcessor('show-player', ShowPlayer);
registerProcessor('sound-watch', SoundWatch);
