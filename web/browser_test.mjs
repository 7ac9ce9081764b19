// The browser test of the web build: serves build/web/site on 127.0.0.1, opens it in headless
// Chromium (Debian's package) and drives it over the DevTools protocol with Node's own WebSocket.
//
//   node --experimental-websocket web/browser_test.mjs [SITE_DIR]
//
// intro: the page loads, the scroller is on the canvas (not black), the canvas is 4:3, a key ends the
// show and its end screen stays. moddemo: the same, and the sound path runs (the script processor got
// buffers from the mixer, and its first seconds equal the native capture's audio.wav). s3mdemo with the set-up form: the kit's menu takes the form's answers.
// In virtual time: s3mdemo's whole run leaves its end logo on the canvas, and the whole intro traces
// line for line what the native headless run traces, and so do moddemo's first 2,000 refreshes (a key
// at refresh 2000 ends it; both compared when build/release/bin has the native programs).
// Every run: nothing on the console at error level and no uncaught exception. A screenshot of each show
// is left beside the site (SITE_DIR/../browser-test-PROGRAM.png) for a look.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const site = resolve(process.argv[2] || join(dirname(fileURLToPath(import.meta.url)), '../build/web/site'));
const PATIENCE_MS = 30000;
const failures = [];

function check(condition, message) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${message}`);
  if (!condition) failures.push(message);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A child process whose standard error tells, in one line matching `pattern`, that it is ready.
function startProcess(command, args, pattern) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((ready, fail) => {
    let seen = '';
    const look = (chunk) => {
      seen += chunk.toString();
      const match = seen.match(pattern);
      if (match) ready({ child, match });
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => fail(new Error(`${command} ended (${code}) before it was ready:\n${seen}`)));
    setTimeout(() => fail(new Error(`${command} was not ready in time:\n${seen}`)), PATIENCE_MS);
  });
}

// One DevTools connection: commands by id, events to listeners.
function connect(url) {
  const socket = new WebSocket(url);
  const pending = new Map();
  const listeners = [];
  let nextId = 1;
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.id && pending.has(data.id)) {
      const { resolve: done, reject } = pending.get(data.id);
      pending.delete(data.id);
      if (data.error) reject(new Error(JSON.stringify(data.error)));
      else done(data.result);
    } else if (data.method) {
      for (const listener of listeners) listener(data);
    }
  };
  const send = (method, params = {}, sessionId = undefined) =>
    new Promise((done, reject) => {
      const id = nextId++;
      pending.set(id, { resolve: done, reject });
      socket.send(JSON.stringify({ id, method, params, sessionId }));
    });
  return new Promise((ready) => {
    socket.onopen = () => ready({ send, on: (listener) => listeners.push(listener), close: () => socket.close() });
  });
}

async function evaluate(browser, session, expression) {
  const result = await browser.send('Runtime.evaluate', { expression, returnByValue: true }, session);
  return result.result.value;
}

async function waitFor(browser, session, expression, what) {
  const deadline = Date.now() + PATIENCE_MS;
  while (Date.now() < deadline) {
    if (await evaluate(browser, session, expression)) return true;
    await sleep(100);
  }
  check(false, `in time: ${what}`);
  return false;
}

// What the canvas shows: its size, its size on the page, and how many of its pixels are not black.
const CANVAS_REPORT = `(() => {
  const c = document.getElementById('screen');
  const r = c.getBoundingClientRect();
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let lit = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) ++lit;
  return { width: c.width, height: c.height, shownWidth: r.width, shownHeight: r.height, lit };
})()`;

async function runShow(browser, port, program, query, extraChecks) {
  console.log(`-- ${program}${query}`);
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const problems = [];
  const lines = []; // what the program wrote to its standard output
  browser.on((event) => {
    if (event.sessionId !== sessionId) return;
    if (event.method === 'Runtime.consoleAPICalled' && event.params.type === 'log')
      lines.push(event.params.args.map((a) => a.value ?? a.description).join(' '));
    if (event.method === 'Runtime.exceptionThrown')
      problems.push('exception: ' + JSON.stringify(event.params.exceptionDetails.exception?.description ||
                                                   event.params.exceptionDetails.text));
    if (event.method === 'Runtime.consoleAPICalled' && event.params.type === 'error')
      problems.push('console error: ' + event.params.args.map((a) => a.value ?? a.description).join(' '));
    if (event.method === 'Log.entryAdded' && event.params.entry.level === 'error')
      problems.push('log error: ' + event.params.entry.text);
  });
  await browser.send('Runtime.enable', {}, sessionId);
  await browser.send('Log.enable', {}, sessionId);
  await browser.send('Page.enable', {}, sessionId);
  await browser.send('Emulation.setDeviceMetricsOverride',
                     { width: 1024, height: 900, deviceScaleFactor: 1, mobile: false }, sessionId);
  await browser.send('Page.navigate', { url: `http://127.0.0.1:${port}/index.html?program=${program}&start=1${query}` },
                     sessionId);

  await waitFor(browser, sessionId, '(window.Module && Module.framesDrawn) > 70', 'the show draws frames');
  await sleep(1500); // the scroller moves well into the screen
  const canvas = await evaluate(browser, sessionId, CANVAS_REPORT);
  check(canvas.lit > 500, `the canvas shows the show (${canvas.lit} pixels not black)`);
  check(canvas.width * 3 === canvas.height * 4 && canvas.width % 320 === 0,
        `the canvas is 4:3 at a whole factor (${canvas.width} x ${canvas.height})`);
  check(Math.abs(canvas.shownWidth * 3 - canvas.shownHeight * 4) < 4,
        `the canvas is shown at 4:3 (${canvas.shownWidth} x ${canvas.shownHeight})`);
  const shot = await browser.send('Page.captureScreenshot', { format: 'png' }, sessionId);
  writeFileSync(join(site, '..', `browser-test-${program}.png`), Buffer.from(shot.data, 'base64'));
  // performance.now() counts from the page's navigation start.
  const opened = await evaluate(browser, sessionId, 'Module.firstFrameTime');
  const firstFrame = await evaluate(browser, sessionId, 'Module.firstFrameTime - Module.startTime');
  console.log(`     first frame ${Math.round(opened)} ms after the page opened, ${Math.round(firstFrame)} ms after the start`);
  if (extraChecks) await extraChecks(sessionId, lines);

  for (const type of ['keyDown', 'keyUp'])
    await browser.send('Input.dispatchKeyEvent',
                       { type, key: ' ', code: 'Space', text: type === 'keyDown' ? ' ' : undefined,
                         windowsVirtualKeyCode: 32 }, sessionId);
  if (await waitFor(browser, sessionId, 'window.Module && Module.exitStatus !== undefined', 'a key ends the show')) {
    const status = await evaluate(browser, sessionId, 'Module.exitStatus');
    check(status === 1, `a key ends the show with exit status 1 (${status})`);
  }
  await sleep(300);
  check(problems.length === 0, `the console shows no error${problems.length ? ': ' + problems.join('; ') : ''}`);
  await browser.send('Target.closeTarget', { targetId });
}

