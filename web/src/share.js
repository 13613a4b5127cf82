// Sharing: a script's name and text in the page address's fragment, compressed (deflate) and
// written in URL-safe base64 after "#s=".

async function pipe(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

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
  try {
    const bytes = await pipe(fromBase64Url(fragment.slice(3)), new DecompressionStream('deflate-raw'));
    shared = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch {
    throw new Error('The page address holds a damaged script: it cannot be read back.');
  }
  if (typeof shared?.name !== 'string' || typeof shared?.text !== 'string' ||
      !/^[^/\\]+\.m3d$/i.test(shared.name))
    throw new Error('The page address holds a damaged script: it names no script.');
  return shared;
}
