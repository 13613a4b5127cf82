// The page: the player's screen, title and timeline, the editor with live re-runs and a checking
// worker, the gallery, the script's name and its keeping (autosave, revert, download, open,
// address), dropped files, the playback keys and buttons, and sharing through the page address.
import gallery from 'gallery';
import { Engine, ENDED, HEIGHT, PLAYING, WAITING, WIDTH } from './engine.js';
import { ScriptEditor } from './editor.js';
import { decodeShare, encodeShare } from './share.js';
import { MAX_INPUT_BYTES, shownName, tooLarge, utf8Length } from './guard.js';
import { buildReference } from './reference.js';
import { BOUND_MS, FRAME_MS } from './timing.js';
import { Keeper, cleanName } from './keeper.js';
import { ScreenView } from './screen_view.js';
import { Snapshots } from './snapshots.js';

const TYPING_PAUSE_MS = 500;  // a change re-runs the script after this long without typing
const CHECK_PAUSE_MS = 150;   // and is checked by the worker after this long
const SLICE_MS = 8;           // the most one animation frame spends running the script

const $ = (id) => document.getElementById(id);
const image = new ImageData(WIDTH, HEIGHT);

let engine;
let editor;
let view;
let scriptName = 'turning_box.m3d';
let state = ENDED;
let held = false;      // the loop stands still (a test or a measurement drives the engine itself)
let scrubbed = false;  // the screen shows a moment picked on the timeline; Resume plays on
let retype = 0;
let recheck = 0;
let shownTitle = '';
let firstPictureMs = 0;  // from the start of loading to the first picture with something drawn
let lengthMs = 0;        // the script's virtual length, as the checking worker found it
const keeper = new Keeper(localStorage);

function notify(text) {
  $('notice').textContent = text;
}

