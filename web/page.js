// The page: a chooser for the three shows and their arguments, then one show on the canvas. A show
// runs once per page load (its runtime ends with it); the page's address can also name the show and
// start it at once, for links and for the browser test:
//   index.html?program=intro&start=1     moddemo also takes &speed=N, s3mdemo &setup=1&device=..&rate=..
//   &options=--clock=virtual+--trace=/dev/stdout   platform options passed through
//   &start_at=PHASE   the show from one of its phases on (--start-at: a phase's name or a tick)
//   &record_audio=SECONDS   the sound's first seconds kept for the browser test (web/audio_web.js)
'use strict';

const form = document.getElementById('chooser');
const canvas = document.getElementById('screen');
const statusLine = document.getElementById('status');

// The kit's set-up menu reads its answers a line at a time from standard input; in the page that is
// the form's choices, in the order the menu asks for them (item, then its answer; Enter starts).
function setupAnswers(choice) {
  const answers = ['1', choice.device, '2', choice.rate];
  if (choice.stereo === '0') answers.push('3');
  if (choice.amiga === '1') answers.push('4');
  answers.push('');
  return answers;
}

function programArguments(choice) {
  const args = [];
  if (choice.program === 'moddemo' && choice.speed && choice.speed !== '1') args.push(choice.speed);
  if (choice.program === 's3mdemo' && choice.setup) args.push('-c');
  for (const option of (choice.options || '').split(/\s+/))
    if (option.startsWith('--')) args.push(option);
  if (choice.startAt) args.push('--start-at=' + choice.startAt);
  args.push('--data=/data');
  return args;
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error('cannot load ' + src));
    document.body.appendChild(script);
  });
}

// Browsers let sound start only from a click or a key: the start makes the context, later clicks and
// keys resume it should the browser have held it back.
function unlockAudio() {
  if (typeof AudioContext === 'undefined') return;
  if (!window.Module || !Module.audioContext) {
    try {
      window.Module = window.Module || {};
      Module.audioContext = new AudioContext({ sampleRate: 48000 });
    } catch (error) {
      return;
    }
  }
  if (Module.audioContext.state !== 'running') Module.audioContext.resume();
}
document.addEventListener('click', unlockAudio);
document.addEventListener('keydown', unlockAudio);

function start(choice) {
  form.querySelectorAll('input, select, #start').forEach((element) => (element.disabled = true));
  const answers = choice.program === 's3mdemo' && choice.setup ? setupAnswers(choice) : [];
  // Emscripten's terminal asks window.prompt for each line of standard input.
  window.prompt = () => (answers.length > 0 ? answers.shift() : null);
  const args = programArguments(choice);
  window.Module = Object.assign(window.Module || {}, {
    canvas,
    thisProgram: choice.program, // the one binary runs the show its name names
    arguments: args,
    startTime: performance.now(),
    recordAudioSeconds: Number(choice.recordAudio) || 0,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onExit: (status) => {
      Module.exitStatus = status;
      statusLine.textContent = `${choice.program} ended (exit status ${status}); reload the page to choose again.`;
    },
  });
  statusLine.textContent = `${choice.program} ${args.join(' ')}`;
  canvas.focus();
  loadScript('data.js')
    .then(() => loadScript('shows.js'))
    .catch((error) => console.error(error.message));
}

function choiceFromForm() {
  const data = new FormData(form);
  const choice = Object.fromEntries(data.entries());
  choice.setup = data.get('setup') === 'on';
  return choice;
}

function choiceFromAddress() {
  const query = new URLSearchParams(location.search);
  if (!query.get('start')) return null;
  const choice = { program: query.get('program') || 'moddemo', speed: query.get('speed') || '1',
                   setup: query.get('setup') === '1', device: query.get('device') || '1',
                   rate: query.get('rate') || '4', stereo: query.get('stereo') || '1',
                   amiga: query.get('amiga') || '0', options: query.get('options') || '',
                   recordAudio: query.get('record_audio') || '0', startAt: query.get('start_at') || '' };
  return ['intro', 'moddemo', 's3mdemo'].includes(choice.program) ? choice : null;
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  unlockAudio();
  start(choiceFromForm());
});
document.getElementById('fullscreen').addEventListener('click', () => canvas.requestFullscreen());

const fromAddress = choiceFromAddress();
if (fromAddress) {
  unlockAudio();
  start(fromAddress);
}
