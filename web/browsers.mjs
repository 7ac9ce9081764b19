// The two browsers of the browser test, behind one small interface, each driven over its own built-in
// protocol over a WebSocket: Chromium over the DevTools protocol, Firefox ESR over WebDriver BiDi
// (Debian has no geckodriver; Firefox speaks BiDi itself).
//
//   const browser = await launchChromium(profile) | await launchFirefox(profile)
//   const page = await browser.open(url, { width, height })
//   await page.evaluate(expression)        the value of an expression (promises awaited), as JSON
//   await page.pressKey(' ') / page.click(x, y) / page.tap(x, y)   input the page takes as the user's
//   await page.setFiles(selector, paths)   a file input's files, as chosen in its dialog
//   await page.screenshot()                a PNG Buffer
//   page.problems                          errors on the console and uncaught exceptions
//   page.lines                             what the page logged (console.log)
//   await page.close(); await browser.quit()
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

// Node's own WebSocket where it has one (--experimental-websocket, or Node 22 on), else Debian's ws.
const WebSocketClient = globalThis.WebSocket ?? createRequire(import.meta.url)('/usr/share/nodejs/ws');

const READY_MS = 30000;

// A child process whose output tells, in one line matching `pattern`, that it is ready.
export function startProcess(command, args, pattern, env = process.env) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], env });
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
    setTimeout(() => fail(new Error(`${command} was not ready in time:\n${seen}`)), READY_MS);
  });
}

// One protocol connection: commands by id, events to listeners. Both protocols answer a command with
// its id and either `result` or `error`.
function connect(url) {
  const socket = new WebSocketClient(url);
  const pending = new Map();
  const listeners = new Set();
  let nextId = 1;
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.id && pending.has(data.id)) {
      const { done, reject } = pending.get(data.id);
      pending.delete(data.id);
      if (data.error) reject(new Error(`${JSON.stringify(data.error)} ${data.message || ''}`));
      else done(data.result);
    } else if (data.method) {
      for (const listener of listeners) listener(data);
    }
  };
  const send = (message) =>
    new Promise((done, reject) => {
      const id = nextId++;
      pending.set(id, { done, reject });
      socket.send(JSON.stringify({ id, ...message }));
    });
  return new Promise((ready, fail) => {
    socket.onerror = () => fail(new Error(`cannot connect to ${url}`));
    socket.onopen = () => ready({ send, listeners, close: () => socket.close() });
  });
}

const asJson = (expression) => `(async () => JSON.stringify(await (${expression})))()`;
const fromJson = (text) => (text === undefined ? undefined : JSON.parse(text));

// ---- Chromium, over the DevTools protocol ----

export async function launchChromium(profile) {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                 '--remote-debugging-port=0', 'about:blank'];
  if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
  const { child, match } = await startProcess('chromium', flags, /DevTools listening on (ws:\S+)/);
  const connection = await connect(match[1]);
  const send = (method, params = {}, sessionId = undefined) => connection.send({ method, params, sessionId });
  return {
    name: 'chromium',
    send,
    async open(url, { width = 1024, height = 900 } = {}) {
      const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
      const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
      const page = chromiumPage(send, connection, targetId, sessionId);
      await send('Runtime.enable', {}, sessionId);
      await send('Log.enable', {}, sessionId);
      await send('Page.enable', {}, sessionId);
      await page.resize(width, height);
      await send('Page.navigate', { url }, sessionId);
      return page;
    },
    async quit() {
      const ended = new Promise((done) => child.once('exit', done));
      connection.close();
      child.kill();
      await Promise.race([ended, new Promise((done) => setTimeout(done, 10000))]);
    },
  };
}

// Windows' virtual key codes of the named keys the test presses, which Chromium's key events carry.
const VIRTUAL_KEY_CODES = { F5: 116 };