// A whole run in virtual time (the machine infinitely fast, the tab busy until the end): its standard
// output, and what the canvas shows at the end.
async function runVirtual(browser, port, program, options, startAt = '') {
  console.log(`-- ${program} ${options} (virtual time, to the end)`);
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const lines = [];
  const problems = [];
  browser.on((event) => {
    if (event.sessionId !== sessionId) return;
    if (event.method === 'Runtime.consoleAPICalled' && event.params.type === 'log')
      lines.push(event.params.args.map((a) => a.value ?? a.description).join(' '));
    if (event.method === 'Runtime.exceptionThrown' ||
        (event.method === 'Runtime.consoleAPICalled' && event.params.type === 'error'))
      problems.push(JSON.stringify(event.params).slice(0, 300));
  });
  await browser.send('Runtime.enable', {}, sessionId);
  await browser.send('Emulation.setDeviceMetricsOverride',
                     { width: 1024, height: 900, deviceScaleFactor: 1, mobile: false }, sessionId);
  const query = `program=${program}&start=1&options=${encodeURIComponent('--clock=virtual ' + options)}` +
    (startAt ? `&start_at=${encodeURIComponent(startAt)}` : '');
  await browser.send('Page.navigate', { url: `http://127.0.0.1:${port}/index.html?${query}` }, sessionId);
  await waitFor(browser, sessionId, 'window.Module && Module.exitStatus !== undefined', `${program} runs to its end`);
  const status = await evaluate(browser, sessionId, 'Module.exitStatus');
  const canvas = await evaluate(browser, sessionId, CANVAS_REPORT);
  const shot = await browser.send('Page.captureScreenshot', { format: 'png' }, sessionId);
  writeFileSync(join(site, '..', `browser-test-${program}-end.png`), Buffer.from(shot.data, 'base64'));
  await browser.send('Target.closeTarget', { targetId });
  check(problems.length === 0, `the console shows no error${problems.length ? ': ' + problems.join('; ') : ''}`);
  return { status, canvas, lines };
}

