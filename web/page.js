// The page: a chooser for the three shows and their arguments, then one show on the canvas. The show
// runs in a worker of its own (web/show_worker.js), which draws into the canvas and feeds the sound's
// player itself; the page's main thread keeps the chooser, the keys and taps (posted to the worker),
// fullscreen and the start screen. A show runs once per page load (its runtime ends with it); "Choose
// again" loads the page anew. The page's
// address can also name the show and start it at once, for links and for the browser test:
//   index.html?program=intro&start=1     moddemo also takes &speed=N, s3mdemo &setup=1&device=..&rate=..
//   &options=--clock=virtual+--trace=/dev/stdout   platform options passed through
//   &start_at=PHASE   the show from one of its phases on (--start-at: a phase's name or a tick)
//   &record_audio=SECONDS   the sound's first seconds kept for the browser test (web/audio_web.js)
//   &watch_audio=1          the sound's render quanta counted for the browser test (web/audio_web.js)
//   &sample_at=K1,K2        the canvas read back at those refreshes for the browser test (web/host_web.js)
// Where the browser lets no sound start without a click or a key, a link shows a start screen and
// starts the show and its sound together on the first click, tap or key.
'use strict';

const SHOWS = ['moddemo', 's3mdemo', 'intro'];
const RATES = [11025, 22050, 32000, 44100, 48000]; // the kit's set-up menu's mixing rates, by choice
const form = document.getElementById('chooser');
const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const statusLine = document.getElementById('status');
const errorBox = document.getElementById('error');
const progressBox = document.getElementById('progress');
const startScreen = document.getElementById('start-screen');
const againLink = document.getElementById('again');
const fullscreenButton = document.getElementById('fullscreen');

function showError(text) {
  errorBox.hidden = false;
  const line = document.createElement('div');
  line.textContent = text;
  errorBox.appendChild(line);
}

// The kit's set-up menu reads its answers a line at a time from standard input; in the page that is
// the form's choices, in the order the menu asks for them (item, then its answer; Enter starts).
function setupAnswers(choice) {
  const answers = ['1', choice.device, '2', choice.rate];
  if (choice.stereo === '0') answers.push('3');
  if (choice.amiga === '1') answers.push('4');
  answers.push('');
  return answers;
}

// The show's command line from the choice (the form's or the link's): the one place where the page's
// settings become arguments. Throws on options that are not platform options.
function programArguments(choice) {
  const args = [];
  if (choice.program === 'moddemo' && choice.speed !== undefined && choice.speed !== '1') args.push(choice.speed);
  if (choice.program === 's3mdemo' && choice.setup) args.push('-c');
  for (const option of (choice.options || '').split(/\s+/).filter((word) => word !== '')) {
    if (!option.startsWith('--')) throw new Error(`options: "${option}" is not a platform option (they begin with --)`);
    args.push(option);
  }
  if (choice.startAt) args.push('--start-at=' + choice.startAt);
  args.push('--data=/data');
  return args;
}

// The form's choice, with the options and the start point of the link that showed it (they have no
// field of their own).
function choiceFromForm() {
  const data = new FormData(form);
  const choice = Object.fromEntries(data.entries());
  choice.setup = data.get('setup') === 'on';
  const query = new URLSearchParams(location.search);
  choice.options = query.get('options') || '';
  choice.startAt = query.get('start_at') || '';
  return choice;
}

// The link's choice, with the link's test settings; null when the link starts nothing. An empty
// speed is the default one.
function choiceFromAddress(query) {
  return { program: query.get('program') || 'moddemo', speed: query.get('speed') || '1',
           setup: query.get('setup') === '1', device: query.get('device') || '1', rate: query.get('rate') || '4',
           stereo: query.get('stereo') || '1', amiga: query.get('amiga') || '0', options: query.get('options') || '',
           recordAudio: Number(query.get('record_audio')) || 0, watchAudio: query.get('watch_audio') === '1',
           sampleAt: (query.get('sample_at') || '').split(',').filter((k) => k !== '').map(Number),
           startAt: query.get('start_at') || '' };
}