function chromiumPage(send, connection, targetId, sessionId) {
  const page = { problems: [], lines: [], sessionId };
  const text = (args) => args.map((a) => a.value ?? a.description).join(' ');
  const listener = (event) => {
    if (event.sessionId !== sessionId) return;
    const p = event.params;
    if (event.method === 'Runtime.consoleAPICalled' && p.type === 'log') page.lines.push(text(p.args));
    if (event.method === 'Runtime.consoleAPICalled' && p.type === 'error') page.problems.push('console error: ' + text(p.args));
    if (event.method === 'Runtime.exceptionThrown')
      page.problems.push('exception: ' + (p.exceptionDetails.exception?.description || p.exceptionDetails.text));
    if (event.method === 'Log.entryAdded' && p.entry.level === 'error') page.problems.push('log error: ' + p.entry.text);
  };
  connection.listeners.add(listener);
  const mouse = async (type, x, y) =>
    send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 },
         sessionId);
  return Object.assign(page, {
    send: (method, params = {}) => send(method, params, sessionId),
    async evaluate(expression) {
      const result = await send('Runtime.evaluate', { expression: asJson(expression), awaitPromise: true, returnByValue: true },
                                sessionId);
      if (result.exceptionDetails) throw new Error(`evaluate: ${result.exceptionDetails.exception?.description}`);
      return fromJson(result.result.value);
    },
    async resize(width, height) {
      await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false }, sessionId);
    },
    async pressKey(key) {
      const code = key === ' ' ? 'Space' : key;
      const keyCode = key === ' ' ? 32 : key.length === 1 ? key.toUpperCase().charCodeAt(0) : VIRTUAL_KEY_CODES[key] ?? 0;
      await send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text: key.length === 1 ? key : undefined,
                                             windowsVirtualKeyCode: keyCode }, sessionId);
      await send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode }, sessionId);
    },
    // Sets the files of the file input `selector` as the user's choice in its dialog would.
    async setFiles(selector, paths) {
      const { result } = await send('Runtime.evaluate', { expression: `document.querySelector(${JSON.stringify(selector)})` },
                                    sessionId);
      await send('DOM.setFileInputFiles', { files: paths, objectId: result.objectId }, sessionId);
    },
    async click(x, y) {
      await mouse('mouseMoved', x, y);
      await mouse('mousePressed', x, y);
      await mouse('mouseReleased', x, y);
    },
    async tap(x, y) {
      await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 }, sessionId);
      await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] }, sessionId);
      await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }, sessionId);
      await send('Emulation.setTouchEmulationEnabled', { enabled: false }, sessionId);
    },
    async screenshot() {
      const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
      return Buffer.from(shot.data, 'base64');
    },
    // The page's first dedicated worker, as a target of its own: { send(method, params), evaluate }.
    async worker() {
      const attached = new Promise((done) => {
        const onAttach = (event) => {
          if (event.sessionId !== sessionId || event.method !== 'Target.attachedToTarget' ||
              event.params.targetInfo.type !== 'worker')
            return;
          connection.listeners.delete(onAttach);
          done(event.params.sessionId);
        };
        connection.listeners.add(onAttach);
      });
      await send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true }, sessionId);
      const workerSession = await attached;
      const sendToWorker = (method, params = {}) => send(method, params, workerSession);
      return {
        send: sendToWorker,
        async evaluate(expression) {
          const result = await sendToWorker('Runtime.evaluate', { expression: asJson(expression), awaitPromise: true,
                                                                  returnByValue: true });
          if (result.exceptionDetails) throw new Error(`evaluate: ${result.exceptionDetails.exception?.description}`);
          return fromJson(result.result.value);
        },
      };
    },
    async close() {
      connection.listeners.delete(listener);
      await send('Target.closeTarget', { targetId });
    },
  });
}

// ---- Firefox ESR, over WebDriver BiDi ----

// A profile that keeps Firefox off the (closed) network and out of its first-run pages. Sound keeps
// the browser's default: no sound before a gesture, so a link goes through the page's start screen.
const FIREFOX_PREFERENCES = {
  'app.update.disabledForTesting': true, 'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore', 'browser.startup.page': 0,
  'datareporting.policy.dataSubmissionEnabled': false, 'datareporting.healthreport.uploadEnabled': false,
  'toolkit.telemetry.reportingpolicy.firstRun': false, 'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false, 'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false, 'browser.safebrowsing.downloads.enabled': false,
  'extensions.update.enabled': false, 'extensions.getAddons.cache.enabled': false,
  'browser.newtabpage.enabled': false, 'browser.region.network.url': '', 'browser.search.update': false,
  'services.settings.server': 'http://127.0.0.1:9/', 'network.dns.disablePrefetch': true,
  'remote.prefs.recommended': true,
};

