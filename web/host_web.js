// The canvas side of the browser build's host (platform/host/web/host_web.cpp), in the show's worker
// (web/show_worker.js): draws the pictures the program hands over into the page's canvas, which the
// page gave the worker as an OffscreenCanvas (Module.canvas), and queues the keys and taps the page
// posts (Module.webCanvas.takeKeys) for the program.
//
// The canvas holds the picture at its own size (320 x 200, or the 640 x 400 text screen); its size on
// the page is the page's style alone, so the browser does the scaling and this script writes each
// picture once. The page hears of each new size (it lays the canvas out by it) and, now and then, how
// many pictures were drawn; nothing per picture, so that the page's main thread stays idle.
//
// For the browser test, Module.sampleRefreshes (index.html?sample_at=K1,K2,..) names refreshes whose
// picture is read back from the canvas as it stood at that refresh and sent to the page; the page can
// also ask for the canvas as it stands (Module.webCanvas.report) and have the gaps between draws of
// refreshes in a row timed (Module.webCanvas.watchDraws).
Module.webCanvas = (function () {
  const REPORT_EVERY_DRAWS = 16; // the page's count of pictures drawn, about 4 times a second
  const state = { keys: [], context: null, image: null, width: 0, height: 0, shownRefresh: -1, wanted: [],
                  drawn: 0, gapWatch: null, lastDraw: null };

  function pixels() {
    return Module.canvas.width > 0 ? state.context.getImageData(0, 0, Module.canvas.width, Module.canvas.height) : null;
  }

  // The canvas as it stands, for the browser test.
  function sample(refresh) {
    const image = pixels();
    Module.tellPage({ type: 'sample', refresh, width: image.width, height: image.height, data: image.data },
                    [image.data.buffer]);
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

  // The refresh drawn last and when (performance.timeOrigin + performance.now(), in ms), for the
  // browser test's measure of the sound against the picture.
  function noteDraw(refresh) {
    state.lastDraw = { refresh, pageMs: performance.timeOrigin + performance.now() };
  }

  function timeDraw(refresh) {
    const watch = state.gapWatch;
    if (!watch) return;
    const now = performance.now();
    if (refresh === watch.lastRefresh + 1) watch.longest = Math.max(watch.longest, now - watch.last);
    [watch.last, watch.lastRefresh] = [now, refresh];
  }

  // With the count of the mixer's renders, which the browser test also wants now and then.
  function reportDrawn() {
    Module.tellPage({ type: 'drawn', count: state.drawn, audioBuffersFilled: Module.audioBuffersFilled || 0 });
  }

  return {
    open() {
      state.context = Module.canvas.getContext('2d');
      state.wanted = (Module.sampleRefreshes || []).slice().sort((a, b) => a - b);
      Module.tellPage({ type: 'canvas', open: true });
    },
    // The picture of refresh `refresh`, shown until the next call.
    draw(rgba, width, height, refresh) {
      const canvas = Module.canvas;
      if (state.wanted.length > 0) sampleShown(state.shownRefresh, refresh);
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        Module.tellPage({ type: 'size', width, height });
      }
      state.context.putImageData(imageAt(rgba, width, height), 0, 0);
      state.shownRefresh = refresh;
      if (state.wanted.length > 0) sampleShown(refresh, refresh + 1);
      timeDraw(refresh);
      noteDraw(refresh);
      if (++state.drawn === 1 || state.drawn % REPORT_EVERY_DRAWS === 0) reportDrawn();
      if (Module.webAudio) Module.webAudio.pump(); // the sound goes on through a catch-up of many draws
    },
    nextKey() {
      return state.keys.length > 0 ? state.keys.shift() : -1;
    },
    // The end: the last picture stays on the canvas, so it is the one on screen at every wanted
    // refresh that no draw came after (a picture that stands still is not drawn again, and the page
    // shows the end screen for good).
    close() {
      if (state.wanted.length > 0) sampleShown(state.shownRefresh, Infinity);
      reportDrawn();
      Module.tellPage({ type: 'canvas', open: false });
    },
    // The page's keys and taps, as DOS key codes.
    takeKeys(codes) {
      state.keys.push(...codes);
    },
    // What the page asked about the canvas, for the browser test: how many pixels are not black.
    report() {
      const image = pixels();
      let lit = 0;
      if (image) for (let i = 0; i < image.data.length; i += 4) if (image.data[i] | image.data[i + 1] | image.data[i + 2]) ++lit;
      return { width: Module.canvas.width, height: Module.canvas.height, lit };
    },
    lastDraw() {
      return state.lastDraw;
    },
    // Times the gaps between the draws of two refreshes in a row from now on; returns the longest so
    // far. A pause of the show, with the picture standing still, draws nothing and counts not.
    watchDraws(restart) {
      if (restart || !state.gapWatch) state.gapWatch = { last: 0, lastRefresh: -2, longest: 0 };
      return state.gapWatch.longest;
    },
  };
})();