// The chooser again with the same settings ("Choose again"): the show, its settings, the options.
function linkTo(choice) {
  const query = new URLSearchParams({ program: choice.program });
  if (choice.program === 'moddemo' && choice.speed && choice.speed !== '1') query.set('speed', choice.speed);
  if (choice.program === 's3mdemo' && choice.setup) {
    query.set('setup', '1');
    for (const name of ['device', 'rate', 'stereo', 'amiga']) query.set(name, choice[name]);
  }
  if (choice.options) query.set('options', choice.options);
  if (choice.startAt) query.set('start_at', choice.startAt);
  return `index.html?${query}`;
}

// The form shows the choice (a link's too) and only the settings of the chosen show.
function showChoice(choice) {
  for (const [name, value] of Object.entries(choice)) {
    const field = form.elements[name];
    if (!field || typeof value === 'object') continue;
    if (field.type === 'checkbox') field.checked = Boolean(value);
    else field.value = String(value);
  }
  showSettingsOf(form.elements.program.value);
}

function showSettingsOf(program) {
  for (const box of form.querySelectorAll('[data-show]')) box.hidden = box.dataset.show !== program;
}

// Fetches a file with a progress report of the bytes as they arrive (decoded: servers that send
// the precompressed copies, .gz or .br, with a Content-Encoding, give the whole file's bytes).
async function fetchWithProgress(url, onBytes) {
  const response = await fetch(url).catch((error) => {
    throw new Error(`cannot load ${url} (${error.message})`);
  });
  if (!response.ok) throw new Error(`cannot load ${url} (${response.status} ${response.statusText})`);
  if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    length += value.length;
    onBytes(value.length);
  }
  const whole = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// The big files' sizes, from the small manifest the build writes beside them (sizes.json): the
// Content-Length of a compressed response is not the size of the body it decodes to. An empty list
// where the manifest cannot be read: the bar then shows the bytes alone.
async function bigFileSizes() {
  try {
    const response = await fetch('sizes.json', { cache: 'no-cache' });
    return response.ok ? await response.json() : {};
  } catch (error) {
    return {};
  }
}

// The two big files with one progress bar over both (its figures also in Module.loading, for the
// browser test).
async function loadBigFiles() {
  const bar = progressBox.querySelector('progress');
  const text = progressBox.querySelector('span');
  const names = ['shows.wasm', 'data.data'];
  const sizes = await bigFileSizes();
  const loading = { loaded: 0, total: names.every((name) => sizes[name] > 0) ? names.reduce((sum, name) => sum + sizes[name], 0) : 0 };
  Module.loading = loading;
  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);
  const onBytes = (bytes) => {
    loading.loaded += bytes;
    if (loading.total > 0) bar.value = Math.min(1, loading.loaded / loading.total);
    text.textContent = loading.total > 0 ? `Loading: ${megabytes(loading.loaded)} of ${megabytes(loading.total)} MB`
                                         : `Loading: ${megabytes(loading.loaded)} MB`;
  };
  onBytes(0);
  progressBox.hidden = false;
  const [wasm, data] = await Promise.all(names.map((name) => fetchWithProgress(name, onBytes)));
  progressBox.hidden = true;
  return { wasm, data };
}

// The sound: a context at the show's rate with the player loaded, running. Browsers start a context
// only after a click or a key: one made without such a gesture stays suspended, and resume() pending.
function makeAudioContext(rate) {
  if (typeof AudioContext === 'undefined' || typeof AudioWorkletNode === 'undefined') return null;
  try {
    return new AudioContext({ sampleRate: rate });
  } catch (error) {
    return new AudioContext();
  }
}

// How long a context that the browser lets start may take to run: Firefox takes a second or more
// after the click. A machine without a sound device never runs it; the show then plays silently.
const SOUND_START_LIMIT_MS = 8000;
// How long a link waits for a context made without a gesture before it asks for one.
const LINK_SOUND_WAIT_MS = 300;

// Resolves true once the context runs, false when it has not after waitMs (or was closed): waits for
// its state to change rather than for a fixed time.
function soundRunning(context, waitMs) {
  if (!context || context.state === 'running') return Promise.resolve(true);
  return new Promise((done) => {
    const finish = () => {
      clearTimeout(timer);
      context.removeEventListener('statechange', onChange);
      done(context.state === 'running');
    };
    const onChange = () => context.state !== 'suspended' && finish();
    const timer = setTimeout(finish, waitMs);
    context.addEventListener('statechange', onChange);
    context.resume().catch(() => {});
  });
}

