// The screen on the page: 640 x 480 pictures shown at the largest whole factor that fits (every
// screen pixel a sharp square) or, where even x1 does not fit, reduced so that every one-pixel
// line stays visible: each shown pixel takes the brightest colour of the screen pixels it covers.
import { HEIGHT, WIDTH } from './engine.js';

export class ScreenView {
  constructor(canvas, stage) {
    this.canvas = canvas;
    this.stage = stage;
    this.context = canvas.getContext('2d');
    this.factor = 1;
    this.last = null;
  }

  fit() {
    const ratio = window.devicePixelRatio || 1;
    const w = this.stage.clientWidth * ratio;
    const h = Math.max(this.stage.clientHeight - 8, 0) * ratio;
    // A stage laid out by its width (a phone) takes the width alone.
    const byWidth = getComputedStyle(this.stage).getPropertyValue('--fit').trim() === 'width';
    const fits = byWidth ? w / WIDTH : Math.min(w / WIDTH, h / HEIGHT);
    let factor = Math.floor(fits);
    if (factor < 1) factor = Math.max(fits, 0.1);
    this.factor = factor;
    const width = factor >= 1 ? WIDTH : Math.max(1, Math.round(WIDTH * factor));
    const height = factor >= 1 ? HEIGHT : Math.max(1, Math.round(HEIGHT * factor));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.small = factor < 1 ? this.context.createImageData(width, height) : null;
    }
    this.canvas.style.width = `${(WIDTH * factor) / ratio}px`;
    this.canvas.style.height = `${(HEIGHT * factor) / ratio}px`;
    if (this.last) this.show(this.last);
  }

  clear(colour) {
    const blank = new ImageData(WIDTH, HEIGHT);
    new Uint32Array(blank.data.buffer).fill(colour);
    this.show(blank);
  }

  // Shows a 640 x 480 picture.
  show(image) {
    this.last = image;
    if (!this.small) {
      this.context.putImageData(image, 0, 0);
      return;
    }
    const src = new Uint32Array(image.data.buffer);
    const dst = new Uint32Array(this.small.data.buffer);
    const w = this.small.width, h = this.small.height;
    for (let y = 0; y < h; y++) {
      const y0 = Math.floor((y * HEIGHT) / h), y1 = Math.max(y0 + 1, Math.floor(((y + 1) * HEIGHT) / h));
      for (let x = 0; x < w; x++) {
        const x0 = Math.floor((x * WIDTH) / w), x1 = Math.max(x0 + 1, Math.floor(((x + 1) * WIDTH) / w));
        let best = src[y0 * WIDTH + x0], bright = luma(best);
        for (let yy = y0; yy < y1; yy++) {
          for (let xx = x0; xx < x1; xx++) {
            const c = src[yy * WIDTH + xx];
            if (c !== best) {
              const l = luma(c);
              if (l > bright) { best = c; bright = l; }
            }
          }
        }
        dst[y * w + x] = best;
      }
    }
    this.context.putImageData(this.small, 0, 0);
  }
}

// Brightness of an 0xAABBGGRR pixel.
function luma(c) {
  return (c & 0xff) * 3 + ((c >> 8) & 0xff) * 6 + ((c >> 16) & 0xff);
}
