// The browser test of the web build: serves build/web/site on 127.0.0.1 and drives the page as a user
// would, in headless Chromium and in headless Firefox ESR (web/browsers.mjs), with each browser's own
// sound policy: a link goes through the page's start screen, and a key or a click there starts the show.
//
//   node --experimental-websocket web/browser_test.mjs [SITE_DIR] [--browsers=chromium,firefox] [--only=STEP,..]
//                                                     [--measure]
//
// In each browser:
// - The chooser: one click on Start starts moddemo with its sound and no second screen (ten times in
//   Firefox); no Fullscreen button before Start; F5 during a show is the browser's; an empty speed
//   field starts nothing and "Choose again" keeps the speed; behind a server that sends the .br copies
//   with Content-Encoding the progress bar knows the total.
// - The user's own files, picked in the file input: listed as the user's or the default set's, kept
//   for the next visit, the user's module played as a native run in a folder holding it plays it, a
//   refused module ending the show with the native message, with "Use only my files" a missing
//   pal2.pal ending it with the native message too (and the choice kept), "Forget my files".
// - intro, moddemo and s3mdemo from links: the start screen (none for the silent intro), then the show
//   and its sound together; the canvas holds the picture at its own size and is shown at 4:3 at a
//   whole factor; moddemo's first 4 s as the mixer rendered them equal the native capture's
//   audio.wav, and no block of what reaches the speakers repeats an earlier one where the native
//   sound does not; s3mdemo's set-up form answers the kit's menu; after the Fullscreen button was
//   clicked and has the focus, Space ends the show (exit status 1, "ended").
// - In virtual time the canvas, read back at chosen refreshes, equals the native capture's frames
//   pixel for pixel: a fade and a 3D frame of moddemo, s3mdemo's picture show and its closing text
//   screen, its end logo long after its last draw.
// - Errors on the page: a link naming no show, moddemo's speed 0, an unknown option.
// - A 400 x 420 screen: no horizontal scrollbar, the text screen shown smoothly rather than losing rows,
//   a tap ends the show.
// - moddemo's sound heard within 40 ms of its picture, steady; after its worker was busy for 3 s (and
//   in Chromium after the page was frozen for 5 s) heard again within 100 ms, and within 50 ms of the
//   picture from then on.
// In Chromium also: with the CPU throttled 4 times no block of moddemo's sound repeats over 10 s (as
// above) and no gap between draws is over 50 ms, and the whole intro and moddemo's first 2,000 refreshes trace
// line for line what the native headless runs trace. Nothing on the console at error level and no
// uncaught exception, in every run. --measure prints, for moddemo at CPU throttling 1, 4 and 6, the
// repeated and silent blocks, the longest gap between draws, the main thread's and the renderer's
// share of a core, the page's and the show's worker's JS heap growth, and checks moddemo's sound
// against its picture as above.
// Screenshots are left beside the site (SITE_DIR/../browser-test-*.png) for a look.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

import { launchChromium, launchFirefox, startProcess } from './browsers.mjs';

const options = process.argv.slice(2);
const site = resolve(options.find((o) => !o.startsWith('--')) || join(dirname(fileURLToPath(import.meta.url)), '../build/web/site'));
const wantedBrowsers = (options.find((o) => o.startsWith('--browsers='))?.slice(11) || 'chromium,firefox').split(',');
const measure = options.includes('--measure');
const nativeBin = join(site, '../../release/bin');
const nativeData = join(site, '../../release/data');
// The machine clock's rates as the native build writes them from the clock's one definition.
const machineClockFile = join(site, '../../release/machine_clock.json');
const MACHINE_CLOCK = existsSync(machineClockFile) ? JSON.parse(readFileSync(machineClockFile, 'utf8')) : null;
const PATIENCE_MS = 60000;
const failures = [];