function decodeBase64(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

function seconds(ms) {
  return `${(ms / 1000).toFixed(2)} s`;
}

function showTitle() {
  const title = shownName(engine.title()) + (scrubbed ? ' [timeline]' : '');
  if (title !== shownTitle) {
    $('title').textContent = shownTitle = title;
    document.title = title;
  }
  const paused = scrubbed || title.includes('paused');
  $('pause').textContent = paused ? 'Resume' : 'Pause';
  $('pause').classList.toggle('on', paused);
  $('raw').classList.toggle('on', /\braw\b/.test(title));
}

// The play's own error when it has one; before that, the error the checking worker found ahead
// for this very text.
function showOutcome() {
  const message = engine.message().replace(/^\n+/, '');
  const box = $('message');
  if (message) {
    box.textContent = message;
    delete box.dataset.early;
    editor.mark(engine.errorLine());
  } else if (early && early.key === snapshotKey()) {
    box.textContent = early.message;
    box.dataset.early = 'yes';
    editor.mark(early.errorLine);
  } else {
    box.textContent = '';
    delete box.dataset.early;
    editor.mark(0);
  }
}

function showWarnings(warnings) {
  const list = $('warnings');
  list.replaceChildren(...warnings.slice(0, 8).map((w) => {
    const item = document.createElement('li');
    item.textContent = `Line ${w.line}: ${w.message}`;
    return item;
  }));
}

// The timeline follows the play unless a person holds it.
function showTime(ms) {
  const timeline = $('timeline');
  timeline.max = String(Math.max(lengthMs, ms, 1));
  if (!timeline.matches(':active')) timeline.value = String(ms);
  $('time').textContent = `${seconds(ms)} / ${lengthMs ? seconds(lengthMs) : '…'}`;
}

// ---- the checking worker: every change run headless to its end or the time bound ----------
let worker = null, workerLoaded = false, busy = false, checkId = 0, checkKey = '';
let early = null;  // the error the worker found ahead: {key, message, errorLine}
const objectFiles = [];  // [name, bytes] the worker needs too

function startWorker() {
  worker = new Worker('check.js');
  workerLoaded = false;
  worker.onmessage = (event) => {
    if (event.data.ready) workerLoaded = true;
    else onChecked(event.data);
  };
  worker.onerror = (e) => { e.preventDefault(); $('check').textContent = 'The script could not be checked ahead.'; };
  worker.postMessage({ files: objectFiles });
  busy = false;
}

function check() {
  clearTimeout(recheck);
  if (utf8Length(editor.text) > MAX_INPUT_BYTES) {
    $('check').textContent = '';
    return;
  }
  // A check still running is of an older text: it is dropped with its worker.
  // A worker still loading has not started the older check: the newer one just queues behind it.
  if (busy && workerLoaded) { worker.terminate(); startWorker(); }
  busy = true;
  $('check').textContent = 'Checking the script…';
  checkKey = snapshotKey();
  worker.postMessage({ id: ++checkId, name: scriptName, text: editor.text });
}

function onChecked(result) {
  if (result.id !== checkId) return;
  busy = false;
  lengthMs = result.virtualMs;
  if (checkKey === snapshotKey() && !scrubbed) {
    snapshots = new Snapshots(result.snapshots);
    snapshotsKey = checkKey;
  }
  let text = result.bounded
    ? `The script runs for more than ${seconds(BOUND_MS)}: it was checked up to there.`
    : `The script runs for ${seconds(result.virtualMs)}.`;
  early = result.errorLine ? { key: checkKey, message: result.message, errorLine: result.errorLine } : null;
  if (result.errorLine) text += ` It stops with an error on line ${result.errorLine}.`;
  if (!scrubbed) showOutcome();
  $('check').textContent = text;
  document.body.dataset.checked = String(result.id);
  showTime(engine.virtualMs());
}

// ---- playing -------------------------------------------------------------------------------

// A player that failed (it cannot hold this input) is replaced by a fresh one with the object
// files it had, so that the next script plays; the one in the editor is left as it is.
let reviving = null;
function revive(why) {
  state = ENDED;
  $('message').textContent = `The player stopped: ${why} Change the script to play again.`;
  reviving ??= Engine.load().then((fresh) => {
    engine = fresh;
    for (const [name, bytes] of objectFiles) engine.putFile(name, bytes);
    reviving = null;
  });
  return reviving;
}

// Plays the editor's script from its start; a fresh script at speed x1.
function run(fresh = false) {
  clearTimeout(retype);
  if (reviving) { reviving.then(() => run(fresh)); return; }
  scrubbed = false;
  editor.markExecuting(0);
  const bytes = utf8Length(editor.text);
  if (bytes > MAX_INPUT_BYTES) {
    state = ENDED;
    $('message').textContent = tooLarge(`The script ${shownName(scriptName)}`, bytes);
    return;
  }
  try {
    state = engine.start(scriptName, editor.text, fresh);
  } catch (e) {
    revive(e.message ?? String(e));
    return;
  }
  view.clear(engine.colours[0]);
  showOutcome();
  showTitle();
}

function frame() {
  if (!held && !scrubbed && !reviving) try {
    if (state === PLAYING) {
      state = engine.play(SLICE_MS);
      if (state !== PLAYING) showOutcome();
    }
    if (engine.present(image)) {
      view.show(image);
      if (!firstPictureMs && new Uint32Array(image.data.buffer).some((c) => c !== engine.colours[0]))
        firstPictureMs = performance.now();
    }
    showTitle();
    showTime(engine.virtualMs());
  } catch (e) {
    revive(e.message ?? String(e));
  }
  requestAnimationFrame(frame);
}

// The timeline's snapshots of the run (see snapshots.js), for one text and set of files; the
// checking worker hands over the ones it kept.
let snapshots = new Snapshots();
let snapshotsKey = '';

function snapshotKey() {
  return `${objectFiles.length}\u0000${scriptName}\u0000${editor.text}`;
}

// The player's raw mode and speed step (speed 2^step) as its title line tells them.
function playback() {
  const title = engine.title();
  const speed = /speed x(\d+)(?:\/(\d+))?/.exec(title);
  const step = speed ? Math.round(Math.log2(Number(speed[1]) / Number(speed[2] ?? 1))) : 0;
  return { raw: /\braw\b/.test(title), step };
}

// Runs the scrubbed run on to virtual time ms, keeping snapshots on the way.
function runOn(ms) {
  while (state === PLAYING && engine.virtualMs() < ms) {
    const next = snapshots.next(engine.virtualMs());
    state = engine.runTo(Math.min(ms, next));
    if (state === PLAYING && engine.virtualMs() >= next) snapshots.keep(engine, state);
  }
}

// Shows the picture at virtual time ms (the one the play shows then), pauses the play
// and marks the line that ran last. Moving on from the moment shown runs on; going back starts
// from the last snapshot before ms.
function scrub(ms) {
  ms = Math.max(0, ms);
  const key = snapshotKey();
  if (snapshotsKey !== key) {
    snapshots = new Snapshots();
    snapshotsKey = key;
  }
  const here = engine.virtualMs();
  let from = snapshots.before(ms);
  if (from && from.bytes.length > engine.m.HEAPU8.length) from = null;
  // Going on from here is quicker than from a snapshot further behind.
  const runsOn = scrubbed && state === PLAYING && here <= ms;
  if (!(runsOn && (!from || from.ms <= here))) {
    if (from) {
      const before = playback();
      engine.restore(from.bytes);
      state = from.state;
      // A snapshot holds the speed and raw mode of the run it came from: the page's stay.
      const after = playback();
      if (after.raw !== before.raw) engine.key(70);
      for (let k = after.step; k < before.step; k++) engine.key(43);
      for (let k = after.step; k > before.step; k--) engine.key(45);
    } else {
      state = engine.start(scriptName, editor.text, false);
    }
  }
  scrubbed = true;
  runOn(ms);
  // The whole picture, as the play shows it at ms (in raw mode the live screen, flicker and all).
  engine.paintShown(image);
  view.show(image);
  editor.markExecuting(engine.lastLine());
  showOutcome();
  showTitle();
  $('timeline').value = String(ms);
  $('time').textContent = `${seconds(ms)} / ${lengthMs ? seconds(lengthMs) : '…'}`;
}

function step(frames) {
  const from = scrubbed ? Number($('timeline').value) : engine.virtualMs();
  scrub(from + frames * FRAME_MS);
}

function pauseOrResume() {
  if (scrubbed) {
    scrubbed = false;
    editor.markExecuting(0);
    engine.resume();
    if (engine.title().includes('paused')) engine.key(32);
    showTitle();
    return;
  }
  key(32);
}

// ---- scripts kept --------------------------------------------------------------------------

function showName() {
  $('name').value = scriptName;
  const select = $('gallery');
  const known = scriptName in gallery.scripts;
  const custom = $('custom-script');
  custom.hidden = known;
  custom.textContent = known ? '' : `${scriptName} (yours)`;
  custom.value = known ? '' : scriptName;
  select.value = scriptName;
  $('revert').disabled = !(known && editor.text !== gallery.scripts[scriptName]);
}

// The address holds the script whenever it differs from the gallery's, so a reload or a copied
// address has the latest edits.
let addressed = 0;
async function followAddress() {
  const id = ++addressed;
  const plain = scriptName in gallery.scripts && editor.text === gallery.scripts[scriptName];
  const fragment = plain ? '' : await encodeShare(scriptName, editor.text);
  if (id !== addressed) return;
  history.replaceState(null, '', location.href.split('#')[0] + fragment);
}

function edited() {
  keeper.save(scriptName, editor.text, gallery.scripts[scriptName]);
  showName();
  followAddress();
  clearTimeout(recheck);
  recheck = setTimeout(check, CHECK_PAUSE_MS);
  clearTimeout(retype);
  retype = setTimeout(run, TYPING_PAUSE_MS);
}

function load(name, text) {
  scriptName = name;
  editor.text = text;
  keeper.current = name;
  lengthMs = 0;
  showName();
  showWarnings(editor.warnings);
  followAddress();
  run(true);
  check();
}

// A gallery script, with the edits kept for it if there are any.
function pick(name) {
  const kept = keeper.text(name);
  load(name, kept ?? gallery.scripts[name]);
  notify(kept !== null && kept !== gallery.scripts[name]
    ? `Your edits to ${name} are back. "Revert to example" restores the original.` : '');
}

function rename(raw) {
  const name = cleanName(raw);
  if (!name) {
    notify('A script name is letters, digits and dots, without / or \\, ending in .m3d.');
    showName();
    return;
  }
  if (name === scriptName) { showName(); return; }
  keeper.rename(scriptName, name, editor.text);
  scriptName = name;
  showName();
  followAddress();
  run();
  check();
}

function download(name = scriptName, blob = new Blob([editor.text], { type: 'text/plain' })) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10_000);
}

