// What the page lets reach the player: one size limit for every script and file (shared, dropped,
// opened, pasted or typed), read without ever holding more than the limit, and names shown with
// their control and direction characters made visible, so a name cannot hide or reverse text.

export const MAX_INPUT_BYTES = 1024 * 1024;  // 1 MiB

const MEGABYTE = 1024 * 1024;
function size(bytes) {
  return bytes >= MEGABYTE ? `${(bytes / MEGABYTE).toFixed(1)} MB` : `${Math.ceil(bytes / 1024)} KB`;
}

// The message for an input over the limit; what names it (e.g. "The script big.m3d").
export function tooLarge(what, bytes) {
  const held = bytes === undefined ? 'more than 1 MB' : size(bytes);
  return `${what} is too large (${held}): the player takes scripts and object files up to 1 MB.`;
}

// The UTF-8 length of a text, counted without encoding it.
export function utf8Length(text) {
  let n = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c < 0x80) n += 1;
    else if (c < 0x800) n += 2;
    else if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.length) { n += 4; i++; }
    else n += 3;
  }
  return n;
}

// The bytes of a stream, or null as soon as they pass limit (the rest is never read).
export async function readLimited(stream, limit = MAX_INPUT_BYTES) {
  const reader = stream.getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > limit) {
      reader.cancel().catch(() => {});
      return null;
    }
    chunks.push(value);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) { out.set(c, at); at += c.length; }
  return out;
}

// C0 and C1 controls, DEL, and every character that changes the direction of text.
const HIDDEN = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;

// The name as shown: each such character written as <U+XXXX>.
export function shownName(name) {
  return String(name).replace(HIDDEN,
    (c) => `<U+${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0')}>`);
}
