// The player's WebAssembly module seen from the page: files in, a script started, slices played,
// pictures and texts out. One player per page. Names and texts reach it through its heap.

export const WIDTH = 640;
export const HEIGHT = 480;
export const PLAYING = 0;
export const WAITING = 1;
export const ENDED = 2;

export class Engine {
  static async load() {
    // createZelmo comes from zelmo_web.js, which the page loads before this bundle.
    return new Engine(await globalThis.createZelmo());
  }

  constructor(module) {
    this.m = module;
    const p = module._ostra_palette() >>> 2;
    // Colour numbers to canvas pixels (RGBA in memory, so 0xAABBGGRR as little-endian words).
    this.colours = new Uint32Array(16);
    for (let i = 0; i < 16; i++) {
      const rgb = module.HEAPU32[p + i];
      this.colours[i] = 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
    }
  }

  // Bytes into the module's heap (never its small stack, whatever their size), NUL-ended.
  heap(bytes) {
    const m = this.m;
    const at = m._malloc(bytes.length + 1);
    if (!at) throw new Error('The player has no memory left for this input.');
    m.HEAPU8.set(bytes, at);
    m.HEAPU8[at + bytes.length] = 0;
    return at;
  }

  putFile(name, bytes) {
    const m = this.m;
    const n = this.heap(new TextEncoder().encode(name));
    let at = 0;
    try {
      at = this.heap(bytes);
      return m._ostra_put_file(n, at, bytes.length) === 1;
    } finally {
      m._free(n);
      if (at) m._free(at);
    }
  }

  // fresh: a new script, which starts at speed x1; a re-run keeps the speed.
  start(name, text, fresh = true) {
    const m = this.m;
    const n = this.heap(new TextEncoder().encode(name));
    let t = 0;
    try {
      t = this.heap(new TextEncoder().encode(text));
      return m._ostra_start(n, t, fresh ? 1 : 0);
    } finally {
      m._free(n);
      if (t) m._free(t);
    }
  }

  play(sliceMs) { return this.m._ostra_play(sliceMs); }
  runTo(virtualMs) { return this.m._ostra_run_to(virtualMs); }
  // The script (written into the folder as name) rendered as a GIF by the toolkit's renderer with
  // the options `ostra render` has by default; null when it cannot be made (see exportReport).
  renderGif(name, text) {
    if (!this.putFile(name, new TextEncoder().encode(text))) return null;
    const n = this.heap(new TextEncoder().encode(name));
    try {
      return this.exported(this.m._ostra_render_gif(n));
    } finally {
      this.m._free(n);
    }
  }

  // The picture given as colour numbers (640 x 480) as a PNG, by the toolkit's encoder.
  writePng(colours) {
    const at = this.m._malloc(colours.length);
    this.m.HEAPU8.set(colours, at);
    const size = this.m._ostra_write_png(at);
    this.m._free(at);
    return this.exported(size);
  }

  exported(size) {
    if (size < 0) return null;
    const at = this.m._ostra_exported();
    return this.m.HEAPU8.slice(at, at + size);
  }

  exportReport() { return this.m.UTF8ToString(this.m._ostra_export_report()); }

  // The player's whole state as a copy of the memory in use, and back (see ostra_memory_top).
  snapshot() { return this.m.HEAPU8.slice(0, this.m._ostra_memory_top()); }
  restore(bytes) { this.m.HEAPU8.set(bytes, 0); }

  resume() { this.m._ostra_resume(); }
  lastLine() { return this.m._ostra_last_line(); }
  key(code) { return this.m._ostra_key(code); }
  title() { return this.m.UTF8ToString(this.m._ostra_title()); }
  message() { return this.m.UTF8ToString(this.m._ostra_message()); }
  errorLine() { return this.m._ostra_error_line(); }
  virtualMs() { return this.m._ostra_virtual_ms(); }
  commands() { return this.m._ostra_commands(); }

  // Paints the picture to show into image (an ImageData); false when nothing new is to be shown.
  present(image) {
    const at = this.m._ostra_present();
    if (!at) return false;
    this.paint(at, image);
    return true;
  }

  // Paints the picture the player shows now (the live screen in raw mode), fresh or not.
  paintShown(image) { this.paint(this.m._ostra_shown(), image); }

  // Paints the live screen, as raw mode shows it.
  paintLive(image) { this.paint(this.m._ostra_live(), image); }

  paint(at, image) {
    const src = this.m.HEAPU8.subarray(at, at + WIDTH * HEIGHT);
    const dst = new Uint32Array(image.data.buffer);
    const colours = this.colours;
    for (let i = 0; i < src.length; i++) dst[i] = colours[src[i] & 15];
  }
}
