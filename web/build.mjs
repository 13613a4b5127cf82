// Builds the page into a folder: the bundle (CodeMirror and the page's code, with the example
// gallery and its object files built in), the checking worker, the style sheet, the HTML and the
// player module.
//   node build.mjs <player build folder with zelmo_web.js and .wasm> <output folder>
import { build } from 'esbuild';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [playerDir, outDir] = process.argv.slice(2);
if (!playerDir || !outDir) {
  console.error('Usage: node build.mjs <player build folder> <output folder>');
  process.exit(1);
}
const examples = join(here, '..', 'examples');

// The gallery: every example script as text, every object file as base64.
const galleryModule = {
  name: 'gallery',
  setup(b) {
    b.onResolve({ filter: /^gallery$/ }, () => ({ path: 'gallery', namespace: 'gallery' }));
    b.onLoad({ filter: /.*/, namespace: 'gallery' }, () => {
      const scripts = {}, objects = {};
      for (const name of readdirSync(examples).sort()) {
        if (!/\.(m3d|3d2|3ds)$/i.test(name)) continue;  // the generator's and Rotawin's folders, notes
        const bytes = readFileSync(join(examples, name));
        if (/\.m3d$/i.test(name)) scripts[name] = bytes.toString('latin1');
        else if (/\.(3d2|3ds)$/i.test(name)) objects[name] = bytes.toString('base64');
      }
      return { contents: `export default ${JSON.stringify({ scripts, objects })};`, loader: 'js' };
    });
  },
};

mkdirSync(outDir, { recursive: true });
await build({
  entryPoints: [join(here, 'src', 'main.js')],
  bundle: true,
  minify: true,
  format: 'esm',
  target: 'es2022',
  outfile: join(outDir, 'page.js'),
  plugins: [galleryModule],
  logLevel: 'warning',
});
await build({
  entryPoints: [join(here, 'src', 'check_worker.js')],
  bundle: true,
  minify: true,
  format: 'iife',
  target: 'es2022',
  outfile: join(outDir, 'check.js'),
  logLevel: 'warning',
});
copyFileSync(join(here, 'src', 'page.css'), join(outDir, 'page.css'));
copyFileSync(join(here, 'index.html'), join(outDir, 'index.html'));
for (const f of ['zelmo_web.js', 'zelmo_web.wasm']) copyFileSync(join(playerDir, f), join(outDir, f));