function check(condition, message) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${message}`);
  if (!condition) failures.push(message);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(page, expression, what, patience = PATIENCE_MS) {
  const deadline = Date.now() + patience;
  while (Date.now() < deadline) {
    if (await page.evaluate(expression).catch(() => false)) return true;
    await sleep(100);
  }
  check(false, `in time: ${what}`);
  return false;
}

function saveShot(page, name) {
  return page.screenshot().then((png) => writeFileSync(join(site, '..', `browser-test-${name}.png`), png));
}

// Where an element is, for a click: its centre in the viewport.
const centreOf = (page, selector) =>
  page.evaluate(`(() => { const r = document.querySelector('${selector}').getBoundingClientRect();
                         return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);

// The canvas as the show's worker drew it (its size and how many pixels are not black) and as the
// page shows it.
const CANVAS_REPORT = `(async () => {
  const c = document.getElementById('screen');
  const r = c.getBoundingClientRect();
  const drawn = await Module.ask('canvas');
  return { width: drawn.width, height: drawn.height, shownWidth: r.width, shownHeight: r.height, lit: drawn.lit,
           rendering: c.style.imageRendering };
})()`;

// A link that starts a show with sound: the start screen comes (the browser holds sound back until a
// gesture), and the gesture starts the show with its sound running. The silent intro starts at once,
// with no start screen.
async function openThroughStartScreen(browser, port, query, { gesture = 'key', shot, size } = {}) {
  const page = await browser.open(`http://127.0.0.1:${port}/index.html?start=1&${query}`, size);
  if (/(^|&)program=intro(&|$)/.test(query)) {
    if (await waitFor(page, 'window.Module && (Module.framesDrawn > 0 || Module.exitStatus !== undefined)', `${query}: starts`))
      check(await page.evaluate(`document.getElementById('start-screen').hidden && !Module.askedForGesture`),
            `${query}: the silent intro starts at once, with no start screen`);
    return page;
  }
  const shown = await waitFor(page, `!document.getElementById('start-screen').hidden`, `${query}: the start screen`);
  if (!shown) return page;
  if (shot) await saveShot(page, shot);
  check(await page.evaluate('!window.Module.framesDrawn'), `${query}: nothing runs before the gesture`);
  if (gesture === 'key') await page.pressKey('Enter');
  else {
    const { x, y } = await centreOf(page, '#start-screen');
    await (gesture === 'tap' ? page.tap(x, y) : page.click(x, y));
  }
  return page;
}

async function endWithKeyAfterFullscreen(page, program) {
  check(await page.evaluate(`!document.getElementById('fullscreen').hidden`), `${program}: the Fullscreen button is there while the show runs`);
  const button = await centreOf(page, '#fullscreen');
  await page.click(button.x, button.y);
  await sleep(500);
  const full = await page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
    return { element: document.fullscreenElement && document.fullscreenElement.id, width: r.width, height: r.height,
             screenWidth: window.innerWidth, screenHeight: window.innerHeight }; })()`);
  if (full.element)
    check(full.element === 'stage' && full.width % 320 === 0 && full.width * 3 === full.height * 4 &&
          full.width <= full.screenWidth && full.height <= full.screenHeight,
          `${program}: fullscreen shows the picture at a whole factor on black (${full.width} x ${full.height} on ${full.screenWidth} x ${full.screenHeight})`);
  else console.log(`     ${program}: the browser kept the page out of fullscreen`);
  await page.evaluate(`document.getElementById('fullscreen').focus(), document.activeElement.id`);
  await page.pressKey(' ');
  if (await waitFor(page, 'window.Module && Module.exitStatus !== undefined', `${program}: Space ends the show`)) {
    const end = await page.evaluate(`({ status: Module.exitStatus, error: Module.endedWithError,
                                        line: document.getElementById('status').textContent,
                                        again: !document.getElementById('again').hidden })`);
    check(end.status === 1 && !end.error && end.line === `${program} ended.` && end.again,
          `${program}: Space ends it after the Fullscreen button was used, as a normal end (status ${end.status}, "${end.line}", choose again shown: ${end.again})`);
  }
}

function checkNoProblems(page, what) {
  check(page.problems.length === 0, `${what}: the console shows no error${page.problems.length ? ': ' + page.problems.join('; ') : ''}`);
}

async function runLinkShow(browser, port, program, query, extraChecks, gesture = 'key') {
  console.log(`-- ${browser.name}: ${program}${query}`);
  const page = await openThroughStartScreen(browser, port, `program=${program}${query}`,
                                            { gesture, shot: `${browser.name}-start-${program}` });
  if (!(await waitFor(page, '(window.Module && Module.framesDrawn) > 70', `${program}: the show draws frames`))) {
    await page.close();
    return;
  }
  await sleep(1500); // the scroller moves well into the screen
  const checked = await page.evaluate(`document.querySelector('input[name=program]:checked').value`);
  check(checked === program, `${program}: the chooser shows the show the link started (${checked})`);
  const canvas = await page.evaluate(CANVAS_REPORT);
  const factor = canvas.shownWidth / 320;
  check(canvas.lit > 100, `${program}: the canvas shows the show (${canvas.lit} pixels not black)`);
  check([320, 640].includes(canvas.width) && canvas.width * 5 === canvas.height * 8,
        `${program}: the canvas holds the picture at its own size (${canvas.width} x ${canvas.height})`);
  check(Number.isInteger(factor) && factor >= 1 && canvas.shownHeight === 240 * factor && canvas.rendering === 'pixelated',
        `${program}: it is shown at 4:3 at a whole factor, nearest neighbour (${canvas.shownWidth} x ${canvas.shownHeight}, ${canvas.rendering})`);
  await saveShot(page, `${browser.name}-${program}`);
  if (extraChecks) await extraChecks(page);
  await endWithKeyAfterFullscreen(page, program);
  await sleep(300);
  checkNoProblems(page, program);
  await page.close();
}

// ---- pixels: the canvas against the native capture ----

// The pixels of an 8-bit indexed PNG as the native capture writes it, as RGB triples.
function readIndexedPng(file) {
  const png = readFileSync(file);
  let width = 0;
  let height = 0;
  let palette = null;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      if (body[8] !== 8 || body[9] !== 3) throw new Error(`${file}: not 8-bit indexed`);
    }
    if (type === 'PLTE') palette = body;
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const indices = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const line = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; ++x) {
      const a = x > 0 ? indices[y * width + x - 1] : 0;
      const b = y > 0 ? indices[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? indices[(y - 1) * width + x - 1] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      indices[y * width + x] = (line[x] + predictor) & 255;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0; i < width * height; ++i) rgb.set(palette.subarray(indices[i] * 3, indices[i] * 3 + 3), i * 3);
  return { width, height, rgb };
}

// The native headless capture of a run; its folder, or null without the native build.
function nativeCapture(program, args, data = nativeData) {
  const binary = join(nativeBin, program);
  if (!existsSync(binary)) return null;
  const folder = mkdtempSync(join(tmpdir(), 'web-test-capture-'));
  spawnSync(binary, ['--headless', `--data=${data}`, `--capture=${folder}`, ...args]);
  return folder;
}

const SAMPLES_AS_TEXT = `(() => {
  const out = {};
  for (const [k, s] of Object.entries(Module.canvasSamples || {})) {
    let text = '';
    for (let i = 0; i < s.data.length; i += 8192) text += String.fromCharCode(...s.data.subarray(i, i + 8192));
    out[k] = { width: s.width, height: s.height, data: btoa(text) };
  }
  return out;
})()`;

// A run in virtual time whose canvas is read back at `refreshes` ({refresh: what}); each equals the
// native capture's frame of that refresh.
async function comparePixels(browser, port, program, args, refreshes) {
  console.log(`-- ${browser.name}: ${program} ${args.join(' ')} (virtual time, canvas read back)`);
  const native = nativeCapture(program, args);
  if (!native) {
    console.log(`skip the native ${program} is not there (${nativeBin})`);
    return;
  }
  const query = `program=${program}&options=${encodeURIComponent(['--clock=virtual', ...args].join(' '))}` +
                `&sample_at=${Object.keys(refreshes).join(',')}`;
  const page = await openThroughStartScreen(browser, port, query);
  if (await waitFor(page, 'window.Module && Module.exitStatus !== undefined', `${program} runs to its end`)) {
    const samples = await page.evaluate(SAMPLES_AS_TEXT);
    for (const [refresh, what] of Object.entries(refreshes)) {
      const file = join(native, `frame-${String(refresh).padStart(6, '0')}.png`);
      const sample = samples[refresh];
      if (!sample || !existsSync(file)) {
        check(false, `${program}: ${what} (refresh ${refresh}) read back and captured natively`);
        continue;
      }
      const expected = readIndexedPng(file);
      const pixels = Buffer.from(sample.data, 'base64');
      let differ = 0;
      for (let i = 0; i < expected.width * expected.height; ++i)
        if (pixels[i * 4] !== expected.rgb[i * 3] || pixels[i * 4 + 1] !== expected.rgb[i * 3 + 1] ||
            pixels[i * 4 + 2] !== expected.rgb[i * 3 + 2])
          ++differ;
      const sameSize = sample.width === expected.width && sample.height === expected.height;
      check(sameSize && differ === 0,
            `${program}: ${what} (refresh ${refresh}) on the canvas equals the native capture (${sample.width} x ${sample.height}, ${differ} pixels differ)`);
    }
  }
  checkNoProblems(page, program);
  await page.close();
  rmSync(native, { recursive: true, force: true });
}

// ---- sound ----

// The first seconds the mixer rendered for the page equal the native capture's audio.wav at the same
// machine time. The page records from the module's first frame (the first render after the start;
// before it the mixer renders silence for as long as the page happened to run). The show opens its
// output and starts its module at one instant of machine time, which the page reports; the native
// silent output writes silence up to that instant's frame, frame_at(t) = floor(t * 48000 / 25175000),
// and the module's first frame right after it. So the page's frame i is the native file's frame
// frame_at(openedAt) + i; a start at another machine time fails the check.
const DOT_CLOCK_HZ = MACHINE_CLOCK?.dot_clock_hz;
const SOUND_SECONDS = 4;
const SOUND_TOLERANCE_LSB = 4; // float arithmetic of another compiler, rounded to 16 bits

// The native headless run's audio.wav (moddemo cut by a key after the recorded seconds): its
// interleaved 16-bit stereo samples, or null without the native build.
function nativeSound(program, seconds = SOUND_SECONDS, data = nativeData) {
  if (!MACHINE_CLOCK) return null;
  const keyAt = Math.ceil((seconds + 3) * DOT_CLOCK_HZ / MACHINE_CLOCK.refresh_period);
  const folder = nativeCapture(program, [`--key-at=${keyAt}`], data);
  if (!folder) return null;
  const file = join(folder, 'audio.wav');
  const wav = existsSync(file) ? readFileSync(file) : null;
  rmSync(folder, { recursive: true, force: true });
  if (!wav) return null;
  const format = {};
  for (let at = 12; at + 8 <= wav.length;) {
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

const toInt16 = (sample) => Math.max(-32768, Math.min(32767, Math.round(sample * 32767)));

async function checkSound(page, data = nativeData) {
  if (!(await waitFor(page, 'Module.audioRecord && Module.audioRecord.complete', `the first ${SOUND_SECONDS} s of the sound are recorded`)))
    return;
  const recorded = await page.evaluate(`(() => {
    const r = Module.audioRecord;
    const bytes = new Uint8Array(r.samples.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return { rate: r.rate, channels: r.channels, openedAt: r.openedAt, chunks: r.chunks, data: btoa(text) };
  })()`);
  const native = nativeSound('moddemo', SOUND_SECONDS, data);
  if (native === null) {
    console.log(`skip the native moddemo is not there (${nativeBin}) for its audio.wav`);
    return;
  }
  const bytes = Buffer.from(recorded.data, 'base64');
  const web = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length >> 2);
  check(recorded.rate === 48000 && recorded.channels === 2 && native.rate === 48000 && native.channels === 2 &&
        native.bits === 16, `the page and the capture play 48 kHz stereo (${recorded.rate} Hz, ${recorded.channels}` +
        ` channels; native ${native.rate} Hz, ${native.channels} channels, ${native.bits} bits)`);
  const start = Math.floor(recorded.openedAt * 48000 / DOT_CLOCK_HZ) * 2;
  // Render by render, each where the song was: the mixer drops what a late start of the sound made
  // the song miss, and the renders of a drop and its ramps are not whole.
  let worst = 0;
  let worstAt = 0;
  let loud = 0;
  let compared = 0;
  for (const [at, song, frames] of recorded.chunks) {
    for (let i = 0; i < frames * 2 && at * 2 + i < web.length; ++i, ++compared) {
      const expected = native.samples[start + song * 2 + i];
      const difference = Math.abs(toInt16(web[at * 2 + i]) - (expected ?? 100000));
      if (difference > worst) [worst, worstAt] = [difference, at + (i >> 1)];
      if (Math.abs(expected) > 1000) ++loud;
    }
  }
  check(compared >= web.length / 2, `the renders that went on from the one before are most of the recording (${compared} of ${web.length} samples)`);
  check(loud > compared / 10, `the native sound is not silence there (${loud} of ${compared} samples loud)`);
  check(worst <= SOUND_TOLERANCE_LSB,
        `the first ${SOUND_SECONDS} s the mixer rendered for the page equal the native audio.wav at their song frames from frame ${start / 2}` +
          ` (machine time ${recorded.openedAt}): largest difference ${worst} LSB at frame ${worstAt}`);
}

// What reached the speakers so far: render quanta from the first sound on, silent ones, and ones
// equal to an earlier sounding one (with the first repeats' frames up to them).
// The repeats' frames come as base64 text: typed arrays do not survive the way back from the page.
const watchCounts = (page) => page.evaluate(`Module.webAudio.watchCounts().then((c) => {
  const asText = (samples) => {
    const bytes = new Uint8Array(samples.buffer, samples.byteOffset, samples.byteLength);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(text);
  };
  const withText = (repeats) => repeats.map((r) => ({ n: r.n, samples: asText(r.samples) }));
  return c && { ...c, repeats: withText(c.repeats), lastRepeats: withText(c.lastRepeats) };
})`);

// The native moddemo's sound long enough to hold its music's own repeat (from 13.17 s on) and the
// test's longest run, made once.
let nativeLongSound;
const nativeMusic = () => (nativeLongSound ??= nativeSound('moddemo', 40));

// The repeated quanta that are faults, of the repeats after the first `after`: the music repeats
// itself exactly, so a quantum equal to an earlier one is a fault only where the native sound at that
// time differs from it. The frames the watch passed just before the quantum find that time in the
// native audio.wav; the quantum is the music's own repeat where, at one of those places, the native
// sound goes on with it. The watch keeps the frames of the first and the last repeats only; the
// others are not checked (a fault's first repeats are among the kept ones).
function faultyRepeats(counts, after = 0) {
  const native = nativeMusic();
  const kept = [...counts.repeats, ...counts.lastRepeats].filter((repeat) => repeat.n > after);
  const unchecked = counts.repeated - after - kept.length;
  if (native === null) return { faults: kept.length, music: 0, unchecked, what: 'no native moddemo to compare with' };
  let faults = 0;
  for (const repeat of kept) {
    const bytes = Buffer.from(repeat.samples, 'base64');
    const sound = Int16Array.from(new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length >> 2), toInt16);
    if (sound.length < 2 * 128 || findInNative(native, sound, 0, sound.length / 2, 1).length === 0) ++faults;
  }
  return { faults, music: kept.length - faults, unchecked };
}

// ---- the sound against the picture ----

// Goals: in steady state the sound is heard within 40 ms of the picture's time; after a stall, within
// 50 ms again at most 100 ms after it ends. Each figure is the median of five pieces of the sound
// PIECE_STEP_MS apart (after a stall, from 0.1 to 0.3 s after it), so that one underrun of a busy
// machine is not taken for the offset.
const STEADY_OFFSET_MS = 40;
const AFTER_STALL_OFFSET_MS = 50;
const AFTER_STALL_MS = 100;
const MATCH_FRAMES = 1024;
const PIECES = 5;
const PIECE_STEP_MS = 50;

// The page's time (performance.timeOrigin + performance.now(), ms) at which each frame of the watch's
// tail is heard.
const heardAt = (tail, i) => tail.frameZeroHeardMs + ((tail.endFrame - tail.frames + i) / tail.rate) * 1000;

// The native frames where `frames` 16-bit stereo frames of `sound` from `from` equal the native
// audio.wav's within the mixer's tolerance (the song repeats itself, so there may be several).
function findInNative(native, sound, from, frames = MATCH_FRAMES, enough = Infinity) {
  const found = [];
  const last = native.samples.length / 2 - frames;
  for (let n = 0; n < last && found.length < enough; ++n) {
    let i = 0;
    while (i < frames * 2 && Math.abs(native.samples[n * 2 + i] - sound[from * 2 + i]) <= SOUND_TOLERANCE_LSB) ++i;
    if (i === frames * 2) found.push(n);
  }
  return found;
}

const TAIL_AS_TEXT = `Module.webAudio.watchTail().then((t) => {
  const bytes = new Uint8Array(t.samples.buffer);
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return { ...t, frames: t.samples.length / 2, samples: btoa(text) };
})`;

const PAGE_TIME = 'performance.timeOrigin + performance.now()';
const CONTEXT_NOW = `({ pageMs: ${PAGE_TIME}, contextSeconds: Module.audioContext.currentTime })`;

// The machine's time at page time ms: machine time follows the page's time (the page clock catches up
// after a stall), so one mapping taken while the picture runs smoothly holds for the whole run. Each
// refresh is drawn at or just after its time; the mapping is the earliest of a few draws.
async function machineClock(page) {
  let best = -Infinity;
  for (let i = 0; i < 10; ++i) {
    const draw = await page.evaluate(`Module.ask('lastDraw')`);
    best = Math.max(best, (draw.refresh * MACHINE_CLOCK.refresh_period) / DOT_CLOCK_HZ - draw.pageMs / 1000);
    await sleep(37);
  }
  return { machineSecondsAt: (ms) => best + ms / 1000 };
}

// The sound heard now and in the last third of a second: the watch's tail, as 16-bit samples.
async function takeTail(page) {
  const tail = await page.evaluate(TAIL_AS_TEXT);
  const bytes = Buffer.from(tail.samples, 'base64');
  return { ...tail, sound: Int16Array.from(new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length >> 2), toInt16) };
}

// How far the sound heard at page time `atMs` is behind the picture (ms; negative: ahead):
// MATCH_FRAMES of the tail from that time are found in the native audio.wav, whose frame n is
// machine time n / 48000 s, against the machine's time when they are heard. The method's own error
// is a render quantum (3 ms) and the draws' lateness (about a millisecond); silence (an underrun, a
// context standing still) is found at the song's start, seconds away.
function pieceOffset(tail, native, clock, atMs) {
  const from = Math.round(((atMs - heardAt(tail, 0)) * tail.rate) / 1000);
  if (from < 0 || from > tail.frames - MATCH_FRAMES) return { offsetMs: NaN, heardMs: atMs, what: 'not in the tail taken' };
  const machineSeconds = clock.machineSecondsAt(atMs);
  const found = findInNative(native, tail.sound, from);
  if (found.length === 0) return { offsetMs: NaN, heardMs: atMs, machineSeconds, what: 'not found in the native audio.wav' };
  const nearest = found.reduce((a, b) => (Math.abs(b / 48000 - machineSeconds) < Math.abs(a / 48000 - machineSeconds) ? b : a));
  return { offsetMs: (machineSeconds - nearest / 48000) * 1000, heardMs: atMs, machineSeconds };
}

// The median of the offsets of PIECES pieces heard from page time `fromMs` on, PIECE_STEP_MS apart,
// each found in the first of `tails` that holds it; a piece that is not the song counts as far off.
function medianOffset(tails, native, clock, fromMs) {
  const pieces = [];
  for (let i = 0; i < PIECES; ++i) {
    const atMs = fromMs + i * PIECE_STEP_MS;
    const tail = tails.find((t) => heardAt(t, 0) <= atMs && atMs <= heardAt(t, t.frames - MATCH_FRAMES)) || tails[0];
    pieces.push(pieceOffset(tail, native, clock, atMs));
  }
  const sorted = pieces.map((p) => (Number.isNaN(p.offsetMs) ? Infinity : Math.abs(p.offsetMs))).sort((a, b) => a - b);
  return { medianMs: sorted[PIECES >> 1], pieces };
}

const describePieces = (pieces) => pieces.map((p) => (Number.isNaN(p.offsetMs) ? p.what : `${p.offsetMs.toFixed(0)}`)).join(', ') +
                                   ` ms at machine time ${pieces[0].machineSeconds?.toFixed(2)} s on`;

// moddemo's sound against its picture: steady, after the page was frozen for 5 s (as Chromium does to
// background tabs; Chromium only, through its protocol) and after the show's worker was busy for 3 s.
async function checkSoundInStep(browser, port) {
  console.log(`-- ${browser.name}: the sound against the picture, steady and after stalls`);
  const native = nativeSound('moddemo', 24);
  if (native === null) {
    console.log(`skip the native moddemo is not there (${nativeBin}) for its audio.wav`);
    return;
  }
  const page = await openThroughStartScreen(browser, port, 'program=moddemo&watch_audio=1');
  if (!(await waitFor(page, SHOW_DRAWS, 'moddemo draws'))) return page.close();
  // A sound server may start the context's output well after the show: the measures come once the
  // sound plays.
  if (!(await waitFor(page, `Module.audioContext.currentTime > 1`, 'moddemo: the sound plays'))) return page.close();
  const clock = await machineClock(page);
  const tail = await takeTail(page);
  const steady = medianOffset([tail], native, clock, heardAt(tail, 0));
  check(steady.medianMs <= STEADY_OFFSET_MS,
        `moddemo, steady: the sound within ${STEADY_OFFSET_MS} ms of the picture (${describePieces(steady.pieces)})`);
  if (browser.name === 'chromium') {
    await page.send('Page.setWebLifecycleState', { state: 'frozen' });
    await sleep(5000);
    await page.send('Page.setWebLifecycleState', { state: 'active' });
    await checkAfterStall(page, native, clock, Date.now(), 'a 5 s freeze of the page');
  }
  const busyEndMs = await page.evaluate(`Module.ask('busy').then(() => ${PAGE_TIME})`);
  await checkAfterStall(page, native, clock, busyEndMs, 'a 3 s busy loop in the show\'s worker');
  checkNoProblems(page, 'moddemo with stalls');
  await page.close();
}

// After a stall that ended at page time `endMs` (the test's clock and the page's are the host's): the
// context plays again within AFTER_STALL_MS, and the sound is within AFTER_STALL_OFFSET_MS of the
// picture from then on. The pieces take two tails: one holds a third of a second.
async function checkAfterStall(page, native, clock, endMs, what) {
  const end = await page.evaluate(CONTEXT_NOW);
  await sleep(Math.max(0, endMs + AFTER_STALL_MS + 160 - Date.now()));
  const tail = await takeTail(page);
  await sleep(160);
  const later = await takeTail(page);
  // (The context's time is first read when the page answers, at or a little after the end.)
  const standingMs = tail.stampPageMs - end.pageMs - (tail.stampContextTime - end.contextSeconds) * 1000;
  check(standingMs <= AFTER_STALL_MS, `moddemo, after ${what}: the sound plays again within ${AFTER_STALL_MS} ms ` +
                                      `(the context stood ${standingMs.toFixed(0)} ms more)`);
  const after = medianOffset([tail, later], native, clock, endMs + AFTER_STALL_MS);
  check(after.medianMs <= AFTER_STALL_OFFSET_MS, `moddemo, after ${what}: the sound within ${AFTER_STALL_OFFSET_MS} ms of ` +
                                                 `the picture from ${AFTER_STALL_MS} ms after it ended (${describePieces(after.pieces)})`);
}

// ---- Chromium's measurements under load ----

// The longest gap between the draws of two refreshes in a row (the show's worker's clock, where the
// canvas is drawn): a hitch of the picture. A pause of the show, with the picture standing still,
// draws nothing and counts not. Module.ask('watchDraws') starts the watch from now on.

async function rendererCpuSeconds(browser) {
  const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

// Chromium's CPU throttling slows the page's main thread, not its workers. The show's worker is slowed
// as much from its own side: every call from the worker's script into the program (a wait's wake-up,
// a render of the mixer), with what the program calls back (drawing, sending sound), is followed by
// (rate - 1) times as long a busy wait, so that the show's work takes `rate` times as long, as on a
// machine that much slower. (The busy waits count in the renderer's share.)
const SLOW_DOWN_WORKER = (rate) => `(() => {
  const replaced = [];
  const stats = { calls: 0, busyMs: 0 };
  let depth = 0;
  const slowed = (run) => function (...args) {
    if (depth > 0) return run.apply(this, args);
    ++depth;
    const start = performance.now();
    try {
      return run.apply(this, args);
    } finally {
      --depth;
      const end = performance.now();
      for (const until = end + (end - start) * ${rate - 1}; performance.now() < until;) {}
      ++stats.calls;
      stats.busyMs += performance.now() - start;
    }
  };
  const entries = [...Object.keys(Module.asm).map((name) => [Module.asm, name]),
                   [Module, '_web_audio_fill'], [Module, '_web_audio_module_attached'], [Module, '_web_audio_song_frame']];
  for (const [owner, name] of entries) {
    if (typeof owner[name] !== 'function') continue;
    replaced.push([owner, name, owner[name]]);
    owner[name] = slowed(owner[name]);
  }
  self.slowDown = { stop: () => (replaced.forEach(([owner, name, run]) => (owner[name] = run)), stats) };
  return replaced.length;
})()`;

// moddemo for `seconds` with the CPU throttled `rate` times (the page's main thread by Chromium, the
// show's worker by SLOW_DOWN_WORKER): what its sound and picture did, and what it cost.
async function underLoad(browser, port, rate, seconds) {
  const page = await openThroughStartScreen(browser, port, 'program=moddemo&watch_audio=1');
  await waitFor(page, '(window.Module && Module.framesDrawn) > 70', 'moddemo draws frames');
  const worker = await page.worker();
  await page.send('Performance.enable');
  await page.send('Emulation.setCPUThrottlingRate', { rate });
  if (rate > 1) await worker.evaluate(SLOW_DOWN_WORKER(rate));
  const metric = async (name) => (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const workerHeap = async () => (await worker.send('Runtime.getHeapUsage')).usedSize;
  await page.evaluate(`Module.ask('watchDraws')`);
  const before = { counts: await watchCounts(page), task: await metric('TaskDuration'), renderer: await rendererCpuSeconds(browser),
                   time: Date.now() };
  // The growth of the page's heap and of the worker's, summed over short steps (what the collector
  // takes back in a step does not hide what was made in it).
  let heap = [await metric('JSHeapUsedSize'), await workerHeap()];
  const heapGrowth = [0, 0];
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    await sleep(200);
    const now = [await metric('JSHeapUsedSize'), await workerHeap()];
    for (const i of [0, 1]) heapGrowth[i] += Math.max(0, now[i] - heap[i]);
    heap = now;
  }
  const elapsed = (Date.now() - before.time) / 1000;
  const counts = await watchCounts(page);
  const repeats = faultyRepeats(counts, before.counts.repeated);
  const result = {
    repeated: repeats.faults, musicRepeats: repeats.music, uncheckedRepeats: repeats.unchecked, silent: counts.silent - before.counts.silent,
    quanta: counts.quanta - before.counts.quanta, longestDrawGap: await page.evaluate(`Module.ask('longestDrawGap')`),
    mainShare: ((await metric('TaskDuration')) - before.task) / elapsed,
    rendererShare: ((await rendererCpuSeconds(browser)) - before.renderer) / elapsed,
    heapGrowthPerSecond: heapGrowth[0] / elapsed, workerHeapGrowthPerSecond: heapGrowth[1] / elapsed,
  };
  if (rate > 1) {
    const slowed = await worker.evaluate('self.slowDown.stop()');
    result.workerShare = slowed.busyMs / 1000 / elapsed;
  }
  await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.pressKey(' ');
  await waitFor(page, 'Module.exitStatus !== undefined', 'a key ends moddemo');
  checkNoProblems(page, `moddemo at ${rate}x throttling`);
  await page.close();
  return result;
}

// Three and a half refreshes: a picture late by more would be a visible hitch.
const MAX_DRAW_GAP_MS = 50;

function describeLoad(rate, r) {
  return `${rate}x: ${r.repeated} repeated (and ${r.musicRepeats} as the native music repeats, ${r.uncheckedRepeats} not checked) and ${r.silent} silent of ${r.quanta} blocks, longest gap between draws ` +
         `${Math.round(r.longestDrawGap)} ms, main thread ${(r.mainShare * 100).toFixed(1)} % of a core, renderer ` +
         `${(r.rendererShare * 100).toFixed(1)} %, JS heap growth ${Math.round(r.heapGrowthPerSecond / 1024)} KB/s ` +
         `(the show's worker ${Math.round(r.workerHeapGrowthPerSecond / 1024)} KB/s)` +
         (r.workerShare ? `; the show's work, slowed, ${(r.workerShare * 100).toFixed(1)} % of a core` : '');
}

// ---- traces (Chromium) ----

// The native headless run's trace with the same options, when the native build is there.
function nativeTrace(program, args = []) {
  const binary = join(nativeBin, program);
  if (!existsSync(binary)) return null;
  const folder = mkdtempSync(join(tmpdir(), 'web-test-trace-'));
  const file = join(folder, 'trace.tsv');
  spawnSync(binary, ['--headless', `--data=${nativeData}`, `--trace=${file}`, ...args]);
  const lines = existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter((line) => line.includes('\t')) : [];
  rmSync(folder, { recursive: true, force: true });
  return lines;
}

// A page started at a phase (&start_at=) traces as the native --start-at run does.
async function compareTrace(browser, port, program, args, startAt = '') {
  console.log(`-- ${browser.name}: ${program} ${args.join(' ')} ${startAt} (virtual time, traced)`);
  const query = `program=${program}&options=${encodeURIComponent(['--clock=virtual', '--trace=/dev/stdout', ...args].join(' '))}` +
    (startAt ? `&start_at=${encodeURIComponent(startAt)}` : '');
  const page = await openThroughStartScreen(browser, port, query);
  await waitFor(page, 'window.Module && Module.exitStatus !== undefined', `${program} runs to its end`);
  checkNoProblems(page, program);
  await page.close();
  const webTrace = page.lines.filter((line) => line.includes('\t'));
  const native = nativeTrace(program, startAt ? [...args, `--start-at=${startAt}`] : args);
  if (native === null) {
    console.log(`skip the native ${program} is not there (${nativeBin})`);
    return;
  }
  const first = webTrace.findIndex((line, i) => line !== native[i]);
  check(native.length > 1 && webTrace.length === native.length && first < 0,
        `${[program, ...args, ...(startAt ? [`start_at=${startAt}`] : [])].join(' ')}: the trace in the browser equals the native one (${webTrace.length} and ${native.length} lines` +
          (first >= 0 ? `; first difference at line ${first}: ${webTrace[first]} / ${native[first]}` : '') + ')');
}

// ---- errors and small screens ----

async function checkErrors(browser, port) {
  console.log(`-- ${browser.name}: errors on the page`);
  let page = await browser.open(`http://127.0.0.1:${port}/index.html?program=nosuch&start=1`);
  await waitFor(page, `document.getElementById('error').textContent.includes('no show called "nosuch"')`,
                'a link naming no show says so on the page');
  await page.close();
  // Opened from the disk: Chromium fetches nothing for such a page, and the page says what to do.
  if (browser.name === 'chromium') {
    page = await browser.open(`file://${join(site, 'index.html')}?program=intro&start=1`);
    check(await waitFor(page, `document.getElementById('error').textContent.includes('opened from the disk (file://)')`,
                          'file:// says so'), 'a page opened from file:// says on the page that it must be served');
    await page.close();
  }
  const cases = [['program=moddemo&speed=0', 'moddemo: SPEED must be a whole number from 1 to 32767', 'speed0'],
                 ['program=intro&options=--bogus', 'unknown option --bogus', 'bogus']];
  for (const [query, message, name] of cases) {
    page = await openThroughStartScreen(browser, port, query);
    if (await waitFor(page, 'window.Module && Module.exitStatus !== undefined', `${query}: the show ends`)) {
      const end = await page.evaluate(`({ error: document.getElementById('error').textContent,
                                          visible: !document.getElementById('error').hidden,
                                          line: document.getElementById('status').textContent })`);
      check(end.visible && end.error.includes(message) && end.line.endsWith('ended with an error.'),
            `${query}: the page says the show ended with an error and gives its message ("${end.line}" "${end.error}")`);
      await saveShot(page, `${browser.name}-error-${name}`);
    }
    await page.close();
  }
}

async function checkSmallScreen(browser, port) {
  console.log(`-- ${browser.name}: a 400 x 420 screen`);
  const size = { width: 400, height: 420 };
  let page = await browser.open(`http://127.0.0.1:${port}/index.html`, size);
  await waitFor(page, `document.readyState === 'complete'`, 'the page loads');
  const chooser = await page.evaluate(`({ scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
                                          s3m: !document.querySelector('[data-show=s3mdemo]').hidden })`);
  check(chooser.scroll <= chooser.width && !chooser.s3m,
        `the chooser fits 400 px with no horizontal scrollbar (${chooser.scroll} of ${chooser.width}); s3mdemo's form is hidden`);
  await saveShot(page, `${browser.name}-400x420`);
  await page.close();
  // s3mdemo begins on the text screen: shown smaller than 640 x 400, it is scaled smoothly.
  page = await openThroughStartScreen(browser, port, 'program=s3mdemo', { gesture: 'tap', size });
  if (await waitFor(page, '(window.Module && Module.framesDrawn) > 0 && Module.pictureWidth === 640', 's3mdemo shows its text screen')) {
    const canvas = await page.evaluate(CANVAS_REPORT);
    const scroll = await page.evaluate('document.documentElement.scrollWidth <= document.documentElement.clientWidth');
    check(canvas.width === 640 && canvas.shownWidth <= 400 && canvas.rendering === 'auto' && scroll,
          `the text screen (${canvas.width} x ${canvas.height}) at ${canvas.shownWidth} x ${canvas.shownHeight} keeps its rows (smooth scaling: ${canvas.rendering}), no horizontal scrollbar`);
    const { x, y } = await centreOf(page, '#screen');
    await page.tap(x, y);
    await waitFor(page, 'Module.exitStatus !== undefined', 'a tap on the picture ends the show');
  }
  checkNoProblems(page, 's3mdemo on a small screen');
  await page.close();
}

// ---- the chooser: one click, fullscreen, the browser's keys, the settings kept ----

const SHOW_DRAWS = '(window.Module && Module.framesDrawn) > 10';

// Start on the chooser is itself the gesture: the show and its sound start on that one click, never
// on a second screen, `times` times in new tabs. Before Start there is no Fullscreen button.
async function checkOneClickStart(browser, port, times) {
  console.log(`-- ${browser.name}: Start with one click, ${times} times`);
  const outcomes = [];
  for (let i = 0; i < times; ++i) {
    const page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
    await waitFor(page, `document.readyState === 'complete'`, 'the chooser loads');
    if (i === 0)
      check(await page.evaluate(`getComputedStyle(document.getElementById('fullscreen')).display === 'none'`),
            'before Start the chooser has no Fullscreen button (no fullscreen of a page without a show)');
    const { x, y } = await centreOf(page, '#start');
    await page.click(x, y);
    const ran = await waitFor(page, SHOW_DRAWS, 'the show draws after one click');
    outcomes.push(ran ? await page.evaluate(`(Module.askedForGesture ? 'asked again, ' : '') +
                                              (Module.audioContext ? Module.audioContext.state : 'no sound')`) : 'no show');
    await page.close();
  }
  const good = outcomes.filter((outcome) => outcome === 'running').length;
  check(good === times, `one click on Start starts the show with its sound running, no second screen (${good} of ${times}: ${outcomes.join(', ')})`);
}

// The browser's own keys pass by the show: F5 is not taken (nothing prevents its default) and the
// show goes on, unless the browser reloaded the page.
async function checkBrowserKeys(browser, port) {
  console.log(`-- ${browser.name}: the browser's keys during a show`);
  const page = await openThroughStartScreen(browser, port, 'program=moddemo');
  if (await waitFor(page, SHOW_DRAWS, 'moddemo draws')) {
    await page.evaluate(`(window.keysSeen = [], window.addEventListener('keydown',
                            (e) => keysSeen.push({ key: e.key, prevented: e.defaultPrevented })), true)`);
    await page.pressKey('F5');
    await sleep(800);
    const after = await page.evaluate(`window.keysSeen ? { seen: keysSeen, ended: Module.exitStatus !== undefined }
                                                       : { reloaded: true }`).catch(() => ({ reloaded: true }));
    const passed = after.reloaded || (after.seen.some((k) => k.key === 'F5' && !k.prevented) && !after.ended);
    check(passed, `F5 is the browser's: ${after.reloaded ? 'the page reloaded' : `not prevented, the show goes on (${JSON.stringify(after)})`}`);
  }
  await page.close();
}

// The speed field: empty, the form does not start; "Choose again" keeps the chosen speed.
async function checkSettingsKept(browser, port) {
  console.log(`-- ${browser.name}: the chooser's settings`);
  let page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
  await waitFor(page, `document.readyState === 'complete'`, 'the chooser loads');
  await page.evaluate(`document.querySelector('input[name=speed]').value = ''`);
  let start = await centreOf(page, '#start');
  await page.click(start.x, start.y);
  await sleep(500);
  check(await page.evaluate(`!window.Module && document.querySelector('input[name=speed]').validity.valueMissing`),
        'an empty speed field does not start the show');
  await page.evaluate(`document.querySelector('input[name=speed]').value = '3'`);
  await page.click(start.x, start.y);
  if (await waitFor(page, SHOW_DRAWS, 'moddemo at speed 3 draws')) {
    const line = await page.evaluate(`document.getElementById('status').textContent`);
    check(line.startsWith('moddemo at animation speed 3 runs'), `the status line says what runs ("${line}")`);
    await page.pressKey(' ');
    await waitFor(page, 'Module.exitStatus !== undefined', 'a key ends moddemo');
    const again = await page.evaluate(`document.getElementById('again').href`);
    await page.close();
    page = await browser.open(again);
    await waitFor(page, `document.readyState === 'complete'`, 'the chooser loads again');
    const speed = await page.evaluate(`document.querySelector('input[name=speed]').value`);
    check(again.includes('speed=3') && speed === '3', `"Choose again" keeps the speed (${again}, the field shows ${speed})`);
  }
  await page.close();
}

// A server that sends the precompressed copies with a Content-Encoding, as busybox httpd and node
// servers do: the progress bar still knows the total (the page's size manifest).
async function checkCompressingServer(browser, port) {
  console.log(`-- ${browser.name}: a server that sends the .br copies with Content-Encoding`);
  const page = await openThroughStartScreen(browser, port, 'program=moddemo');
  if (await waitFor(page, SHOW_DRAWS, 'moddemo draws')) {
    const loading = await page.evaluate('Module.loading');
    const sizes = JSON.parse(readFileSync(join(site, 'sizes.json'), 'utf8'));
    const total = sizes['shows.wasm'] + sizes['data.data'];
    check(loading.total === total && loading.loaded === total,
          `the progress bar knew the total (${loading.loaded} of ${loading.total} bytes; the files hold ${total}; sent as ${[...compressedServer.sent].join(', ')})`);
  }
  checkNoProblems(page, 'moddemo from a compressing server');
  await page.close();
}

const CONTENT_TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                        '.json': 'application/json' };
// The encodings the compressing server sent, for the check's message.
const compressedServer = { sent: new Set() };

