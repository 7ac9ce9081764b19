// The main thread's side of the browser build's sound output (kit/output_web.cpp): the program's mixer
// renders ahead of what the audio thread plays, and an AudioWorklet player (web/audio_worklet.js) plays
// it. The player reports every 21 ms how much it has played; on each report (and on a timer, should
// reports stop) the main thread mixes until LEAD_SECONDS of sound are waiting, so a slow frame of the
// show is covered, while the sound stays within a tenth of a second of the picture. Should the main
// thread fall behind anyway, the player plays silence, never an old block.
//
// Browsers let a context sound only after a click or a key: the page makes the context on that
// gesture (Module.audioContext) and loads the player into it; a context at another rate gets its own.
//
// For the browser test, Module.recordAudioSeconds (index.html?record_audio=SECONDS) keeps the first
// SECONDS of the module as the mixer rendered them in Module.audioRecord: interleaved float frames
// from the module's first frame on, with the context's rate and the machine time at which the output
// opened (the show starts its module at that same instant). Module.watchAudio puts a watch between the
// player and the speakers that counts silent and repeated render quanta (watchCounts()).
Module.webAudio = (function () {
  const LEAD_SECONDS = 0.07;
  // One render of the mixer, always the same length, so that the buffers the player gives back fit
  // again and the page makes no new ones: the lead is LEAD_SECONDS to one chunk (about 11 ms) more.
  const CHUNK_FRAMES = 512;
  const PUMP_INTERVAL_MS = 20;
  const state = { context: null, player: null, watch: null, channels: 2, lead: 0, sent: 0, played: 0,
                  timer: 0, open: false, spare: [], view: null };

  function startRecording(rate, channels, openedAt) {
    const seconds = Number(Module.recordAudioSeconds) || 0;
    if (seconds <= 0) return;
    Module.audioRecord = { rate, channels, openedAt, length: 0, complete: false,
                           samples: new Float32Array(Math.round(seconds * rate) * channels) };
  }

  // Appends what the mixer rendered into this chunk, from the first chunk with the module on.
  function record(samples, moduleAttached) {
    const recording = Module.audioRecord;
    if (!recording || recording.complete || (recording.length === 0 && !moduleAttached)) return;
    const wanted = Math.min(samples.length, recording.samples.length - recording.length);
    recording.samples.set(samples.subarray(0, wanted), recording.length);
    recording.length += wanted;
    recording.complete = recording.length === recording.samples.length;
  }

  // A block to send: a buffer the player gave back, or a new one.
  function blockOf(length) {
    const spare = state.spare.pop();
    return spare && spare.length === length ? spare : new Float32Array(length);
  }

  // The mixer's frames in the program's memory; the view is made anew only when they move.
  function mixed(pointer, length) {
    const view = state.view;
    if (view && view.buffer === HEAPF32.buffer && view.byteOffset === pointer && view.length === length) return view;
    state.view = HEAPF32.subarray(pointer >> 2, (pointer >> 2) + length);
    return state.view;
  }

  // Mixes `frames` frames and sends them to the player; false once the program has ended.
  function mix(frames) {
    let pointer = 0;
    let moduleAttached = false;
    try {
      moduleAttached = Module['_web_audio_module_attached']() !== 0;
      pointer = Module['_web_audio_fill'](frames);
    } catch (error) {
      pointer = 0;
    }
    if (!pointer) return false;
    const samples = blockOf(frames * state.channels);
    samples.set(mixed(pointer, samples.length));
    record(samples, moduleAttached);
    state.player.port.postMessage({ samples, channels: state.channels }, [samples.buffer]);
    state.sent += frames;
    Module.audioBuffersFilled = (Module.audioBuffersFilled || 0) + 1;
    return true;
  }

  function pump() {
    if (!state.open || !state.player) return;
    for (let queued = state.sent - state.played; queued < state.lead; queued += CHUNK_FRAMES)
      if (!mix(CHUNK_FRAMES)) return stop();
  }

  function onReport(event) {
    const report = event.data;
    state.spare.push(...report.spare);
    state.played = report.played;
    Module.audioSilentFrames = report.silentFrames;
    pump();
  }

  function connectPlayer(context) {
    if (!state.open || context !== state.context) return;
    state.player = new AudioWorkletNode(context, 'show-player', { numberOfInputs: 0, outputChannelCount: [2] });
    state.player.port.onmessage = onReport;
    let last = state.player;
    if (Module.watchAudio) {
      state.watch = new AudioWorkletNode(context, 'sound-watch', { outputChannelCount: [2] });
      last.connect(state.watch);
      last = state.watch;
    }
    last.connect(context.destination);
    state.timer = setInterval(pump, PUMP_INTERVAL_MS);
    pump();
  }

  function stop() {
    clearInterval(state.timer);
    state.timer = 0;
    state.open = false;
    if (state.player) state.player.port.postMessage({ stop: true }); // once what it has is played
  }

  function contextAt(rate) {
    const given = Module.audioContext;
    if (given && given.sampleRate === rate) return given;
    try {
      return new AudioContext({ sampleRate: rate });
    } catch (error) {
      return given || new AudioContext(); // a rate the browser refuses: the mixer follows the context's
    }
  }

  return {
    available() {
      return typeof AudioContext !== 'undefined' && typeof AudioWorkletNode !== 'undefined' && !Module.soundUnavailable;
    },
    // The player loaded into a context, once: the page starts it on the gesture that makes the context.
    prepare(context) {
      if (!context.playerLoaded) context.playerLoaded = context.audioWorklet.addModule('audio_worklet.js');
      return context.playerLoaded;
    },
    // Starts the output; returns the context's rate, or 0 when there is no context. The player joins
    // as soon as it is loaded (at once when the page loaded it before the start).
    open(rate, channels, openedAt) {
      if (!this.available()) return 0;
      const context = contextAt(rate);
      Object.assign(state, { context, channels, open: true, sent: 0, played: 0, player: null,
                             lead: Math.round(LEAD_SECONDS * context.sampleRate) });
      Module.audioContext = context;
      startRecording(context.sampleRate, channels, openedAt);
      this.prepare(context).then(() => connectPlayer(context), (error) => console.error('sound: ' + error));
      if (context.state !== 'running') context.resume();
      return context.sampleRate;
    },
    close() {
      if (state.open) stop();
    },
    // The watch's counts so far (a promise), for the browser test.
    watchCounts() {
      if (!state.watch) return Promise.resolve(null);
      return new Promise((done) => {
        state.watch.port.onmessage = (event) => done(event.data);
        state.watch.port.postMessage('counts');
      });
    },
  };
})();