// The native headless run's trace with the same options, when the native build is there.
function nativeTrace(program, options = []) {
  const binary = join(site, '../../release/bin', program);
  if (!existsSync(binary)) return null;
  const folder = mkdtempSync(join(tmpdir(), 'web-test-trace-'));
  const file = join(folder, 'trace.tsv');
  spawnSync(binary, ['--headless', `--data=${join(site, '../../release/data')}`, `--trace=${file}`, ...options]);
  const lines = existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter((line) => line.includes('\t')) : [];
  rmSync(folder, { recursive: true, force: true });
  return lines;
}

// Exactness: a run in virtual time in the page traces line for line what the native headless run
// with the same options traces (a page started at a phase, &start_at=, as the native --start-at).
async function compareTrace(browser, port, program, options, startAt = '') {
  const run = await runVirtual(browser, port, program, ['--trace=/dev/stdout', ...options].join(' '), startAt);
  const webTrace = run.lines.filter((line) => line.includes('\t'));
  const nativeOptions = startAt ? [...options, `--start-at=${startAt}`] : options;
  const native = nativeTrace(program, nativeOptions);
  const what = `${program} ${nativeOptions.join(' ')}`.trim();
  if (native === null) {
    console.log(`skip the native ${program} is not there (build/release/bin/${program})`);
    return;
  }
  const first = webTrace.findIndex((line, i) => line !== native[i]);
  check(native.length > 1 && webTrace.length === native.length && first < 0,
        `${what}: the trace in the browser equals the native one (${webTrace.length} and ${native.length} lines` +
          (first >= 0 ? `; first difference at line ${first}: ${webTrace[first]} / ${native[first]}` : '') + ')');
}

// Sound: the first seconds the page's script processor received from the mixer equal the native
// capture's audio.wav at the same machine time. The page records from the module's first frame (the
// first buffer after the start; before it the mixer renders silence for as long as the page happened
// to run). The show opens its output and starts its module at one instant of machine time, which the
// page reports; the native silent output writes silence up to that instant's frame, frame_at(t) =
// floor(t * 48000 / 25175000), and the module's first frame right after it. So the page's frame i is
// the native file's frame frame_at(openedAt) + i; a start at another machine time fails the check.
const DOT_CLOCK_HZ = 25175000;
const SOUND_SECONDS = 4;
const SOUND_TOLERANCE_LSB = 4; // float arithmetic of another compiler, rounded to 16 bits

// The native headless run's audio.wav (moddemo cut by a key after the recorded seconds): its
// interleaved 16-bit stereo samples, or null without the native build.
function nativeSound(program) {
  const binary = join(site, '../../release/bin', program);
  if (!existsSync(binary)) return null;
  const folder = mkdtempSync(join(tmpdir(), 'web-test-capture-'));
  const keyAt = Math.ceil((SOUND_SECONDS + 3) * DOT_CLOCK_HZ / (800 * 449));
  spawnSync(binary, ['--headless', `--data=${join(site, '../../release/data')}`, `--capture=${folder}`,
                     `--key-at=${keyAt}`]);
  const file = join(folder, 'audio.wav');
  const wav = existsSync(file) ? readFileSync(file) : null;
  rmSync(folder, { recursive: true, force: true });
  if (!wav) return null;
  let at = 12;
  const format = {};
  while (at + 8 <= wav.length) {
    const id = wav.toString('latin1', at, at + 4);
    const size = wav.readUInt32LE(at + 4);
    if (id === 'fmt ') Object.assign(format, { channels: wav.readUInt16LE(at + 10), rate: wav.readUInt32LE(at + 12),
                                               bits: wav.readUInt16LE(at + 22) });
    if (id === 'data') {
      const data = wav.subarray(at + 8, at + 8 + size);
      return { ...format, samples: new Int16Array(data.buffer, data.byteOffset, data.length >> 1) };
    }
    at += 8 + size + (size & 1);
  }
  return null;
}

function toInt16(sample) {
  return Math.max(-32768, Math.min(32767, Math.round(sample * 32767)));
}