export async function launchFirefox(profile) {
  const prefs = Object.entries(FIREFOX_PREFERENCES).map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});`);
  writeFileSync(join(profile, 'user.js'), prefs.join('\n') + '\n');
  const { child, match } = await startProcess('firefox-esr', ['--headless', '--no-remote', '--profile', profile,
                                                              '--remote-debugging-port=0', 'about:blank'],
                                              /WebDriver BiDi listening on (ws:\/\/[\d.:]+)/, { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' });
  const connection = await connect(`${match[1]}/session`);
  const send = (method, params = {}) => connection.send({ method, params });
  await send('session.new', { capabilities: {} });
  await send('session.subscribe', { events: ['log.entryAdded'] });
  return {
    name: 'firefox',
    async open(url, { width = 1024, height = 900 } = {}) {
      const { context } = await send('browsingContext.create', { type: 'tab' });
      const page = firefoxPage(send, connection, context);
      await page.resize(width, height);
      await send('browsingContext.navigate', { context, url, wait: 'none' });
      return page;
    },
    // Closes the browser and waits for its process to end, so that its profile can go.
    async quit() {
      const ended = new Promise((done) => child.once('exit', done));
      await send('browser.close').catch(() => child.kill());
      connection.close();
      await Promise.race([ended, new Promise((done) => setTimeout(done, 10000))]);
      child.kill();
    },
  };
}

// WebDriver's code points for the keys without a character.
const WEBDRIVER_KEYS = { Enter: '\uE007', Escape: '\uE00C', F5: '\uE035' };

function firefoxPage(send, connection, context) {
  const page = { problems: [], lines: [] };
  const text = (args) => (args || []).map((a) => a.value ?? a.type).join(' ');
  const listener = (event) => {
    if (event.method !== 'log.entryAdded' || event.params.source?.context !== context) return;
    const entry = event.params;
    if (entry.type === 'console' && entry.method === 'log') page.lines.push(text(entry.args));
    else if (entry.level === 'error') page.problems.push(`${entry.type} error: ${entry.text}`);
  };
  connection.listeners.add(listener);
  const perform = (actions) => send('input.performActions', { context, actions });
  const pointer = (x, y, pointerType) => [{
    type: 'pointer', id: pointerType, parameters: { pointerType },
    actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
              { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
  }];
  return Object.assign(page, {
    async evaluate(expression) {
      const result = await send('script.evaluate', { expression: asJson(expression), target: { context }, awaitPromise: true,
                                                     resultOwnership: 'none' });
      if (result.type === 'exception') throw new Error(`evaluate: ${result.exceptionDetails.text}`);
      return fromJson(result.result.value);
    },
    async resize(width, height) {
      await send('browsingContext.setViewport', { context, viewport: { width, height } });
    },
    async pressKey(key) {
      const value = WEBDRIVER_KEYS[key] ?? key;
      await perform([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }]);
    },
    async setFiles(selector, paths) {
      const found = await send('script.evaluate', { expression: `document.querySelector(${JSON.stringify(selector)})`,
                                                    target: { context }, awaitPromise: false, resultOwnership: 'none' });
      await send('input.setFiles', { context, element: { sharedId: found.result.sharedId }, files: paths });
    },
    click: (x, y) => perform(pointer(x, y, 'mouse')),
    tap: (x, y) => perform(pointer(x, y, 'touch')),
    async screenshot() {
      const shot = await send('browsingContext.captureScreenshot', { context });
      return Buffer.from(shot.data, 'base64');
    },
    async close() {
      connection.listeners.delete(listener);
      await send('browsingContext.close', { context });
    },
  });
}