// Serves the site, sending a file's .br copy (or its .gz) with Content-Encoding where there is one;
// the encoding is sent whether the browser asked for it or not, as a careless server would.
function startCompressingServer() {
  const server = createServer((request, response) => {
    const path = join(site, decodeURIComponent(new URL(request.url, 'http://host').pathname));
    if (!path.startsWith(site + '/') || !existsSync(path) || statSync(path).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const encoding = existsSync(path + '.br') ? 'br' : null;
    const body = readFileSync(encoding ? path + '.br' : path);
    const headers = { 'Content-Type': CONTENT_TYPES[extname(path)] || 'application/octet-stream', 'Content-Length': body.length };
    if (encoding) {
      headers['Content-Encoding'] = encoding;
      compressedServer.sent.add(`${basename(path)} ${encoding}`);
    }
    response.writeHead(200, headers).end(body);
  });
  return new Promise((ready) => server.listen(0, '127.0.0.1', () => ready(server)));
}

// ---- the user's own data files ----

// A module of the test's own: one pattern of 64 rows, four channels, a looped square wave on the
// first channel at C-2, as the MOD player reads it ("M.K.").
function testModule() {
  const header = Buffer.alloc(20 + 31 * 30 + 2 + 128 + 4);
  header.write('web test tone', 0, 'latin1');
  const sample = 20; // the first sample's header
  header.write('square', sample, 'latin1');
  header.writeUInt16BE(32, sample + 22); // length in words
  header[sample + 25] = 64; // volume
  header.writeUInt16BE(0, sample + 26); // repeat start
  header.writeUInt16BE(32, sample + 28); // repeat length
  header[950] = 1; // song length
  header[951] = 127;
  header.write('M.K.', 1080, 'latin1');
  const pattern = Buffer.alloc(64 * 4 * 4);
  pattern.writeUInt16BE(428, 0); // sample 1 (high bits 0), period 428
  pattern[2] = 0x10;
  const wave = Buffer.alloc(64);
  for (let i = 0; i < 64; ++i) wave[i] = i < 32 ? 0x40 : 0xc0;
  return Buffer.concat([header, pattern, wave]);
}

// A folder with the default set and `own` ({name: bytes}) in it, for the native runs to compare with.
function dataFolderWith(own) {
  const folder = mkdtempSync(join(tmpdir(), 'web-test-data-'));
  for (const name of readdirSync(nativeData)) writeFileSync(join(folder, name), readFileSync(join(nativeData, name)));
  for (const [name, bytes] of Object.entries(own)) writeFileSync(join(folder, name), bytes);
  return folder;
}

const FILE_LIST = `[...document.querySelectorAll('#file-list li')].map((li) => li.textContent)`;

// Picks `files` ({name: bytes}, a live.mod among them) in the chooser's file input.
async function pickFiles(browser, port, files) {
  const folder = mkdtempSync(join(tmpdir(), 'web-test-own-'));
  const paths = Object.entries(files).map(([name, bytes]) => (writeFileSync(join(folder, name), bytes), join(folder, name)));
  const page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
  await waitFor(page, `document.readyState === 'complete'`, 'the chooser loads');
  await page.setFiles('#own-file-picker', paths);
  // The page lists the files once it has kept them.
  const module = Object.entries(files).find(([name]) => name.toLowerCase() === 'live.mod');
  await waitFor(page, `${FILE_LIST}.includes('live.mod: yours (${module[1].length} bytes)')`, 'the picked files are listed');
  rmSync(folder, { recursive: true, force: true });
  return page;
}

// Files picked on the chooser: the list says which are the user's, the next visit still has them,
// the show plays the user's module as a native run in a folder holding it does, a module the kit
// refuses ends the show with the native run's message, and "Forget my files" forgets them.
async function checkOwnFiles(browser, port) {
  console.log(`-- ${browser.name}: the user's own data files`);
  const module = testModule();
  let page = await pickFiles(browser, port, { 'LIVE.MOD': module, 'notes.txt': Buffer.from('not data\n') });
  const listed = await page.evaluate(FILE_LIST);
  check(listed.includes(`live.mod: yours (${module.length} bytes)`) && listed.includes(`pal2.pal: the default set's`) &&
        listed.includes('Not read by the shows: notes.txt'),
        `the list shows the user's live.mod (picked as LIVE.MOD), the default pal2.pal, the unread file (${listed.join('; ')})`);
  await page.close();
  page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
  const kept = await waitFor(page, `${FILE_LIST}.includes('live.mod: yours (${module.length} bytes)')`, 'the files are kept');
  check(kept, 'the next visit has the files (IndexedDB)');
  await page.close();
  page = await openThroughStartScreen(browser, port, `program=moddemo&record_audio=${SOUND_SECONDS}`);
  const folder = dataFolderWith({ 'live.mod': module });
  if (await waitFor(page, SHOW_DRAWS, 'moddemo draws with the user\'s module')) await checkSound(page, folder);
  await page.pressKey(' ');
  await page.close();
  await checkRefusedModule(browser, port, folder);
  rmSync(folder, { recursive: true, force: true });
  await checkMissingFile(browser, port);
  page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
  await waitFor(page, `${FILE_LIST}.length > 0`, 'the kept files are listed');
  await page.evaluate(`document.getElementById('own-files').open = true`);
  const forget = await centreOf(page, '#forget-files');
  await page.click(forget.x, forget.y);
  await waitFor(page, `${FILE_LIST}.length === 0`, 'Forget my files empties the list');
  await page.close();
  page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
  await waitFor(page, `document.readyState === 'complete'`, 'the chooser loads');
  await sleep(500);
  check((await page.evaluate(FILE_LIST)).length === 0, '"Forget my files" forgets them for the next visit too');
  await page.close();
}

async function checkRefusedModule(browser, port, folder) {
  const refused = Buffer.from('this is not a module'.repeat(20));
  writeFileSync(join(folder, 'live.mod'), refused);
  const nativeLine = nativeMessage(folder);
  let page = await pickFiles(browser, port, { 'live.mod': refused });
  await page.close();
  page = await openThroughStartScreen(browser, port, 'program=moddemo');
  if (await waitFor(page, 'window.Module && Module.exitStatus !== undefined', 'a refused module ends the show')) {
    const error = await page.evaluate(`document.getElementById('error').textContent`);
    check(nativeLine && error.includes(nativeLine), `a module the kit refuses: the native run's message ("${error}"; native: "${nativeLine}")`);
  }
  await page.close();
}

// The native message of a run in `folder`, with the page's data folder's name in it.
function nativeMessage(folder) {
  const run = spawnSync(join(nativeBin, 'moddemo'), ['--headless', `--data=${folder}`], { encoding: 'utf8' });
  return run.stderr.split('\n').find((line) => line.startsWith('moddemo:'))?.replace(folder, '/data');
}

// The default set without pal2.pal, with "Use only my files": the list says pal2.pal is missing, the
// choice is kept for the next visit, and the show ends with the native message of a folder holding
// only those files. Filled in from the default set again, pal2.pal is the default set's.
async function checkMissingFile(browser, port) {
  const files = {};
  for (const name of readdirSync(nativeData)) if (name !== 'pal2.pal') files[name] = readFileSync(join(nativeData, name));
  const folder = mkdtempSync(join(tmpdir(), 'web-test-data-'));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes);
  const nativeLine = nativeMessage(folder);
  rmSync(folder, { recursive: true, force: true });
  let page = await pickFiles(browser, port, files);
  await page.evaluate(`document.getElementById('own-files').open = true`);
  const only = await centreOf(page, 'input[name=own_files_use][value=only]');
  await page.click(only.x, only.y);
  const missing = await waitFor(page, `${FILE_LIST}.includes('pal2.pal: missing (not among your files)')`, 'pal2.pal is listed as missing');
  check(missing, `with only my files the list says pal2.pal is missing (${(await page.evaluate(FILE_LIST)).join('; ')})`);
  await page.close();
  page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
  const kept = await waitFor(page, `${FILE_LIST}.includes('pal2.pal: missing (not among your files)') &&
                                    document.querySelector('input[name=own_files_use][value=only]').checked`, 'the choice is kept');
  check(kept, '"Use only my files" is kept for the next visit');
  await page.close();
  page = await openThroughStartScreen(browser, port, 'program=moddemo');
  if (await waitFor(page, 'window.Module && Module.exitStatus !== undefined', 'a missing pal2.pal ends the show')) {
    const error = await page.evaluate(`document.getElementById('error').textContent`);
    const status = await page.evaluate('Module.exitStatus');
    check(nativeLine && nativeLine.includes('pal2.pal') && error.includes(nativeLine) && status === 1,
          `a missing pal2.pal: the native run's message and status ("${error}", status ${status}; native: "${nativeLine}")`);
  }
  await page.close();
  page = await browser.open(`http://127.0.0.1:${port}/index.html?program=moddemo`);
  await waitFor(page, `${FILE_LIST}.length > 0`, 'the kept files are listed');
  await page.evaluate(`document.getElementById('own-files').open = true`);
  const fill = await centreOf(page, 'input[name=own_files_use][value=fill]');
  await page.click(fill.x, fill.y);
  check(await waitFor(page, `${FILE_LIST}.includes("pal2.pal: the default set's")`, 'pal2.pal is the default set\'s again'),
        'filled in from the default set, pal2.pal is the default set\'s again');
  await page.close();
}

