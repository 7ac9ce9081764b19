// The canvas side of the browser build's host (platform/host/web/host_web.cpp): shows the pictures the program
// hands over and queues the page's key presses and taps as DOS key codes. Runs inside the shows'
// script; the page gives it the canvas as Module.canvas and the box around it as Module.stage.
//
// The canvas holds the picture at its own size (320 x 200, or the 640 x 400 text screen); its size on
// the page, 320 N x 240 N for the largest whole N that fits, is style alone, so the browser does the
// scaling (nearest neighbour: image-rendering: pixelated) and the script writes each picture once.
//
// For the browser test, Module.sampleRefreshes (index.html?sample_at=K1,K2,..) names refreshes whose
// picture is read back from the canvas into Module.canvasSamples[K] as it stood at that refresh.
Module.webCanvas = (function () {
  // Keys without a character: 0 and then the PC scan code, as the BIOS reports them.
  const SCAN_CODES = {
    F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
    F11: 0x85, F12: 0x86, Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
    End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const CONTROL_CODES = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  const TAP_CODE = 32; // a tap on the picture is a press of the space bar
  const state = { keys: [], active: false, context: null, image: null, width: 0, height: 0,
                  shownRefresh: -1, wanted: [] };

  function codesOf(event) {
    if (event.key in CONTROL_CODES) return [CONTROL_CODES[event.key]];
    if (event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
      return [event.key.charCodeAt(0)];
    if (event.key in SCAN_CODES) return [0, SCAN_CODES[event.key]];
    return []; // modifiers alone put nothing into the keyboard buffer
  }

  // While a show runs every key is the show's, whatever has the focus: a focused button takes no
  // Space or Enter (they would press it) and the page scrolls by none.
  function onKeyDown(event) {
    if (!state.active || event.ctrlKey || event.metaKey) return;
    const codes = codesOf(event);
    if (codes.length === 0) return;
    event.preventDefault();
    event.stopPropagation();
    state.keys.push(...codes);
  }

  function onKeyUp(event) {
    if (state.active && !event.ctrlKey && !event.metaKey && codesOf(event).length > 0) event.preventDefault();
  }

  function onTap(event) {
    if (!state.active || event.button > 0) return;
    event.preventDefault();
    state.keys.push(TAP_CODE);
  }

  // The space the picture may take: the whole screen in fullscreen, else the page's width and the
  // height below the canvas's top.
  function space() {
    const canvas = Module.canvas;
    if (document.fullscreenElement) return { width: window.innerWidth, height: window.innerHeight };
    const top = Math.max(0, canvas.getBoundingClientRect().top + window.scrollY);
    return { width: document.documentElement.clientWidth - 16, height: window.innerHeight - top - 16 };
  }

  // 320 N x 240 N, N the largest whole number that fits; below N = 1 (a narrow phone) the width that
  // fits. Where the text screen would lose rows (shown less than 640 x 400 wide and high), the
  // browser scales it smoothly: every line stays, a little soft.
  function layout() {
    const canvas = Module.canvas;
    const { width, height } = space();
    const fit = Math.min(width / 320, height / 240);
    const scale = fit >= 1 ? Math.floor(fit) : Math.max(0.25, Math.min(1, width / 320));
    canvas.style.width = `${320 * scale}px`;
    canvas.style.height = `${240 * scale}px`;
    const shrunk = 320 * scale < canvas.width || 240 * scale < canvas.height;
    canvas.style.imageRendering = shrunk ? 'auto' : 'pixelated';
  }

  // The canvas as it stands, for the browser test.
  function sample(refresh) {
    const pixels = state.context.getImageData(0, 0, Module.canvas.width, Module.canvas.height);
    Module.canvasSamples = Module.canvasSamples || {};
    Module.canvasSamples[refresh] = { width: pixels.width, height: pixels.height, data: pixels.data };
  }

  // Samples every wanted refresh from `from` up to (not including) `to` that the canvas shows now.
  function sampleShown(from, to) {
    while (state.wanted.length > 0 && state.wanted[0] < to) {
      const refresh = state.wanted.shift();
      if (refresh >= from) sample(refresh);
    }
  }

  // A view of the picture in the program's memory; made anew only when its place, its size or the
  // memory itself (grown) changes.
  function imageAt(rgba, width, height) {
    const image = state.image;
    if (image && image.data.buffer === HEAPU8.buffer && image.data.byteOffset === rgba && image.width === width &&
        image.height === height)
      return image;
    state.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    return state.image;
  }

  return {
    open() {
      state.context = Module.canvas.getContext('2d');
      state.wanted = (Module.sampleRefreshes || []).slice().sort((a, b) => a - b);
      state.active = true;
      window.addEventListener('keydown', onKeyDown, true);
      window.addEventListener('keyup', onKeyUp, true);
      (Module.stage || Module.canvas).addEventListener('pointerdown', onTap);
      window.addEventListener('resize', layout);
      document.addEventListener('fullscreenchange', layout);
      layout();
    },
    // The picture of refresh `refresh`, shown until the next call.
    draw(rgba, width, height, refresh) {
      const canvas = Module.canvas;
      if (state.wanted.length > 0) sampleShown(state.shownRefresh, refresh);
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        layout();
      }
      state.context.putImageData(imageAt(rgba, width, height), 0, 0);
      state.shownRefresh = refresh;
      if (state.wanted.length > 0) sampleShown(refresh, refresh + 1);
      if (!Module.firstFrameTime) Module.firstFrameTime = performance.now();
      Module.framesDrawn = (Module.framesDrawn || 0) + 1;
      if (Module.onDraw) Module.onDraw(refresh);
    },
    nextKey() {
      return state.keys.length > 0 ? state.keys.shift() : -1;
    },
    close() {
      state.active = false;
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
      (Module.stage || Module.canvas).removeEventListener('pointerdown', onTap);
    },
  };
})();