// ---- pictures to take away, made by the toolkit's own encoders -------------------------------

const baseName = () => scriptName.replace(/\.m3d$/i, '');

// The whole run as a GIF, made in a worker of its own (typing goes on meanwhile).
function exportGif() {
  if (!$('export-progress').hidden) return;
  $('export-progress').hidden = false;
  $('export-gif').disabled = true;
  notify(`Making ${baseName()}.gif…`);
  const maker = new Worker('check.js');
  maker.postMessage({ files: objectFiles });
  maker.postMessage({ gif: scriptName, text: editor.text });
  const done = (text) => {
    maker.terminate();
    $('export-progress').hidden = true;
    $('export-gif').disabled = false;
    notify(text);
  };
  maker.onmessage = ({ data }) => {
    if (data.ready) return;
    if (!data.gif) return done(`The GIF could not be made: ${data.report}`);
    lastExport = data.gif;
    download(`${baseName()}.gif`, new Blob([data.gif], { type: 'image/gif' }));
    done(`${baseName()}.gif is made (${Math.round(data.gif.length / 1024)} KB).`);
  };
  maker.onerror = (e) => { e.preventDefault(); done('The GIF could not be made.'); };
}

// The picture on the screen now as a PNG.
function exportPng() {
  const number = new Map([...engine.colours].map((c, i) => [c, i]));
  const rgba = new Uint32Array(image.data.buffer);
  const colours = new Uint8Array(rgba.length);
  for (let i = 0; i < rgba.length; i++) colours[i] = number.get(rgba[i]) ?? 0;
  const png = engine.writePng(colours);
  if (!png) return notify(`The PNG could not be made: ${engine.exportReport()}`);
  lastExport = png;
  download(`${baseName()}.png`, new Blob([png], { type: 'image/png' }));
  notify(`${baseName()}.png is made.`);
}
let lastExport = null;