// ---- the runs ----

async function checkModdemoSound(browser, port) {
  await runLinkShow(browser, port, 'moddemo', `&record_audio=${SOUND_SECONDS}&watch_audio=1`, async (page) => {
    const filled = await page.evaluate('Module.audioBuffersFilled');
    check(filled > 10, `the mixer fed the player (${filled} renders)`);
    await checkSound(page);
    const counts = await watchCounts(page);
    const repeats = counts && faultyRepeats(counts);
    check(counts && counts.quanta > 1000 && repeats.faults === 0,
          `no block that reached the speakers repeats an earlier one where the native sound does not (${repeats?.faults} of ` +
          `${counts?.quanta}, ${repeats?.music} equal to the music's own repeat, ${repeats?.unchecked} not checked, ` +
          `${counts?.silent} silent)`);
  }, 'click');
}

// The form's choices answer the kit's set-up menu: 44100 Hz (choice 3), mono.
async function checkSetupForm(browser, port) {
  await runLinkShow(browser, port, 's3mdemo', '&setup=1&device=1&rate=3&stereo=0', async (page) => {
    // The menu's prompts end without a line end, so its last line holds the last prompt too.
    const settings = page.lines.map((line) => line.slice(line.indexOf('Sound: '))).find((l) => l.startsWith('Sound: '));
    check(settings === 'Sound: Default output, 44100 Hz, mono, Library default', `the set-up menu took the form's answers (${settings})`);
    const rate = await page.evaluate('Module.audioContext.sampleRate');
    check(rate === 44100, `the sound runs at the chosen rate (${rate} Hz)`);
  });
}

