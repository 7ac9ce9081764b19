// The show's own thread: a dedicated worker that runs the program (shows.js and shows.wasm, with its
// waits, its drawing and its mixer), so that the page's main thread keeps only the chooser, the keys,
// fullscreen and the start screen. The page (web/page.js) starts it with one message:
//   { type: 'start', program, args, canvas: an OffscreenCanvas, wasm, data: the loaded files,
//     audioRate: the page's context's rate (0: no sound), audioLatency: its own latency in seconds,
//     answers: lines of standard input,
//     recordAudioSeconds, sampleRefreshes, ownFiles: [{ name, bytes }] the user's data files,
//     dropDefaultFiles: names of the default set's files the show must not find }
// and afterwards posts { type: 'keys', codes } for the keys and taps, { type: 'audio-latency', seconds }
// when the context's latency changes, and asks { type: 'ask', id, what }
// (answered { type: 'answer', id, value }) for the browser test. The worker tells the page what the
// page shows: the program's output lines, the canvas's size, the count of pictures drawn, the end.
'use strict';

function tellPage(message, transfer) {
  postMessage(message, transfer || []);
}

// Questions of the page, for the browser test, answered from the worker's side of the show.
const QUESTIONS = {
  canvas: () => Module.webCanvas.report(),
  watchDraws: () => Module.webCanvas.watchDraws(true),
  longestDrawGap: () => Module.webCanvas.watchDraws(false),
  lastDraw: () => Module.webCanvas.lastDraw(),
  busy: busyFor3s,
};

// The worker busy for 3 s in one task, as a slow script of the page's would hold it: the sound is in
// step again right after.
function busyFor3s() {
  for (const end = performance.now() + 3000; performance.now() < end;);
  return true;
}

function startShow(start) {
  const answers = start.answers.slice();
  // Emscripten's terminal reads standard input a line at a time from readline() where the browser
  // has no window.prompt: the kit's set-up menu's answers.
  self.readline = () => (answers.length > 0 ? answers.shift() : null);
  let started = false;
  self.Module = {
    canvas: start.canvas,
    tellPage,
    thisProgram: start.program, // the one binary runs the show its name names
    arguments: start.args,
    audioRate: start.audioRate,
    audioLatency: start.audioLatency,
    recordAudioSeconds: start.recordAudioSeconds,
    sampleRefreshes: start.sampleRefreshes,
    wasmBinary: start.wasm,
    getPreloadedPackage: () => start.data,
    preRun: [() => (started = true)],
    print: (line) => tellPage({ type: 'stdout', line }),
    printErr: (line) => tellPage({ type: 'stderr', line, started }),
    onExit: (status) => tellPage({ type: 'exit', status }),
    onAbort: (what) => tellPage({ type: 'abort', what: String(what) }),
  };
  // The runtime runs the preRun functions from the last one given to the first: this one after
  // the data set's, which data.js adds, has put the default set into /data. The user's files take
  // the place of the default files of their names there; with only the user's files, the rest of
  // the default set goes.
  self.Module.preRun.push(() => writeOwnFiles(start.ownFiles || [], start.dropDefaultFiles || []));
  importScripts('data.js', 'shows.js');
}

function writeOwnFiles(files, dropped) {
  for (const name of [...dropped, ...files.map((file) => file.name)]) {
    try {
      Module.FS_unlink('/data/' + name);
    } catch (error) {
      // not in the default set
    }
  }
  for (const { name, bytes } of files) Module.FS_createDataFile('/data', name, bytes, true, true, true);
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'start') startShow(message);
  else if (message.type === 'keys') Module.webCanvas.takeKeys(message.codes);
  else if (message.type === 'audio-latency') Module.audioLatency = message.seconds;
  else if (message.type === 'ask') tellPage({ type: 'answer', id: message.id, value: QUESTIONS[message.what]() });
};
