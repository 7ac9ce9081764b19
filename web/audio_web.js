// The Web Audio side of the browser build's sound output (kit/output_web.cpp): a script processor
// that asks the program's mixer for each buffer it plays. Browsers let a context sound only after a
// click or a key; the page makes the context on the click that starts a show (Module.audioContext)
// and resumes it on any later click or key.
//
// For the browser test, Module.recordAudioSeconds (index.html?record_audio=SECONDS) keeps the first
// SECONDS of the module as the processor received them in Module.audioRecord: interleaved float frames
// from the module's first frame on, with the context's rate and the machine time at which the output
// opened (the show starts its module at that same instant).
Module.webAudio = (function () {
  const BUFFER_FRAMES = 2048; // about 43 ms at 48 kHz
  const state = { context: null, processor: null, channels: 2 };

  function startRecording(rate, channels, openedAt) {
    const seconds = Number(Module.recordAudioSeconds) || 0;
    if (seconds <= 0) return;
    Module.audioRecord = { rate, channels, openedAt, length: 0, complete: false,
                           samples: new Float32Array(Math.round(seconds * rate) * channels) };
  }

  // Appends what the mixer rendered into this buffer, from the first buffer with the module on.
  function record(pointer, frames, moduleAttached) {
    const recording = Module.audioRecord;
    if (!recording || recording.complete || (recording.length === 0 && !moduleAttached)) return;
    const wanted = Math.min(frames * state.channels, recording.samples.length - recording.length);
    recording.samples.set(HEAPF32.subarray(pointer >> 2, (pointer >> 2) + wanted), recording.length);
    recording.length += wanted;
    recording.complete = recording.length === recording.samples.length;
  }

  function fill(event) {
    const output = event.outputBuffer;
    const frames = output.length;
    let pointer = 0;
    let moduleAttached = false;
    try {
      moduleAttached = Module['_web_audio_module_attached']() !== 0;
      pointer = Module['_web_audio_fill'](frames);
    } catch (error) {
      pointer = 0; // the program has ended: silence until the processor is taken away
    }
    if (pointer) record(pointer, frames, moduleAttached);
    for (let c = 0; c < output.numberOfChannels; ++c) {
      const samples = output.getChannelData(c);
      if (!pointer) {
        samples.fill(0);
        continue;
      }
      const base = (pointer >> 2) + Math.min(c, state.channels - 1);
      for (let i = 0; i < frames; ++i) samples[i] = HEAPF32[base + i * state.channels];
    }
    if (pointer) Module.audioBuffersFilled = (Module.audioBuffersFilled || 0) + 1;
    if (pointer && Module.onAudioBuffer) Module.onAudioBuffer(output);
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
      return typeof AudioContext !== 'undefined';
    },
    // Starts the processor; returns the context's rate, or 0 when there is no context.
    open(rate, channels, openedAt) {
      if (!this.available()) return 0;
      state.context = contextAt(rate);
      Module.audioContext = state.context;
      state.channels = channels;
      state.processor = state.context.createScriptProcessor(BUFFER_FRAMES, 0, 2);
      state.processor.onaudioprocess = fill;
      state.processor.connect(state.context.destination);
      startRecording(state.context.sampleRate, channels, openedAt);
      if (state.context.state !== 'running') state.context.resume();
      return state.context.sampleRate;
    },
    close() {
      if (!state.processor) return;
      state.processor.onaudioprocess = null;
      state.processor.disconnect();
      state.processor = null;
    },
  };
})();
