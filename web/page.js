// The page: a chooser for the three shows and their arguments, then one show on the canvas. A show
// runs once per page load (its runtime ends with it); "Choose again" loads the page anew. The page's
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

function choiceFromForm() {
  const data = new FormData(form);
  const choice = Object.fromEntries(data.entries());
  choice.setup = data.get('setup') === 'on';
  return choice;
}

// The link's choice, with the link's test settings; null when the link starts nothing.
function choiceFromAddress(query) {
  return { program: query.get('program') || 'moddemo', speed: query.get('speed') ?? '1',
           setup: query.get('setup') === '1', device: query.get('device') || '1', rate: query.get('rate') || '4',
           stereo: query.get('stereo') || '1', amiga: query.get('amiga') || '0', options: query.get('options') || '',
           recordAudio: Number(query.get('record_audio')) || 0, watchAudio: query.get('watch_audio') === '1',
           sampleAt: (query.get('sample_at') || '').split(',').filter((k) => k !== '').map(Number),
           startAt: query.get('start_at') || '' };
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

// Fetches a file with a progress report; the browser test and servers with precompressed copies
// (.gz, .br) both work, as the body arrives decoded.
async function fetchWithProgress(url, onBytes) {
  const response = await fetch(url).catch((error) => {
    throw new Error(`cannot load ${url} (${error.message})`);
  });
  if (!response.ok) throw new Error(`cannot load ${url} (${response.status} ${response.statusText})`);
  const encoded = response.headers.get('Content-Encoding');
  const size = encoded ? 0 : Number(response.headers.get('Content-Length')) || 0;
  if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const parts = [];
  let length = 0;
  onBytes(0, size);
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    length += value.length;
    onBytes(value.length, 0);
  }
  const whole = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// The two big files with one progress bar over both.
async function loadBigFiles() {
  const bar = progressBox.querySelector('progress');
  const text = progressBox.querySelector('span');
  let loaded = 0;
  let total = 0;
  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);
  const onBytes = (bytes, size) => {
    loaded += bytes;
    total += size;
    if (total > 0) bar.value = Math.min(1, loaded / total);
    text.textContent = total > 0 ? `Loading: ${megabytes(loaded)} of ${megabytes(total)} MB` : `Loading: ${megabytes(loaded)} MB`;
  };
  progressBox.hidden = false;
  const [wasm, data] = await Promise.all([fetchWithProgress('shows.wasm', onBytes), fetchWithProgress('data.data', onBytes)]);
  progressBox.hidden = true;
  return { wasm, data };
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`cannot load ${src}`));
    document.body.appendChild(script);
  });
}

// The sound: a context at the show's rate with the player loaded, running. Browsers start a context
// only after a click or a key; before one, resume() stays pending and the context suspended.
function makeAudioContext(rate) {
  if (typeof AudioContext === 'undefined' || typeof AudioWorkletNode === 'undefined') return null;
  try {
    return new AudioContext({ sampleRate: rate });
  } catch (error) {
    return new AudioContext();
  }
}

function soundRunning(context, waitMs) {
  if (!context || context.state === 'running') return Promise.resolve(true);
  return Promise.race([context.resume().then(() => true, () => false),
                       new Promise((done) => setTimeout(() => done(context.state === 'running'), waitMs))]);
}

// The start screen: resolves on the first click, tap or key, within which the context resumes (a
// browser counts a touch as a gesture when the finger lifts, so the screen waits for pointerup).
function waitForGesture(program) {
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
      if (Module.audioContext) Module.audioContext.resume();
      done();
    };
    window.addEventListener('keydown', go, true);
    startScreen.addEventListener('pointerup', go);
  });
}

// The kit's one line on standard error when the sound starts, saying what plays it ("sound: Web Audio,
// 48000 Hz stereo", "sound: the silent device; the show plays silently"): news, not an error. A sound
// failure's line goes on past the format ("...; choose 0. Silent device under ...").
function isSoundReport(line) {
  return /^sound: .*(\d+ Hz (stereo|mono)|the show plays silently)$/.test(line);
}

