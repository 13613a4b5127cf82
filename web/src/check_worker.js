// The checking worker: the same player, run headless and without pacing to the script's end or
// to the time bound, so an error and the script's length are known before the visible play gets
// there. On the way it keeps the timeline's snapshots of the run, so the page can show any moment
// at once. Messages in: {files: [[name, bytes], ...]} and {id, name, text}; out: {id, state,
// message, errorLine, virtualMs, bounded, snapshots}. The same worker, started apart, makes the
// GIF of a script as `ostra render` does: in {gif: name, text}, out {gif: bytes or null, report}.
import { Engine, PLAYING } from './engine.js';
import { BOUND_MS } from './timing.js';
import { Snapshots } from './snapshots.js';

const ready = (async () => {
  importScripts('zelmo_web.js');
  return Engine.load();
})();
// The page stops a busy worker only once it has loaded: a worker stopped while it fetches the
// player reports a failed load on the page's console.
ready.then(() => self.postMessage({ ready: true }));

self.onmessage = async (event) => {
  const engine = await ready;
  const job = event.data;
  if (job.files) {
    for (const [name, bytes] of job.files) engine.putFile(name, bytes);
    return;
  }
  if (job.gif) {
    const gif = engine.renderGif(job.gif, job.text);
    self.postMessage({ gif, report: engine.exportReport() }, gif ? [gif.buffer] : []);
    return;
  }
  engine.start(job.name, job.text);
  const snapshots = new Snapshots();
  let state = PLAYING;
  while (state === PLAYING && engine.virtualMs() < BOUND_MS) {
    const next = snapshots.next(engine.virtualMs());
    state = engine.runTo(Math.min(BOUND_MS, next));
    if (state === PLAYING && engine.virtualMs() >= next) snapshots.keep(engine, state);
  }
  const list = snapshots.list;
  self.postMessage({
    snapshots: { every: snapshots.every, list },
    id: job.id,
    state,
    message: engine.message().replace(/^\n+/, ''),
    errorLine: engine.errorLine(),
    virtualMs: engine.virtualMs(),
    bounded: state === PLAYING,
  }, list.map((snap) => snap.bytes.buffer));
};
