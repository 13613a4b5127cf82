// Sharing: a script's name and text in the page address's fragment, compressed (deflate) and
// written in URL-safe base64 after "#s=".
import { MAX_INPUT_BYTES, readLimited, utf8Length } from './guard.js';

async function pipe(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

// A shared script that inflates past the limit is refused while inflating: a small address can
// hold a huge script.
const TOO_LARGE = 'The page address holds a script too large for the player (more than 1 MB).';

function toBase64Url(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(s, (c) => c.charCodeAt(0));
}

export async function encodeShare(name, text) {
  const json = new TextEncoder().encode(JSON.stringify({ name, text }));
  return '#s=' + toBase64Url(await pipe(json, new CompressionStream('deflate-raw')));
}

// The shared script in a fragment: {name, text}; null when the fragment shares nothing; throws
// an Error with a plain message when it is damaged.
export async function decodeShare(fragment) {
  if (!fragment.startsWith('#s=')) return null;
  let shared;
  let bytes;
  try {
    if (fragment.length > 4 * MAX_INPUT_BYTES) throw new RangeError();
    const packed = new Blob([fromBase64Url(fragment.slice(3))]).stream();
    bytes = await readLimited(packed.pipeThrough(new DecompressionStream('deflate-raw')),
      MAX_INPUT_BYTES + 64);
    if (bytes) shared = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch (e) {
    if (e instanceof RangeError) throw new Error(TOO_LARGE);
    throw new Error('The page address holds a damaged script: it cannot be read back.');
  }
  if (!bytes || (typeof shared?.text === 'string' && utf8Length(shared.text) > MAX_INPUT_BYTES))
    throw new Error(TOO_LARGE);
  if (typeof shared?.name !== 'string' || typeof shared?.text !== 'string' ||
      !/^[^/\\]+\.m3d$/i.test(shared.name))
    throw new Error('The page address holds a damaged script: it names no script.');
  return shared;
}
