// The mixing side of the browser build's sound output (kit/output_web.cpp), in the show's worker
// (web/show_worker.js): the program's mixer renders ahead of what the audio thread plays, and an
// AudioWorklet player (web/audio_worklet.js) on the page's context plays it. The worker and the player
// talk over a MessagePort of their own, which the page hands on to the player once: the sound's
// blocks never pass through the page's main thread. The player reports every 21 ms how much it has
// played; on each report (and on a timer, should reports stop) the worker mixes until LEAD_SECONDS of
// sound are waiting, so a slow frame of the show is covered. Should the worker fall behind anyway, the
// player plays silence, never an old block.
//
// The machine's time is the master of the song: each render tells the mixer when its first frame will
// be heard (what the player still holds before it, counted on from its last report, and the context's
// own latency, Module.audioLatency), and the mixer drops with its ramps what a late start of the
// context, a freeze of the page or a busy worker made the song miss (kit/output_web.cpp).
//
// Browsers let a context sound only after a click or a key: the page makes the context on that
// gesture, loads the player into it and gives the worker its rate (Module.audioRate, 0 for none), at
// which the mixer renders.
//
// For the browser test, Module.recordAudioSeconds (index.html?record_audio=SECONDS) keeps the first
// SECONDS of the module as the mixer rendered them and sends them to the page: interleaved float
// frames from the module's first frame on, with the context's rate, the machine time at which the
// output opened (the show starts its module at that same instant) and, for each render that went on
// from the one before it with no drop, where it lies in the recording and the song frame it began at.
Module.webAudio = (function () {
  const LEAD_SECONDS = 0.07;
  // One render of the mixer, always the same length, so that the buffers the player gives back fit
  // again and the worker makes no new ones: the lead is LEAD_SECONDS to one chunk (about 11 ms) more.
  const CHUNK_FRAMES = 512;
  const PUMP_INTERVAL_MS = 20;
  // The player reports every 21 ms: a report this old means that the worker or the page stood (busy,
  // frozen), and the player has long played what it held.
  const STALE_REPORT_MS = 100;
  // While no report comes, the pump goes on as if the player played; at most this far beyond the last
  // report (the player drops what it gets too late after a stall).
  const MOST_UNREPORTED_SECONDS = 1;
  const state = { port: null, channels: 2, lead: 0, most: 0, sent: 0, played: 0, reportAt: 0, counted: false, pumpPending: false, timer: 0, open: false, spare: [],
                  view: null, recording: null };

  function startRecording(rate, channels, openedAt) {
    const seconds = Number(Module.recordAudioSeconds) || 0;
    state.recording = seconds <= 0 ? null : { rate, channels, openedAt, length: 0, chunks: [], lastWhole: false,
                                              samples: new Float32Array(Math.round(seconds * rate) * channels) };
  }

  // Appends what the mixer rendered into this chunk, from the first chunk with the module on; the
  // whole recording goes to the page. A chunk is whole when the song went on by its length, and it
  // follows a whole one: a drop's fade-in may reach into the chunk after it.
  function record(samples, moduleAttached, songFrom, songTo) {
    const recording = state.recording;
    if (!recording || (recording.length === 0 && !moduleAttached)) return;
    const whole = songTo - songFrom === samples.length / recording.channels;
    if (whole && (recording.lastWhole || recording.length === 0))
      recording.chunks.push([recording.length / recording.channels, songFrom, songTo - songFrom]);
    recording.lastWhole = whole;
    const wanted = Math.min(samples.length, recording.samples.length - recording.length);
    recording.samples.set(samples.subarray(0, wanted), recording.length);
    recording.length += wanted;
    if (recording.length < recording.samples.length) return;
    state.recording = null;
    Module.tellPage({ type: 'audio-record', record: Object.assign(recording, { complete: true }) }, [recording.samples.buffer]);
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

  // The frames the player has played by now, as far as the worker knows: its last report counted on
  // at the context's rate since the player made it, never more than were sent (an underrun plays none).
  function playedNow() {
    if (state.reportAt <= 0) return state.played;
    return Math.min(state.sent, state.played + ((Date.now() - state.reportAt) * Number(Module.audioRate)) / 1000);
  }

  // How long from now until the next frame mixed is heard, in ms: the frames the player still holds
  // and the context's own latency.
  function heardInMs() {
    return ((state.sent - playedNow()) / Number(Module.audioRate) + (Number(Module.audioLatency) || 0)) * 1000;
  }

  // Mixes `frames` frames and sends them to the player, with the Date.now() at which the player is to
  // start them; false once the program has ended.
  function mix(frames) {
    let pointer = 0;
    let moduleAttached = false;
    let songFrom = 0;
    const heardIn = heardInMs();
    try {
      moduleAttached = Module['_web_audio_module_attached']() !== 0;
      songFrom = Module['_web_audio_song_frame']();
      pointer = Module['_web_audio_fill'](frames, heardIn);
    } catch (error) {
      pointer = 0;
    }
    if (!pointer) return false;
    const samples = blockOf(frames * state.channels);
    samples.set(mixed(pointer, samples.length));
    if (state.recording) record(samples, moduleAttached, songFrom, Module['_web_audio_song_frame']());
    const startAt = Date.now() + heardIn - (Number(Module.audioLatency) || 0) * 1000;
    state.port.postMessage({ samples, channels: state.channels, startAt }, [samples.buffer]);
    state.sent += frames;
    Module.audioBuffersFilled = (Module.audioBuffersFilled || 0) + 1;
    return true;
  }

  // After a stall the player's last report is old, and it has played all it held: the pump counts it
  // so, once for each report, and mixes the whole lead at once, the drop of what the stall made the
  // song miss and the song from its place, rather than waiting for the player's next report.
  function pump() {
    if (!state.open) return;
    if (!state.counted && state.reportAt > 0 && Date.now() - state.reportAt > STALE_REPORT_MS) {
      state.played = state.sent;
      state.reportAt = Date.now();
      state.counted = true;
    }
    if (state.sent - state.played > state.most) return; // the player stands: no more piles up
    for (let queued = state.sent - playedNow(); queued < state.lead; queued += CHUNK_FRAMES)
      if (!mix(CHUNK_FRAMES)) return stop();
  }

  // After the worker was busy, its reports come in a burst, long out of date: those made before the
  // pump counted all played are passed over, and the pump waits until the burst is taken, so that it
  // counts from the newest.
  function onReport(event) {
    const report = event.data;
    state.spare.push(...report.spare);
    if (report.at < state.reportAt) return; // made before what the pump counted it played
    state.played = report.played;
    state.reportAt = report.at;
    state.counted = false;
    if (state.pumpPending) return;
    state.pumpPending = true;
    setTimeout(() => {
      state.pumpPending = false;
      pump();
    }, 0);
  }

  function stop() {
    clearInterval(state.timer);
    state.timer = 0;
    state.open = false;
    state.port.postMessage({ stop: true }); // once what it has is played
  }

  return {
    available() {
      return Number(Module.audioRate) > 0;
    },
    // Starts the output: a player of its own on the page's context, fed over a new port; returns the
    // context's rate, or 0 when there is no context.
    open(rate, channels, openedAt) {
      if (!this.available()) return 0;
      const channel = new MessageChannel();
      Object.assign(state, { port: channel.port1, channels, open: true, sent: 0, played: 0, reportAt: 0, spare: [],
                             lead: Math.round(LEAD_SECONDS * Module.audioRate),
                             most: Math.round(MOST_UNREPORTED_SECONDS * Module.audioRate) });
      state.port.onmessage = onReport;
      Module.tellPage({ type: 'audio-open', port: channel.port2 }, [channel.port2]);
      startRecording(Module.audioRate, channels, openedAt);
      state.timer = setInterval(pump, PUMP_INTERVAL_MS);
      Promise.resolve().then(pump); // once the program has the output open, at its next wait
      return Module.audioRate;
    },
    close() {
      if (state.open) stop();
    },
    // Called as the show draws each picture: a show catching up with many refreshes in a row gives the
    // worker's event loop no turn, and its sound would stop meanwhile.
    pump,
  };
})();
