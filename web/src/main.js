// The page: the player's screen and title, the editor with live re-runs, the gallery, dropped
// files, the playback keys and buttons, and sharing through the page address.
import gallery from 'gallery';
import { Engine, ENDED, HEIGHT, PLAYING, WAITING, WIDTH } from './engine.js';
import { ScriptEditor } from './editor.js';
import { decodeShare, encodeShare } from './share.js';
import { MAX_INPUT_BYTES, shownName, tooLarge, utf8Length } from './guard.js';

const TYPING_PAUSE_MS = 500;  // a change re-runs the script after this long without typing
const SLICE_MS = 8;           // the most one animation frame spends running the script

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const context = canvas.getContext('2d');
const image = context.createImageData(WIDTH, HEIGHT);

let engine;
let editor;
let scriptName = 'turning_box.m3d';
let state = ENDED;
let held = false;  // the loop stands still (a test or a measurement drives the engine itself)
let retype = 0;
let shownTitle = '';
let firstPictureMs = 0;  // from the start of loading to the first picture with something drawn

function notify(text) {
  $('notice').textContent = text;
}

function decodeBase64(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

// The largest whole factor, in device pixels, at which the screen fits the stage (or a plain
// fit when it does not fit even once), so every screen pixel is a sharp square.
function fitScreen() {
  const stage = $('stage');
  const ratio = window.devicePixelRatio || 1;
  const w = stage.clientWidth * ratio, h = (stage.clientHeight - 8) * ratio;
  let factor = Math.floor(Math.min(w / WIDTH, h / HEIGHT));
  if (factor < 1) factor = Math.min(w / WIDTH, h / HEIGHT);
  canvas.style.width = `${(WIDTH * factor) / ratio}px`;
  canvas.style.height = `${(HEIGHT * factor) / ratio}px`;
}

function showTitle() {
  const title = shownName(engine.title());
  if (title !== shownTitle) {
    $('title').textContent = shownTitle = title;
    document.title = title;
  }
  $('pause').classList.toggle('on', title.includes('paused'));
  $('raw').classList.toggle('on', /\braw\b/.test(title));
}

function showOutcome() {
  const message = engine.message().replace(/^\n+/, '');
  $('message').textContent = message;
  editor.mark(engine.errorLine());
}

// A player that failed (it cannot hold this input) is replaced by a fresh one with the gallery's
// objects, so that the next script plays; the one in the editor is left as it is.
let reviving = null;
function revive(why) {
  state = ENDED;
  $('message').textContent = `The player stopped: ${why} Change the script to play again.`;
  reviving ??= Engine.load().then((fresh) => {
    engine = fresh;
    for (const [name, data] of Object.entries(gallery.objects)) engine.putFile(name, decodeBase64(data));
    reviving = null;
  });
  return reviving;
}

// Plays the editor's script from its start.
function run() {
  clearTimeout(retype);
  if (reviving) { reviving.then(run); return; }
  const bytes = utf8Length(editor.text);
  if (bytes > MAX_INPUT_BYTES) {
    state = ENDED;
    $('message').textContent = tooLarge(`The script ${shownName(scriptName)}`, bytes);
    return;
  }
  try {
    state = engine.start(scriptName, editor.text);
  } catch (e) {
    revive(e.message ?? String(e));
    return;
  }
  context.fillRect(0, 0, WIDTH, HEIGHT);
  showOutcome();
  showTitle();
}

function frame() {
  if (!held && !reviving) try {
    if (state === PLAYING) {
      state = engine.play(SLICE_MS);
      if (state !== PLAYING) showOutcome();
    }
    if (engine.present(image)) {
      context.putImageData(image, 0, 0);
      if (!firstPictureMs && new Uint32Array(image.data.buffer).some((c) => c !== engine.colours[0]))
        firstPictureMs = performance.now();
    }
    showTitle();
  } catch (e) {
    revive(e.message ?? String(e));
  }
  requestAnimationFrame(frame);
}

function load(name, text) {
  scriptName = name;
  editor.text = text;
  const known = [...$('gallery').options].some((o) => o.value === name);
  $('gallery').value = known ? name : '';
  run();
}

// Space, + and -, F: playback; any other key is the final key the script waits for, after
// which the script plays again from its start.
function key(code) {
  const after = engine.key(code);
  if (state === WAITING && after === ENDED) run();
  showTitle();
}

function onKey(event) {
  if (event.target.closest && event.target.closest('#editor, select, button')) return;
  if (event.ctrlKey || event.metaKey || event.altKey || event.key.length !== 1) return;
  event.preventDefault();
  key(event.key.charCodeAt(0));
}

const SCRIPT = /\.m3d$/i;
const OBJECT = /\.(3d2|3ds)$/i;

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
      script = { name: file.name, text: await file.text() };
      used.push(file.name);
    } else if (OBJECT.test(file.name) && engine.putFile(file.name, new Uint8Array(await file.arrayBuffer()))) {
      used.push(file.name);
    } else {
      refused.push(file.name);
    }
  }
  let text = used.length ? `Added ${used.map(shownName).join(', ')}.` : '';
  if (refused.length)
    text += ` Not used: ${refused.map(shownName).join(', ')} (only scripts .m3d and object files .3d2, .3ds).`;
  notify(text.trim());
  if (script) load(script.name, script.text);
  else if (used.length) run();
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

function wire() {
  const select = $('gallery');
  for (const name of Object.keys(gallery.scripts).sort()) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    select.append(option);
  }
  const custom = document.createElement('option');
  custom.value = '';
  custom.textContent = '(your script)';
  custom.disabled = true;
  select.append(custom);
  select.addEventListener('change', () => {
    if (select.value) load(select.value, gallery.scripts[select.value]);
    notify('');
  });

  $('pause').onclick = () => key(32);
  $('faster').onclick = () => key(43);
  $('slower').onclick = () => key(45);
  $('raw').onclick = () => key(70);
  $('restart').onclick = () => run();
  $('share').onclick = () => share();
  document.addEventListener('keydown', onKey);
  canvas.addEventListener('click', () => canvas.focus());
  window.addEventListener('resize', fitScreen);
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
    context.putImageData(image, 0, 0);
    showOutcome();
    showTitle();
    return engine.virtualMs();
  },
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
  // The canvas as colour numbers, row by row, in base64.
  canvasColours() {
    const rgba = new Uint32Array(context.getImageData(0, 0, WIDTH, HEIGHT).data.buffer);
    const number = new Map([...engine.colours].map((c, i) => [c, i]));
    const out = new Uint8Array(rgba.length);
    for (let i = 0; i < rgba.length; i++) out[i] = number.get(rgba[i]) ?? 255;
    let s = '';
    for (let i = 0; i < out.length; i += 0x8000) s += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
    return btoa(s);
  },
  load,
  dropFiles,
  get engine() { return engine; },
  get firstPictureMs() { return firstPictureMs; },
};

async function main() {
  engine = await Engine.load();
  for (const [name, data] of Object.entries(gallery.objects)) engine.putFile(name, decodeBase64(data));
  editor = new ScriptEditor($('editor'), () => {
    clearTimeout(retype);
    retype = setTimeout(run, TYPING_PAUSE_MS);
  });
  wire();
  fitScreen();
  if (!(await fromAddress()) || !editor.text) load(scriptName, gallery.scripts[scriptName]);
  requestAnimationFrame(frame);
  window.ostraPage = testing;
  document.body.dataset.ready = 'yes';
}

main();