async function checkPixels(browser, port) {
  await comparePixels(browser, port, 'moddemo', ['--key-at=2100'], { 800: 'a fade', 2000: 'a 3D frame' });
  await comparePixels(browser, port, 's3mdemo', [], { 8300: 'the picture show', 9973: 'the closing text screen' });
  await comparePixels(browser, port, 's3mdemo', ['--start-at=logo'],
                      { 10200: 'the end logo', 10323: 'the end logo at the last refresh, long after its last draw' });
}

async function checkUnderLoad(browser, port) {
  console.log(`-- chromium: moddemo with the CPU throttled 4 times`);
  const load = await underLoad(browser, port, 4, 10);
  check(load.repeated === 0 && load.quanta > 3000 && load.longestDrawGap <= MAX_DRAW_GAP_MS,
        `no block of the sound repeats over 10 s and no gap between draws is over ${MAX_DRAW_GAP_MS} ms (${describeLoad(4, load)})`);
}

async function checkTraces(browser, port) {
  await compareTrace(browser, port, 'intro', []);
  await compareTrace(browser, port, 'moddemo', ['--key-at=2000']);
  await compareTrace(browser, port, 'moddemo', [], 'zoom');
}

// The test's steps, in order, by name (--only=NAME,.. runs some); each runs in the browsers named.
const BOTH = ['chromium', 'firefox'];
const STEPS = [
  { name: 'one-click', browsers: BOTH, run: (b, ports) => checkOneClickStart(b, ports.plain, b.name === 'firefox' ? 10 : 2) },
  { name: 'browser-keys', browsers: BOTH, run: (b, ports) => checkBrowserKeys(b, ports.plain) },
  { name: 'settings', browsers: BOTH, run: (b, ports) => checkSettingsKept(b, ports.plain) },
  { name: 'compressing-server', browsers: BOTH, run: (b, ports) => checkCompressingServer(b, ports.compressing) },
  { name: 'intro', browsers: BOTH, run: (b, ports) => runLinkShow(b, ports.plain, 'intro', '') },
  { name: 'sound', browsers: BOTH, run: (b, ports) => checkModdemoSound(b, ports.plain) },
  { name: 'setup-form', browsers: BOTH, run: (b, ports) => checkSetupForm(b, ports.plain) },
  { name: 'pixels', browsers: BOTH, run: (b, ports) => checkPixels(b, ports.plain) },
  { name: 'errors', browsers: BOTH, run: (b, ports) => checkErrors(b, ports.plain) },
  { name: 'small-screen', browsers: BOTH, run: (b, ports) => checkSmallScreen(b, ports.plain) },
  { name: 'own-files', browsers: BOTH, run: (b, ports) => checkOwnFiles(b, ports.plain) },
  { name: 'under-load', browsers: ['chromium'], run: (b, ports) => checkUnderLoad(b, ports.plain) },
  { name: 'traces', browsers: ['chromium'], run: (b, ports) => checkTraces(b, ports.plain) },
  { name: 'in-step', browsers: BOTH, run: (b, ports) => checkSoundInStep(b, ports.plain) },
];
const onlySteps = options.find((o) => o.startsWith('--only='))?.slice(7).split(',');