// ---- keys ----------------------------------------------------------------------------------

// Space, + and -, F: playback; "," and "." a frame back and on; any other key is the final key
// the script waits for, after which the script plays again from its start.
function key(code) {
  if (scrubbed && code !== 32) { scrubbed = false; editor.markExecuting(0); engine.resume(); }
  const after = engine.key(code);
  if (state === WAITING && after === ENDED) run(true);
  showTitle();
}

function onKey(event) {
  const target = event.target;
  if (target.closest && target.closest('#editor, select, button, input, textarea, a, [contenteditable]')) return;
  if (event.ctrlKey || event.metaKey || event.altKey || event.key.length !== 1) return;
  event.preventDefault();
  if (event.key === ' ') pauseOrResume();
  else if (event.key === ',') step(-1);
  else if (event.key === '.') step(1);
  else key(event.key.charCodeAt(0));
}

// ---- files ---------------------------------------------------------------------------------

const SCRIPT = /\.m3d$/i;
const OBJECT = /\.(3d2|3ds)$/i;

function putObject(name, bytes) {
  if (!engine.putFile(name, bytes)) return false;
  objectFiles.push([name, bytes]);
  worker.postMessage({ files: [[name, bytes]] });
  return true;
}

async function dropFiles(files) {
  const used = [], refused = [];
  let script = null;
  for (const file of files) {
    if (file.size > MAX_INPUT_BYTES && (SCRIPT.test(file.name) || OBJECT.test(file.name))) {
      notify(tooLarge(`The file ${shownName(file.name)}`, file.size));
      return;
    }
  }
  for (const file of files) {
    if (SCRIPT.test(file.name)) {
      script = { name: cleanName(file.name) ?? 'dropped.m3d', text: await file.text() };
      used.push(file.name);
    } else if (OBJECT.test(file.name) && putObject(file.name, new Uint8Array(await file.arrayBuffer()))) {
      used.push(file.name);
    } else {
      refused.push(file.name);
    }
  }
  let text = used.length ? `Added ${used.map(shownName).join(', ')}.` : '';
  if (refused.length)
    text += ` Not used: ${refused.map(shownName).join(', ')} (only scripts .m3d and object files .3d2, .3ds).`;
  notify(text.trim());
  if (script) {
    load(script.name, script.text);
    keeper.save(scriptName, editor.text, gallery.scripts[scriptName]);
  } else if (used.length) {
    run();
    check();
  }
}

async function share() {
  const address = location.href.split('#')[0] + (await encodeShare(scriptName, editor.text));
  history.replaceState(null, '', address);
  try {
    await navigator.clipboard.writeText(address);
    notify('The address of this script is in the address bar and on the clipboard.');
  } catch {
    notify('The address of this script is in the address bar.');
  }
}

// The shared script in the address, if any; a damaged one says so and leaves the page as it is.
async function fromAddress() {
  try {
    const shared = await decodeShare(location.hash);
    if (!shared) return false;
    load(shared.name, shared.text);
    notify(`Playing the shared script ${shownName(shared.name)}.`);
  } catch (e) {
    notify(e.message);
  }
  return true;
}

// ---- wiring --------------------------------------------------------------------------------