// Whether the browser would start the context without a gesture (Firefox says so; elsewhere a short
// wait tells).
function soundAllowedWithoutGesture(context) {
  if (navigator.getAutoplayPolicy) return navigator.getAutoplayPolicy(context) === 'allowed';
  return soundRunning(context, LINK_SOUND_WAIT_MS);
}

// The start screen: resolves on the first click, tap or key, within which the context resumes (a
// browser counts a touch as a gesture when the finger lifts, so the screen waits for pointerup).
function waitForGesture(program) {
  Module.askedForGesture = true;
  startScreen.hidden = false;
  startScreen.querySelector('strong').textContent = program;
  startScreen.focus();
  return new Promise((done) => {
    const go = (event) => {
      event.preventDefault();
      event.stopPropagation();
      window.removeEventListener('keydown', go, true);
      startScreen.removeEventListener('pointerup', go);
      startScreen.hidden = true;
      if (Module.audioContext) Module.audioContext.resume().catch(() => {});
      done();
    };
    window.addEventListener('keydown', go, true);
    startScreen.addEventListener('pointerup', go);
  });
}

// The sound's start: a click on Start is the gesture itself; a link asks for one on the start screen
// where the browser wants one. Then the context runs, or (no sound device) the show runs silently.
async function startSound(context, program, fromLink) {
  if (!context) return;
  if (fromLink && !(await soundAllowedWithoutGesture(context))) await waitForGesture(program);
  statusLine.textContent = `Starting the sound of ${program}...`;
  if (!(await soundRunning(context, SOUND_START_LIMIT_MS))) {
    Module.audioContext = null;
    Module.withoutSound = true;
  }
}

// The kit's one line on standard error when the sound starts, saying what plays it ("sound: Web Audio,
// 48000 Hz stereo", "sound: the silent device; the show plays silently"): news, not an error. A sound
// failure's line goes on past the format ("...; choose 0. Silent device under ...").
function isSoundReport(line) {
  return /^sound: .*(\d+ Hz (stereo|mono)|the show plays silently)$/.test(line);
}

function describeEnd(choice, errors) {
  if (errors.length > 0) {
    statusLine.textContent = `${choice.program} ended with an error.`;
    for (const line of errors) showError(line);
  } else {
    statusLine.textContent = `${choice.program} ended.`;
  }
  againLink.href = linkTo(choice);
  againLink.hidden = false;
  if (document.fullscreenElement) document.exitFullscreen();
}

// The keys the show takes, as the BIOS reports them: keys without a character as 0 and then the PC
// scan code.
const SCAN_CODES = {
  F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
  F11: 0x85, F12: 0x86, Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
  End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
};
const CONTROL_CODES = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
const TAP_CODE = 32; // a tap on the picture is a press of the space bar