async function testBrowser(browser, ports) {
  for (const step of STEPS)
    if (step.browsers.includes(browser.name) && (!onlySteps || onlySteps.includes(step.name))) await step.run(browser, ports);
}

const LAUNCHERS = { chromium: launchChromium, firefox: launchFirefox };

// Firefox sounds only through a sound server, as a user's desktop has one: without one reachable, a
// private PulseAudio with a null sink for the browsers' runs (its folder in XDG_RUNTIME_DIR).
async function ensureSoundServer() {
  if (spawnSync('pactl', ['info'], { stdio: 'ignore' }).status === 0) return null;
  if (spawnSync('pulseaudio', ['--version'], { stdio: 'ignore' }).error) {
    console.log('     no sound server and no pulseaudio (deps/debian-packages-web.txt): Firefox will play no sound');
    return null;
  }
  const folder = mkdtempSync(join(tmpdir(), 'web-test-sound-'));
  process.env.XDG_RUNTIME_DIR = folder;
  const server = await startProcess('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--log-target=stderr',
                                                   '--load=module-null-sink sink_name=speakers',
                                                   '--load=module-native-protocol-unix', '-v'],
                                    /Daemon startup complete/, { ...process.env, XDG_RUNTIME_DIR: folder });
  // While no stream plays, the null sink sleeps for its longest latency (2 s), and a stream that starts
  // again, as Chromium's does after a freeze of the page, waits for its next wake: one silent stream
  // keeps it awake, as a sound card's sink wakes for a stream at once.
  const awake = spawn('pacat', ['--raw', '--rate=48000', '--channels=2', '--format=s16le', '--latency-msec=20', '/dev/zero'],
                      { stdio: 'ignore', env: { ...process.env, XDG_RUNTIME_DIR: folder } });
  awake.on('error', () => console.log('     no pacat (pulseaudio-utils): the sink sleeps between streams'));
  return { child: server.child, folder, awake };
}

async function main() {
  const server = await startProcess('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'], /port (\d+)/);
  const port = server.match[1];
  const compressing = await startCompressingServer();
  const sound = await ensureSoundServer();
  try {
    for (const name of wantedBrowsers) {
      const profile = mkdtempSync(join(tmpdir(), `web-test-${name}-`));
      const browser = await LAUNCHERS[name](profile);
      try {
        if (measure && name === 'chromium') {
          for (const rate of [1, 4, 6]) console.log(`     ${describeLoad(rate, await underLoad(browser, port, rate, 12))}`);
          await checkSoundInStep(browser, port);
        } else {
          await testBrowser(browser, { plain: port, compressing: compressing.address().port });
        }
      } finally {
        await browser.quit();
        await sleep(500);
        rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
      }
    }
  } finally {
    server.child.kill();
    compressing.close();
    if (sound) {
      sound.awake.kill();
      sound.child.kill();
      await sleep(300);
      rmSync(sound.folder, { recursive: true, force: true });
    }
  }
  console.log(failures.length === 0 ? 'browser test passed' : `browser test FAILED (${failures.length})`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