function wire() {
  const select = $('gallery');
  for (const name of Object.keys(gallery.scripts).sort()) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    select.append(option);
  }
  const custom = document.createElement('option');
  custom.id = 'custom-script';
  custom.hidden = true;
  select.append(custom);
  select.addEventListener('change', () => {
    if (select.value in gallery.scripts) pick(select.value);
    else showName();
  });

  const buttons = {
    pause: pauseOrResume, faster: () => key(43), slower: () => key(45), raw: () => key(70),
    restart: () => run(true), share: () => share(), download: () => download(),
    open: () => $('open-file').click(),
    'export-gif': () => exportGif(),
    'export-png': () => exportPng(),
    revert: () => {
      keeper.forget(scriptName);
      load(scriptName, gallery.scripts[scriptName]);
      notify(`${scriptName} is the example again.`);
    },
    'reference-toggle': () => {
      const panel = $('reference');
      panel.hidden = !panel.hidden;
      $('reference-toggle').setAttribute('aria-expanded', String(!panel.hidden));
    },
    'step-back': () => step(-1),
    'step-on': () => step(1),
  };
  for (const [id, act] of Object.entries(buttons)) {
    $(id).addEventListener('click', (event) => {
      act();
      // A mouse click leaves the keyboard with the screen, so Space pauses next; a button
      // reached with Tab keeps it.
      if (event.detail > 0) view.canvas.focus({ preventScroll: true });
    });
  }
  $('open-file').addEventListener('change', (e) => { dropFiles([...e.target.files]); e.target.value = ''; });
  $('name').addEventListener('change', (e) => rename(e.target.value));
  $('name').addEventListener('keydown', (e) => { if (e.key === 'Enter') e.target.blur(); });
  const timeline = $('timeline');
  timeline.addEventListener('input', () => scrub(Number(timeline.value)));
  document.addEventListener('keydown', onKey);
  view.canvas.addEventListener('click', () => view.canvas.focus());
  new ResizeObserver(() => view.fit()).observe($('stage'));
  window.addEventListener('hashchange', () => fromAddress());

  let depth = 0;
  document.addEventListener('dragenter', (e) => { e.preventDefault(); depth++; document.body.classList.add('dragging'); });
  document.addEventListener('dragleave', () => { if (--depth <= 0) { depth = 0; document.body.classList.remove('dragging'); } });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    depth = 0;
    document.body.classList.remove('dragging');
    dropFiles([...e.dataTransfer.files]);
  });

  buildReference($('reference-body'), engine.colours, (text) => editor.insert(text));
}

// What tests and measurements drive: the loop held, a script played to a virtual time.
const testing = {
  hold(on) { held = on; },
  // Plays the editor's script from its start to virtual time ms and shows the live screen.
  seek(ms) {
    held = true;
    state = engine.start(scriptName, editor.text);
    state = engine.runTo(ms);
    engine.paintLive(image);
    view.show(image);
    showOutcome();
    showTitle();
    return engine.virtualMs();
  },
  scrub,
  // Plays a script to its end without pacing: [milliseconds, commands].
  measure(name, text) {
    const begin = performance.now();
    engine.start(name, text);
    engine.runTo(Infinity);
    return [performance.now() - begin, engine.commands()];
  },
  // The gallery's script names; one of them into the editor (not yet played).
  examples: () => Object.keys(gallery.scripts).sort(),
  exampleText: (name) => gallery.scripts[name],
  pick(name) {
    held = true;
    scriptName = name;
    editor.text = gallery.scripts[name];
  },
  // The screen's picture as colour numbers, row by row, in base64.
  canvasColours() {
    const rgba = new Uint32Array(image.data.buffer);
    const number = new Map([...engine.colours].map((c, i) => [c, i]));
    const out = new Uint8Array(rgba.length);
    for (let i = 0; i < rgba.length; i++) out[i] = number.get(rgba[i]) ?? 255;
    let s = '';
    for (let i = 0; i < out.length; i += 0x8000) s += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
    return btoa(s);
  },
  load,
  dropFiles,
  get text() { return editor.text; },
  get engine() { return engine; },
  get firstPictureMs() { return firstPictureMs; },
  get lengthMs() { return lengthMs; },
  get lastExport() { return lastExport; },
};

async function main() {
  engine = await Engine.load();
  view = new ScreenView($('screen'), $('stage'));
  for (const [name, data] of Object.entries(gallery.objects)) {
    const bytes = decodeBase64(data);
    engine.putFile(name, bytes);
    objectFiles.push([name, bytes]);
  }
  startWorker();
  editor = new ScriptEditor($('editor'), edited, showWarnings);
  wire();
  view.fit();
  if (!(await fromAddress()) || !editor.text) {
    const last = keeper.current;
    if (last && keeper.text(last) !== null) {
      load(last, keeper.text(last));
      notify(`Your script ${last} is back as you left it.`);
    } else {
      load(scriptName, gallery.scripts[scriptName]);
    }
  }
  requestAnimationFrame(frame);
  window.ostraPage = testing;
  document.body.dataset.ready = 'yes';
}

main();
