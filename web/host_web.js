// The canvas side of the browser build's host (platform/host_web.cpp): draws the pictures the program
// hands over and queues the page's key presses as DOS key codes. Runs inside each program's script;
// the page gives it the canvas as Module.canvas.
Module.webCanvas = (function () {
  // Keys without a character: 0 and then the PC scan code, as the BIOS reports them.
  const SCAN_CODES = {
    F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
    F11: 0x85, F12: 0x86, Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
    End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const CONTROL_CODES = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  const state = { keys: [], active: false, picture: null, offscreen: null, scale: 0 };

  function codesOf(event) {
    if (event.key in CONTROL_CODES) return [CONTROL_CODES[event.key]];
    if (event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
      return [event.key.charCodeAt(0)];
    if (event.key in SCAN_CODES) return [0, SCAN_CODES[event.key]];
    return []; // modifiers alone put nothing into the keyboard buffer
  }

  function onKey(event) {
    if (!state.active || event.ctrlKey || event.metaKey) return;
    if (event.target && /^(INPUT|SELECT|TEXTAREA|BUTTON)$/.test(event.target.tagName)) return;
    const codes = codesOf(event);
    if (codes.length === 0) return;
    event.preventDefault();
    state.keys.push(...codes);
  }

  // The largest whole factor at which 320 x 240 fits the space the canvas has: the page's width and
  // height below the canvas's top, or the whole screen in fullscreen.
  function fitScale() {
    const canvas = Module.canvas;
    const full = document.fullscreenElement === canvas;
    const top = full ? 0 : Math.max(0, canvas.getBoundingClientRect().top + window.scrollY);
    const width = full ? screen.width : document.documentElement.clientWidth - 16;
    const height = full ? screen.height : window.innerHeight - top - 16;
    return Math.max(1, Math.floor(Math.min(width / 320, height / 240)));
  }

  // The picture at 4:3: each pixel becomes a whole number of canvas pixels across (scale for the
  // 320-wide screen, half of it for the 640-wide text screen) and 1.2 times as many down, the
  // rows repeated by nearest-neighbour sampling.
  function redraw() {
    const canvas = Module.canvas;
    const scale = fitScale();
    if (scale !== state.scale) {
      state.scale = scale;
      canvas.width = 320 * scale;
      canvas.height = 240 * scale;
    }
    if (!state.picture) return;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(state.offscreen, 0, 0, state.picture.width, state.picture.height, 0, 0, canvas.width,
                      canvas.height);
  }

  return {
    open() {
      state.offscreen = document.createElement('canvas');
      state.active = true;
      window.addEventListener('keydown', onKey);
      window.addEventListener('resize', redraw);
      document.addEventListener('fullscreenchange', redraw);
      redraw();
    },
    draw(rgba, width, height) {
      if (state.offscreen.width !== width || state.offscreen.height !== height) {
        state.offscreen.width = width;
        state.offscreen.height = height;
      }
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      state.picture = new ImageData(new Uint8ClampedArray(pixels), width, height);
      state.offscreen.getContext('2d').putImageData(state.picture, 0, 0);
      redraw();
      if (!Module.firstFrameTime) Module.firstFrameTime = performance.now();
      Module.framesDrawn = (Module.framesDrawn || 0) + 1;
    },
    nextKey() {
      return state.keys.length > 0 ? state.keys.shift() : -1;
    },
    close() {
      state.active = false;
      window.removeEventListener('keydown', onKey);
    },
  };
})();
