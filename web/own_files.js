// The user's own data files on the page: a file picker and a drop zone (files or a folder) on the
// chooser. A show reads its files from its data folder; the user's files take the place of the default
// set's files of the same names there, before the show starts, so that the kit's and the loader's
// checks and messages are those of a native run in a folder holding them. The files stay in this
// browser (IndexedDB) for the next visit until "Forget my files"; they are never sent anywhere.
// A file the user's set lacks is either filled in from the default set or, with "Use only my files"
// (kept with the files), missing, as in a folder holding only the user's files.
//
//   await ownFiles.setUp(program)  reads the kept files and lists them for the chosen show
//   ownFiles.showFilesOf(program)  the list for another show
//   ownFiles.all()                 [{ name, bytes: Uint8Array }], for the show's worker
//   ownFiles.defaultsToDrop()      the default set's files the show must not find (only my files)
//   ownFiles.disable()             while a show runs: it has the files it started with
'use strict';

const ownFiles = (function () {
  // Each show's data files, as the show's DATA_FILES list names them.
  const SHOW_FILES = {
    moddemo: ['live.mod', 'vek5.raw', 'image.raw', 'pal1.pal', 'pal2.pal'],
    s3mdemo: ['gripnel.s3m', 'vek5.raw', 'image.raw', 'pal1.pal', 'pal2.pal', 'grrets1.pal', 'grrets0.raw',
              'grrets1.raw', 'grrets2.raw', 'grrets3.raw', 'grrets4.raw', 'reveda1.raw'],
    intro: ['vek5.raw', 'image.raw', 'pal1.pal', 'pal2.pal'],
  };
  const KNOWN_NAMES = new Set(Object.values(SHOW_FILES).flat());
  // Far above any data file of the shows; a bigger file is refused on the page, not loaded.
  const LARGEST_FILE_BYTES = 32 * 1024 * 1024;
  const DATABASE = 'own-data-files';
  const STORE = 'files';
  const SETTINGS = 'settings'; // one record: { name: 'use', onlyMine }
  // The files by name, as kept; written by the picker, the drop zone and "Forget my files".
  const state = { files: new Map(), onlyMine: false, program: 'moddemo', notes: [], disabled: false };
  const picker = document.getElementById('own-file-picker');
  const dropZone = document.getElementById('drop-zone');
  const forgetButton = document.getElementById('forget-files');
  const list = document.getElementById('file-list');
  const summary = document.querySelector('#own-files summary');
  const useChoice = document.getElementById('own-files-use');
  const useRadios = [...document.querySelectorAll('input[name=own_files_use]')];

  // A DOS name is a name in any case: LIVE.MOD is the shows' live.mod.
  function nameOf(file) {
    const lower = file.name.toLowerCase();
    return KNOWN_NAMES.has(lower) ? lower : file.name;
  }

  function openDatabase() {
    return new Promise((done, fail) => {
      if (typeof indexedDB === 'undefined') return fail(new Error('no IndexedDB'));
      const request = indexedDB.open(DATABASE, 2);
      request.onupgradeneeded = () => {
        for (const name of [STORE, SETTINGS])
          if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name, { keyPath: 'name' });
      };
      request.onsuccess = () => done(request.result);
      request.onerror = () => fail(request.error);
    });
  }

  // One transaction on the store: `work(store)` queues the requests; resolves with the last
  // request's result once the transaction is complete.
  async function withStore(mode, work, storeName = STORE) {
    const database = await openDatabase();
    return new Promise((done, fail) => {
      const transaction = database.transaction(storeName, mode);
      const request = work(transaction.objectStore(storeName));
      transaction.oncomplete = () => {
        database.close();
        done(request ? request.result : undefined);
      };
      transaction.onerror = transaction.onabort = () => {
        database.close();
        fail(transaction.error);
      };
    });
  }

  // Keeping is a convenience: where the browser keeps nothing (a private window), the files still
  // serve this visit.
  function keep(entries) {
    return withStore('readwrite', (store) => {
      let last = null;
      for (const entry of entries) last = store.put(entry);
      return last;
    }).catch(() => state.notes.push('This browser does not keep the files for the next visit.'));
  }

  async function takeFiles(files) {
    if (state.disabled) return; // a show runs with the files it started with
    state.notes = [];
    const taken = [];
    for (const file of files) {
      if (file.size > LARGEST_FILE_BYTES) {
        state.notes.push(`${file.name} is not taken: over ${LARGEST_FILE_BYTES / 1024 / 1024} MB.`);
        continue;
      }
      taken.push({ name: nameOf(file), bytes: new Uint8Array(await file.arrayBuffer()) });
    }
    for (const entry of taken) state.files.set(entry.name, entry);
    await keep(taken);
    showFilesOf(state.program);
  }

  // The files of a dropped folder, and of its folders, as File objects.
  async function filesOfEntry(entry) {
    if (entry.isFile) return [await new Promise((done, fail) => entry.file(done, fail))];
    const reader = entry.createReader();
    const files = [];
    for (;;) {
      const entries = await new Promise((done, fail) => reader.readEntries(done, fail));
      if (entries.length === 0) return files;
      for (const child of entries) files.push(...(await filesOfEntry(child)));
    }
  }

  async function onDrop(event) {
    event.preventDefault();
    dropZone.classList.remove('over');
    const items = [...event.dataTransfer.items].filter((item) => item.kind === 'file');
    const entries = items.map((item) => (item.webkitGetAsEntry ? item.webkitGetAsEntry() : null));
    if (entries.some((entry) => entry === null)) return takeFiles(event.dataTransfer.files);
    const files = [];
    for (const entry of entries) files.push(...(await filesOfEntry(entry)));
    return takeFiles(files);
  }

  async function forget() {
    state.files.clear();
    state.notes = [];
    await withStore('readwrite', (store) => store.clear()).catch(() => {});
    await chooseUse(false);
  }

  async function chooseUse(onlyMine) {
    state.onlyMine = onlyMine;
    await withStore('readwrite', (store) => store.put({ name: 'use', onlyMine }), SETTINGS).catch(() => {});
    showFilesOf(state.program);
  }

  function item(text, className) {
    const line = document.createElement('li');
    line.textContent = text;
    if (className) line.className = className;
    list.appendChild(line);
  }

  // Which of the show's files are the user's and which the default set's, and the user's files
  // that no show reads.
  function showFilesOf(program) {
    state.program = program;
    summary.textContent = state.files.size > 0 ? `My own data files (${state.files.size} kept)` : 'My own data files';
    list.replaceChildren();
    forgetButton.hidden = useChoice.hidden = state.files.size === 0;
    for (const radio of useRadios) radio.checked = (radio.value === 'only') === state.onlyMine;
    if (state.files.size === 0) return;
    for (const name of SHOW_FILES[program] || []) {
      const own = state.files.get(name);
      if (own) item(`${name}: yours (${own.bytes.length} bytes)`, 'own');
      else if (state.onlyMine) item(`${name}: missing (not among your files)`, 'missing');
      else item(`${name}: the default set's`, 'default');
    }
    const unused = [...state.files.keys()].filter((name) => !KNOWN_NAMES.has(name));
    if (unused.length > 0) item(`Not read by the shows: ${unused.join(', ')}`, 'unused');
    for (const note of state.notes) item(note, 'note');
  }

  async function setUp(program) {
    picker.addEventListener('change', () => takeFiles([...picker.files]).then(() => (picker.value = '')));
    dropZone.addEventListener('dragover', (event) => {
      event.preventDefault();
      dropZone.classList.add('over');
    });
    dropZone.addEventListener('dragleave', () => dropZone.classList.remove('over'));
    dropZone.addEventListener('drop', (event) => onDrop(event).catch((error) => showError(error.message)));
    forgetButton.addEventListener('click', () => forget());
    for (const radio of useRadios) radio.addEventListener('change', () => chooseUse(radio.value === 'only'));
    const use = await withStore('readonly', (store) => store.get('use'), SETTINGS).catch(() => undefined);
    state.onlyMine = Boolean(use && use.onlyMine);
    const kept = await withStore('readonly', (store) => store.getAll()).catch(() => []);
    // A file picked while the kept ones were read is newer than the kept one of its name.
    for (const entry of kept)
      if (!state.files.has(entry.name)) state.files.set(entry.name, { name: entry.name, bytes: new Uint8Array(entry.bytes) });
    showFilesOf(program);
  }

  function all() {
    return [...state.files.values()].map((entry) => ({ name: entry.name, bytes: entry.bytes.slice() }));
  }

  // With only the user's files the show finds none of the default set's: the default files of the
  // shows that the user's set lacks are taken out of the data folder.
  function defaultsToDrop() {
    if (!state.onlyMine || state.files.size === 0) return [];
    return [...KNOWN_NAMES].filter((name) => !state.files.has(name));
  }

  function disable() {
    state.disabled = true;
    for (const element of [picker, forgetButton, ...useRadios]) element.disabled = true;
    dropZone.classList.add('disabled');
  }

  return { setUp, showFilesOf, all, defaultsToDrop, disable };
})();