function codesOf(event) {
  if (event.key in CONTROL_CODES) return [CONTROL_CODES[event.key]];
  if (event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
    return [event.key.charCodeAt(0)];
  if (event.key in SCAN_CODES) return [0, SCAN_CODES[event.key]];
  return []; // modifiers alone put nothing into the keyboard buffer
}

// The show on the page while it runs: the keys and taps go to its worker, the canvas is laid out by
// the size of the picture the worker draws.
const show = { worker: null, active: false, width: 320, height: 200, filesKept: Promise.resolve(), latencyTimer: 0 };

// The browser's own keys keep their actions (reload, fullscreen, developer tools, back and forward,
// tabs, the address bar): the show never sees them. Every other key is the show's.
function isBrowserKey(event) {
  if (event.ctrlKey || event.metaKey || ['F5', 'F11', 'F12'].includes(event.key)) return true;
  return event.altKey && (event.key === 'ArrowLeft' || event.key === 'ArrowRight');
}

// While a show runs every other key is the show's, whatever has the focus: a focused button takes no
// Space or Enter (they would press it) and the page scrolls by none.
function onKeyDown(event) {
  if (!show.active || isBrowserKey(event)) return;
  const codes = codesOf(event);
  if (codes.length === 0) return;
  event.preventDefault();
  event.stopPropagation();
  show.worker.postMessage({ type: 'keys', codes });
}

function onKeyUp(event) {
  if (show.active && !isBrowserKey(event) && codesOf(event).length > 0) event.preventDefault();
}

function onTap(event) {
  if (!show.active || event.button > 0) return;
  event.preventDefault();
  show.worker.postMessage({ type: 'keys', codes: [TAP_CODE] });
}

// The space the picture may take: the whole screen in fullscreen, else the page's width and the
// height below the canvas's top.
function space() {
  if (document.fullscreenElement) return { width: window.innerWidth, height: window.innerHeight };
  const top = Math.max(0, canvas.getBoundingClientRect().top + window.scrollY);
  return { width: document.documentElement.clientWidth - 16, height: window.innerHeight - top - 16 };
}

// The canvas holds the picture at its own size (320 x 200, or the 640 x 400 text screen); it is shown
// at 320 N x 240 N, N the largest whole number that fits, nearest neighbour; below N = 1 (a narrow
// phone) at the width that fits. Where the text screen would lose rows (shown less than 640 x 400
// wide and high), the browser scales it smoothly: every line stays, a little soft.
function layout() {
  const { width, height } = space();
  const fit = Math.min(width / 320, height / 240);
  const scale = fit >= 1 ? Math.floor(fit) : Math.max(0.25, Math.min(1, width / 320));
  canvas.style.width = `${320 * scale}px`;
  canvas.style.height = `${240 * scale}px`;
  const shrunk = 320 * scale < show.width || 240 * scale < show.height;
  canvas.style.imageRendering = shrunk ? 'auto' : 'pixelated';
}

// The Fullscreen button is there while a show runs: fullscreen shows the picture alone.
function listenToShow(on) {
  show.active = on;
  fullscreenButton.hidden = !on;
  const change = on ? 'addEventListener' : 'removeEventListener';
  window[change]('keydown', onKeyDown, true);
  window[change]('keyup', onKeyUp, true);
  stage[change]('pointerdown', onTap);
}

// The browser test's questions to the worker (web/show_worker.js), answered with a promise.
const questions = { next: 1, pending: new Map() };
function ask(what) {
  return new Promise((done) => {
    const id = questions.next++;
    questions.pending.set(id, done);
    show.worker.postMessage({ type: 'ask', id, what });
  });
}

// The sound's player on the page's context, fed by the worker over the port it sends (web/audio_web.js);
// with the browser test's watch between it and the speakers where the link asks for one.
function connectPlayer(port, watchAudio) {
  const context = Module.audioContext;
  const player = new AudioWorkletNode(context, 'show-player', { numberOfInputs: 0, outputChannelCount: [2] });
  player.port.postMessage({ port }, [port]);
  let last = player;
  if (watchAudio) {
    Module.soundWatch = new AudioWorkletNode(context, 'sound-watch', { outputChannelCount: [2] });
    last.connect(Module.soundWatch);
    last = Module.soundWatch;
  }
  last.connect(context.destination);
  followLatency(context);
}

// The context tells its output's latency only once it plays (Chromium's grows by tens of ms then, with
// a sound server), and it may change: the worker, which counts it in the time each render is heard
// at, hears of every change of a millisecond or more.
const LATENCY_POLL_MS = 250;
function followLatency(context) {
  let told = contextLatency(context);
  clearInterval(show.latencyTimer);
  show.latencyTimer = setInterval(() => {
    const latency = contextLatency(context);
    if (Math.abs(latency - told) < 0.001) return;
    told = latency;
    show.worker.postMessage({ type: 'audio-latency', seconds: latency });
  }, LATENCY_POLL_MS);
}

// What the render quanta that reached the speakers so far were (a promise), for the browser test.
function watchCounts() {
  return askWatch('counts');
}

// The last frames that reached the speakers, with when they are heard, for the browser test: the
// context frame after them, and the page's time (performance.timeOrigin + performance.now(), in ms)
// at which one context time is heard: the context's time now, plus its latencies. (The context's
// output timestamp would be finer, but Chromium's is stale for a while after a freeze of the page.)
async function watchTail() {
  const tail = await askWatch('tail');
  if (!tail) return null;
  const context = Module.audioContext;
  const latencyMs = contextLatency(context) * 1000;
  return { ...tail, stampContextTime: context.currentTime, latencyMs,
           stampPageMs: performance.timeOrigin + performance.now() + latencyMs };
}

function askWatch(what) {
  const watch = Module.soundWatch;
  if (!watch) return Promise.resolve(null);
  return new Promise((done) => {
    watch.port.onmessage = (event) => done(event.data);
    watch.port.postMessage(what);
  });
}

// Which shows make sound: the intro never does, s3mdemo not when its set-up menu chooses none.
function hasSound(choice) {
  if (choice.program === 'intro') return false;
  return !(choice.program === 's3mdemo' && choice.setup && choice.device === '0');
}

// What runs, in words, for the status line: the show and the settings that change it.
function describeShow(choice) {
  let what = choice.program;
  if (choice.program === 'moddemo' && choice.speed && choice.speed !== '1') what += ` at animation speed ${choice.speed}`;
  if (choice.program === 's3mdemo' && choice.setup) what += ' with its sound set-up menu';
  if (choice.startAt) what += ` from ${choice.startAt}`;
  return what;
}

// What the show's worker tells the page, by message type.
function showMessages(choice, errors) {
  const program = choice.program;
  const running = describeShow(choice) + (Module.withoutSound ? ' runs without sound (the browser started none)' : ' runs');
  return {
    stdout: (message) => console.log(message.line),
    stderr: (message) => {
      console.warn(message.line);
      if (isSoundReport(message.line)) statusLine.textContent = Module.withoutSound ? running + '.' : `${running}; ${message.line}`;
      else if (message.started) errors.push(message.line);
    },
    canvas: (message) => {
      if (message.open) statusLine.textContent = running + '.';
      listenToShow(message.open);
    },
    size: (message) => {
      [show.width, show.height] = [message.width, message.height];
      [Module.pictureWidth, Module.pictureHeight] = [message.width, message.height];
      layout();
    },
    drawn: (message) => {
      Module.framesDrawn = message.count;
      Module.audioBuffersFilled = message.audioBuffersFilled;
    },
    sample: (message) => {
      Module.canvasSamples = Module.canvasSamples || {};
      Module.canvasSamples[message.refresh] = message;
    },
    'audio-open': (message) => connectPlayer(message.port, Boolean(choice.watchAudio)),
    'audio-record': (message) => (Module.audioRecord = message.record),
    answer: (message) => {
      questions.pending.get(message.id)(message.value);
      questions.pending.delete(message.id);
    },
    exit: (message) => {
      listenToShow(false);
      clearInterval(show.latencyTimer);
      Module.exitStatus = message.status;
      Module.endedWithError = errors.length > 0;
      describeEnd(choice, errors);
    },
    abort: (message) => {
      listenToShow(false);
      clearInterval(show.latencyTimer);
      Module.exitStatus = Module.exitStatus ?? -1;
      showError(`${program} stopped: ${message.what}`);
    },
  };
}

// Runs the show: loads it and its data, meanwhile starts its sound (on the gesture the browser wants,
// if it wants one), and starts its worker with the canvas, the files and the sound's rate.
async function start(choice, fromLink) {
  const args = programArguments(choice);
  if (!canvas.transferControlToOffscreen || typeof Worker === 'undefined')
    throw new Error('This browser cannot draw from a worker (no OffscreenCanvas), which the shows need. ' +
                    'Try a current Chromium or Firefox.');
  // The settings stay to be seen; the show's radio button stays clearly checked, and holds.
  form.querySelectorAll('input:not([type=radio]), select, #start').forEach((element) => (element.disabled = true));
  form.elements.program.forEach((radio) => radio.addEventListener('click', (event) => event.preventDefault()));
  const answers = choice.program === 's3mdemo' && choice.setup ? setupAnswers(choice) : [];
  const rate = choice.program === 's3mdemo' && choice.setup ? RATES[Number(choice.rate)] || 48000 : 48000;
  // Made here, within the click on Start where there is one: that click is the gesture.
  const context = hasSound(choice) ? makeAudioContext(rate) : null;
  statusLine.textContent = `Loading ${describeShow(choice)}...`;
  // What the page knows of the show, also for the browser test.
  window.Module = { audioContext: context, framesDrawn: 0, ask, webAudio: { watchCounts, watchTail } };
  await show.filesKept;
  ownFiles.disable();
  const own = ownFiles.all();
  const [files] = await Promise.all([loadBigFiles(), startSound(context, choice.program, fromLink)]);
  if (Module.audioContext) await preparePlayer(context);
  const errors = [];
  const onMessage = showMessages(choice, errors);
  show.worker = new Worker('show_worker.js');
  show.worker.onmessage = (event) => onMessage[event.data.type](event.data);
  show.worker.onerror = (event) => onMessage.abort({ what: event.message || 'the show\'s worker failed' });
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();
  canvas.focus();
  stage.scrollIntoView({ block: 'nearest' }); // on a small screen the chooser may fill it
  const offscreen = canvas.transferControlToOffscreen();
  show.worker.postMessage({ type: 'start', program: choice.program, args, canvas: offscreen, wasm: files.wasm.buffer,
                            data: files.data.buffer, audioRate: Module.audioContext ? Module.audioContext.sampleRate : 0,
                            audioLatency: Module.audioContext ? contextLatency(Module.audioContext) : 0,
                            answers, recordAudioSeconds: choice.recordAudio || 0, sampleRefreshes: choice.sampleAt || [],
                            ownFiles: own, dropDefaultFiles: ownFiles.defaultsToDrop() },
                          [offscreen, files.wasm.buffer, files.data.buffer, ...own.map((file) => file.bytes.buffer)]);
}

// From the player's output to the speakers, in seconds: the context's processing and the device's.
function contextLatency(context) {
  return (context.baseLatency || 0) + (context.outputLatency || 0);
}

// The player of the sound, loaded into the context before the show starts (web/audio_worklet.js).
function preparePlayer(context) {
  if (!context.playerLoaded) context.playerLoaded = context.audioWorklet.addModule('audio_worklet.js');
  return context.playerLoaded;
}

function failOnPage(error) {
  statusLine.textContent = 'The show cannot run.';
  showError(error.message || String(error));
  if (location.protocol === 'file:')
    showError('This browser loads no files for a page opened from the disk (file://). Serve the folder with ' +
              'a web server (./demo web does, or python3 -m http.server in the folder) and open the address ' +
              'it gives.');
}

function begin(choice, fromLink) {
  start(choice, fromLink).catch(failOnPage);
}

window.addEventListener('error', (event) => showError(event.message));
window.addEventListener('unhandledrejection', (event) => showError(String(event.reason?.message || event.reason)));
form.addEventListener('submit', (event) => {
  event.preventDefault();
  begin(choiceFromForm(), false);
});
form.elements.program.forEach((radio) => radio.addEventListener('change', () => {
  showSettingsOf(radio.value);
  ownFiles.showFilesOf(radio.value);
}));
fullscreenButton.addEventListener('click', (event) => {
  event.currentTarget.blur(); // the keys are the show's, not the button's
  stage.requestFullscreen();
});

function setUpPage() {
  if (typeof WebAssembly !== 'object') {
    statusLine.textContent = 'The shows cannot run here.';
    showError('This browser has no WebAssembly, which the shows need. Try a current Chromium or Firefox.');
    form.querySelectorAll('input, select, button').forEach((element) => (element.disabled = true));
    return;
  }
  const query = new URLSearchParams(location.search);
  const choice = choiceFromAddress(query);
  // A start waits for the kept files, which the show reads.
  show.filesKept = ownFiles.setUp(SHOWS.includes(choice.program) ? choice.program : 'moddemo')
                       .catch((error) => showError(error.message));
  if (!SHOWS.includes(choice.program)) {
    showError(`There is no show called "${choice.program}" (program= takes moddemo, s3mdemo or intro).`);
    showChoice({ ...choice, program: 'moddemo' });
    return;
  }
  showChoice(choice);
  if (query.get('start') === '1') begin(choice, true);
}

setUpPage();