function describeEnd(program, status, errors) {
  if (errors.length > 0) {
    statusLine.textContent = `${program} ended with an error.`;
    for (const line of errors) showError(line);
  } else {
    statusLine.textContent = `${program} ended.`;
  }
  againLink.href = `index.html?program=${encodeURIComponent(program)}`;
  againLink.hidden = false;
  if (document.fullscreenElement) document.exitFullscreen();
}

// Runs the show: loads it and its data, then holds its start until the sound runs (on the gesture the
// browser wants, if it wants one).
async function start(choice, fromLink) {
  const args = programArguments(choice);
  // The settings stay to be seen; the show's radio button stays clearly checked, and holds.
  form.querySelectorAll('input:not([type=radio]), select, #start').forEach((element) => (element.disabled = true));
  form.elements.program.forEach((radio) => radio.addEventListener('click', (event) => event.preventDefault()));
  const answers = choice.program === 's3mdemo' && choice.setup ? setupAnswers(choice) : [];
  // Emscripten's terminal asks window.prompt for each line of standard input.
  window.prompt = () => (answers.length > 0 ? answers.shift() : null);
  const rate = choice.program === 's3mdemo' && choice.setup ? RATES[Number(choice.rate)] || 48000 : 48000;
  const context = makeAudioContext(rate);
  const errors = [];
  let started = false;
  statusLine.textContent = `${choice.program} ${args.join(' ')}`;
  window.Module = {
    canvas, stage, audioContext: context,
    thisProgram: choice.program, // the one binary runs the show its name names
    arguments: args,
    recordAudioSeconds: choice.recordAudio || 0,
    watchAudio: Boolean(choice.watchAudio),
    sampleRefreshes: choice.sampleAt || [],
    print: (line) => console.log(line),
    printErr: (line) => {
      console.warn(line);
      if (isSoundReport(line)) statusLine.textContent = `${choice.program}: ${line}`;
      else if (started) errors.push(line);
    },
    onExit: (status) => {
      Module.exitStatus = status;
      Module.endedWithError = errors.length > 0;
      describeEnd(choice.program, status, errors);
    },
    onAbort: (what) => {
      Module.exitStatus = Module.exitStatus ?? -1;
      showError(`${choice.program} stopped: ${what}`);
    },
  };
  const [files, soundNow] = await Promise.all([loadBigFiles(), soundRunning(context, fromLink ? 300 : 1000)]);
  if (!soundNow) await waitForGesture(choice.program);
  // A machine without a sound device leaves the context suspended even after the gesture: the show
  // then runs on the kit's silent device.
  if (context && !(await soundRunning(context, 1500))) {
    Module.audioContext = null;
    Module.soundUnavailable = true;
    statusLine.textContent += ' (without sound: the browser started none)';
  }
  if (Module.audioContext) await preparePlayer(context);
  Module.wasmBinary = files.wasm.buffer;
  Module.getPreloadedPackage = () => files.data.buffer;
  Module.preRun = [() => (started = true)];
  Module.startTime = performance.now();
  canvas.focus();
  await loadScript('data.js');
  await loadScript('shows.js');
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
    showError('This browser loads no files for a page opened from the disk (file://). Serve the folder, ' +
              'for instance with ./demo web, and open http://127.0.0.1:8000/.');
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
form.elements.program.forEach((radio) => radio.addEventListener('change', () => showSettingsOf(radio.value)));
document.getElementById('fullscreen').addEventListener('click', (event) => {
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
  if (!SHOWS.includes(choice.program)) {
    showError(`There is no show called "${choice.program}" (program= takes moddemo, s3mdemo or intro).`);
    showChoice({ ...choice, program: 'moddemo' });
    return;
  }
  showChoice(choice);
  if (query.get('start') === '1') begin(choice, true);
}

setUpPage();
