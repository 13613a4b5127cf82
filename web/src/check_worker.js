// The checking worker: the same player, run headless and without pacing to the script's end or
// to the time bound, so an error and the script's length are known before the visible play gets
// there. Messages in: {files: [[name, bytes], ...]} and {id, name, text}; out: {id, state,
// message, errorLine, virtualMs, bounded}.
import { Engine, PLAYING } from './engine.js';
import { BOUND_MS } from './timing.js';

const ready = (async () => {
  importScripts('zelmo_web.js');
  return Engine.load();
})();

self.onmessage = async (event) => {
  const engine = await ready;
  const job = event.data;
  if (job.files) {
    for (const [name, bytes] of job.files) engine.putFile(name, bytes);
    return;
  }
  engine.start(job.name, job.text);
  const state = engine.runTo(BOUND_MS);
  self.postMessage({
    id: job.id,
    state,
    message: engine.message().replace(/^\n+/, ''),
    errorLine: engine.errorLine(),
    virtualMs: engine.virtualMs(),
    bounded: state === PLAYING,
  });
};