async function checkSound(browser, session) {
  if (!(await waitFor(browser, session, 'Module.audioRecord && Module.audioRecord.complete',
                      `the first ${SOUND_SECONDS} s of the sound are recorded`)))
    return;
  const recorded = await evaluate(browser, session, `(() => {
    const r = Module.audioRecord;
    const bytes = new Uint8Array(r.samples.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return { rate: r.rate, channels: r.channels, openedAt: r.openedAt, data: btoa(text) };
  })()`);
  const native = nativeSound('moddemo');
  if (native === null) {
    console.log('skip the native moddemo is not there (build/release/bin/moddemo) for its audio.wav');
    return;
  }
  const bytes = Buffer.from(recorded.data, 'base64');
  const web = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length >> 2);
  check(recorded.rate === 48000 && recorded.channels === 2 && native.rate === 48000 && native.channels === 2 &&
        native.bits === 16, `the page and the capture play 48 kHz stereo (${recorded.rate} Hz, ${recorded.channels}` +
        ` channels; native ${native.rate} Hz, ${native.channels} channels, ${native.bits} bits)`);
  const start = Math.floor(recorded.openedAt * 48000 / DOT_CLOCK_HZ) * 2;
  let worst = 0;
  let worstAt = 0;
  let loud = 0;
  for (let i = 0; i < web.length; ++i) {
    const difference = Math.abs(toInt16(web[i]) - (native.samples[start + i] ?? 100000));
    if (difference > worst) [worst, worstAt] = [difference, i];
    if (Math.abs(native.samples[start + i]) > 1000) ++loud;
  }
  check(loud > web.length / 10, `the native sound is not silence there (${loud} of ${web.length} samples loud)`);
  check(worst <= SOUND_TOLERANCE_LSB,
        `the first ${SOUND_SECONDS} s the script processor got equal the native audio.wav from frame ${start / 2}` +
          ` (machine time ${recorded.openedAt}): largest difference ${worst} LSB at frame ${worstAt >> 1}`);
}

async function main() {
  const profile = mkdtempSync(join(tmpdir(), 'web-test-profile-'));
  const processes = [];
  try {
    const server = await startProcess('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
                                      /port (\d+)/);
    processes.push(server.child);
    const port = server.match[1];
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                   '--autoplay-policy=no-user-gesture-required', '--remote-debugging-port=0', 'about:blank'];
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    const chromium = await startProcess('chromium', flags, /DevTools listening on (ws:\S+)/);
    processes.push(chromium.child);
    const browser = await connect(chromium.match[1]);
    await runShow(browser, port, 'intro', '');
    await runShow(browser, port, 'moddemo', `&record_audio=${SOUND_SECONDS}`, async (session) => {
      await waitFor(browser, session, 'Module.audioBuffersFilled > 10', 'the sound processor gets buffers');
      const filled = await evaluate(browser, session, 'Module.audioBuffersFilled');
      check(filled > 10, `the mixer fed the script processor (${filled} buffers)`);
      await checkSound(browser, session);
      // For the record, not a check: the main thread's busy share over two seconds of the show.
      await browser.send('Performance.enable', {}, session);
      const busy = async () => (await browser.send('Performance.getMetrics', {}, session)).metrics
        .find((m) => m.name === 'TaskDuration').value;
      const before = await busy();
      await sleep(2000);
      console.log(`     main thread busy ${Math.round(((await busy()) - before) / 2 * 100)} % of the time`);
    });
    // The form's choices answer the kit's set-up menu: 44100 Hz (choice 3), mono.
    await runShow(browser, port, 's3mdemo', '&setup=1&device=1&rate=3&stereo=0', async (session, lines) => {
      // The menu's prompts end without a line end, so its last line holds the last prompt too.
      const settings = lines.map((line) => line.slice(line.indexOf('Sound: '))).find((l) => l.startsWith('Sound: '));
      check(settings === 'Sound: Default output, 44100 Hz, mono, Library default',
            `the set-up menu took the form's answers (${settings})`);
      const rate = await evaluate(browser, session, 'Module.audioContext.sampleRate');
      check(rate === 44100, `the sound runs at the chosen rate (${rate} Hz)`);
    });
    // s3mdemo's whole run ends with its logo in text mode, drawn with the code page 437 font.
    const s3m = await runVirtual(browser, port, 's3mdemo', '');
    check(s3m.status === 1, `s3mdemo ends its whole run with exit status 1 (${s3m.status})`);
    check(s3m.canvas.lit > 1000 && s3m.canvas.width * 3 === s3m.canvas.height * 4,
          `the end logo stays on the canvas (${s3m.canvas.lit} pixels not black)`);
    // Exactness: the whole intro, and moddemo's first 2,000 refreshes (a key ends it there).
    await compareTrace(browser, port, 'intro', []);
    await compareTrace(browser, port, 'moddemo', ['--key-at=2000']);
    await compareTrace(browser, port, 'moddemo', [], 'zoom');
    browser.close();
  } finally {
    for (const child of processes) child.kill();
    await sleep(200);
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures.length === 0 ? 'browser test passed' : `browser test FAILED (${failures.length})`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
