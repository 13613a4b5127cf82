// Scripts kept in the browser's local storage, one per script name, as they are typed: a gallery
// script is kept only while it differs from the example. Also which script was open last.
const PREFIX = 'ostra.script.';
const CURRENT = 'ostra.current';

// A script's name as a person may give it: no folders, no control characters, ".m3d" at the end;
// null when nothing usable is left.
export function cleanName(raw) {
  let name = String(raw).replace(/[\u0000-\u001f\u007f\u200e\u200f\u202a-\u202e\u2066-\u2069/\\]/g, '').trim();
  if (!name || name === '.m3d') return null;
  if (!/\.m3d$/i.test(name)) name += '.m3d';
  return name.length <= 100 ? name : null;
}

export class Keeper {
  constructor(storage) {
    this.storage = storage;
  }

  // Keeps text for name; a text equal to the example it came from (original) is not kept.
  save(name, text, original) {
    try {
      if (original !== undefined && text === original) this.storage.removeItem(PREFIX + name);
      else this.storage.setItem(PREFIX + name, text);
      this.storage.setItem(CURRENT, name);
    } catch {
      // Storage full or refused: the page goes on; the address still holds the script.
    }
  }

  text(name) {
    return this.storage.getItem(PREFIX + name);
  }

  forget(name) {
    this.storage.removeItem(PREFIX + name);
  }

  rename(from, to, text) {
    this.forget(from);
    this.save(to, text);
  }

  get current() { return this.storage.getItem(CURRENT); }
  set current(name) {
    try { this.storage.setItem(CURRENT, name); } catch { /* as in save */ }
  }
}
