// The page in headless Chromium: loads without console errors; each gallery example's canvas at
// a virtual time equals the program's screen at that time (from raster_at); an error typed on
// line 3 is shown and marked; a shared address plays; bad input gives a message.
//   node test/page_test.mjs <page folder> <raster_at program> <examples folder>
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [pageDir, rasterAt, examplesDir] = process.argv.slice(2).map((p) => resolve(p));
const TIMES_MS = [300, 2500, 1e6];  // virtual times at which pictures are compared (1e6: the end)

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const server = await serve(pageDir);
const base = server.base;

// The program's screens, made in a scratch folder holding the examples.
const scratch = mkdtempSync(join(tmpdir(), 'ostra-web-test-'));
for (const f of readdirSync(examplesDir, { withFileTypes: true })) {
  if (f.isFile()) copyFileSync(join(examplesDir, f.name), join(scratch, f.name));
}
function nativeScreen(script, ms) {
  const out = join(scratch, `${script}-${ms}.pgm`);
  execFileSync(rasterAt, [script, String(ms), out], { cwd: scratch });
  const pgm = readFileSync(out);
  return pgm.subarray(pgm.length - 640 * 480);
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--headless=new'],
  defaultViewport: { width: 1400, height: 900 },
});
const problems = [];
async function open(url) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready=yes]', { timeout: 30000 });
  return page;
}

try {
  const page = await open(base);
  await new Promise((r) => setTimeout(r, 500));
  check(problems.length === 0, `the page loads with no console errors ${problems.join(' | ')}`);
  check((await page.$eval('#title', (e) => e.textContent)).startsWith('Zelmo - turning_box.m3d'),
    'the title line names the script');

  for (const name of await page.evaluate(() => ostraPage.examples())) {
    let drawn = false;
    for (const ms of TIMES_MS) {
      const reached = await page.evaluate((n, t) => { ostraPage.pick(n); return ostraPage.seek(t); }, name, ms);
      const canvas = Buffer.from(await page.evaluate(() => ostraPage.canvasColours()), 'base64');
      const native = nativeScreen(name, ms);
      drawn ||= native.some((c) => c !== 0);
      let differing = 0;
      for (let i = 0; i < native.length; i++) differing += canvas[i] !== native[i];
      check(differing === 0, `${name} at ${ms} ms (reached ${reached.toFixed(1)} ms): ${differing} pixels differ`);
    }
    check(drawn, `${name}: the program's screens show something`);
  }

  // An error typed on line 3.
  await page.evaluate(() => ostraPage.hold(false));
  await page.click('#editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.type('C\nW\nE1 l nothing P\nW\n');
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('line 3'),
    { timeout: 5000 }).catch(() => {});
  const message = await page.$eval('#message', (e) => e.textContent);
  check(message.includes('Zelmo error detected in line 3') && message.includes('Can not load nothing.3d2'),
    `the error is shown under the editor: ${JSON.stringify(message)}`);
  const marked = await page.$$eval('#editor .cm-line', (lines) => lines.map((l) => l.classList.contains('cm-errorLine')));
  check(marked[2] === true && marked.filter(Boolean).length === 1, `line 3 alone is marked (${marked})`);

  // Share, then open the shared address in a new page.
  await page.evaluate(() => ostraPage.load('mine.m3d', 'C W !LINE(0, 0, 639, 479)\n'));
  await page.click('#share');
  await page.waitForFunction(() => location.hash.startsWith('#s='), { timeout: 5000 });
  const shared = await page.evaluate(() => location.href);
  const second = await open(shared);
  await second.waitForFunction(() => document.getElementById('title').textContent.includes('[press a key]'),
    { timeout: 5000 }).catch(() => {});
  check((await second.$eval('#title', (e) => e.textContent)) === 'Zelmo - mine.m3d [press a key]',
    'a shared address plays its script to its end');
  const diagonal = Buffer.from(await second.evaluate(() => ostraPage.canvasColours()), 'base64');
  check(diagonal[0] === 15 && diagonal[640 * 480 - 1] === 15, 'the shared script drew its line');

  // The keys and their buttons, on the screen.
  // The key and the title read in one task, before the short script can end again.
  const replayed = await second.evaluate(() => {
    document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', { key: 'x', bubbles: true }));
    return document.getElementById('title').textContent;
  });
  check(replayed === 'Zelmo - mine.m3d', `a key at the end plays the script again (${replayed})`);
  await second.waitForFunction(() => document.getElementById('title').textContent.includes('[press a key]'),
    { timeout: 5000 }).catch(() => {});
  await second.evaluate(() => ostraPage.load('long.m3d', '> 9999 C W !LINE(0, 0, 639, 479) <\n'));
  await second.click('#screen');
  await second.keyboard.type(' +F');
  const keyed = await second.$eval('#title', (e) => e.textContent);
  check(keyed === 'Zelmo - long.m3d [speed x2, paused, raw]', `Space, + and F act on the screen (${keyed})`);
  await second.click('#slower');
  await second.click('#raw');
  await second.click('#pause');
  const buttoned = await second.$eval('#title', (e) => e.textContent);
  check(buttoned === 'Zelmo - long.m3d', `the buttons do what the keys do (${buttoned})`);

  // A dropped object file, used by name as the program finds it (here in another case).
  const box = readFileSync(join(examplesDir, 'box.3d2'));
  await second.evaluate((bytes) => ostraPage.dropFiles([new File([new Uint8Array(bytes)], 'House.3D2')]), [...box]);
  await second.evaluate(() => ostraPage.load('house.m3d', 'E1 l house P\n'));
  await second.waitForFunction(() => document.getElementById('title').textContent.includes('[press a key]'),
    { timeout: 5000 }).catch(() => {});
  const house = Buffer.from(await second.evaluate(() => ostraPage.canvasColours()), 'base64');
  check((await second.$eval('#message', (e) => e.textContent)) === '' && house.some((c) => c === 15),
    'a dropped object file is loaded by its name');

  // A damaged address, a dropped file that is neither script nor object, a script that never ends.
  const damaged = await open(`${base}#s=AAAA${'!'.repeat(8)}`);
  check((await damaged.$eval('#notice', (e) => e.textContent)).includes('damaged'),
    'a damaged address says so');
  await damaged.evaluate(() => ostraPage.dropFiles([new File(['hello'], 'notes.txt')]));
  check((await damaged.$eval('#notice', (e) => e.textContent)).includes('Not used: notes.txt'),
    'a dropped file of another kind is refused by name');
  await damaged.evaluate(() => ostraPage.load('forever.m3d', '> 9999 > 9999 > 9999 C W !LINE(0, 0, 639, 479) < < <\n'));
  const start = Date.now();
  await new Promise((r) => setTimeout(r, 300));
  const title = await damaged.$eval('#title', (e) => e.textContent);
  check(Date.now() - start < 2000 && title === 'Zelmo - forever.m3d', `a long script keeps the page working (${title})`);

  // Inputs past the size limit (a 2 MB script shared, dropped, pasted): a message each time, and
  // the player plays the next script.
  async function playsNext(p, after) {
    await p.evaluate(() => ostraPage.load('next.m3d', 'C W !LINE(0, 0, 639, 479)\n'));
    const ok = await p.waitForFunction(
      () => document.getElementById('title').textContent === 'Zelmo - next.m3d [press a key]',
      { timeout: 5000 }).then(() => true, () => false);
    check(ok, `the player plays the next script ${after}`);
  }
  const big = 'W P\n'.repeat(512 * 1024);
  const packed = deflateRawSync(Buffer.from(JSON.stringify({ name: 'big.m3d', text: big })));
  const large = await open(`${base}#s=${packed.toString('base64url')}`);
  const shareNotice = await large.$eval('#notice', (e) => e.textContent);
  check(shareNotice.includes('too large'), `a 2 MB shared script is refused: ${shareNotice}`);
  await playsNext(large, 'after a 2 MB share');
  await large.evaluate((n) => ostraPage.dropFiles([new File(['W P\n'.repeat(n)], 'dropped.m3d')]),
    512 * 1024);
  const dropNotice = await large.$eval('#notice', (e) => e.textContent);
  check(dropNotice.includes('dropped.m3d is too large'), `a 2 MB dropped script is refused: ${dropNotice}`);
  await playsNext(large, 'after a 2 MB drop');
  await large.evaluate((text) => {
    const content = document.querySelector('#editor .cm-content');
    content.focus();
    const data = new DataTransfer();
    data.setData('text/plain', text);
    content.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, big);
  const pasted = await large.waitForFunction(
    () => document.getElementById('message').textContent.includes('too large'), { timeout: 5000 })
    .then(() => true, () => false);
  check(pasted, 'a 2 MB paste is refused with a message under the editor');
  await playsNext(large, 'after a 2 MB paste');

  // A script just under the limit reaches the player whole (through its heap, not its stack).
  const nearly = 'C W !LINE(0, 0, 639, 479)\n' + '\\ ' + 'x'.repeat(1000 * 1000) + '\n';
  await large.evaluate((text) => ostraPage.load('nearly.m3d', text), nearly);
  const whole = await large.waitForFunction(
    () => document.getElementById('title').textContent === 'Zelmo - nearly.m3d [press a key]',
    { timeout: 5000 }).then(() => true, () => false);
  const line = Buffer.from(await large.evaluate(() => ostraPage.canvasColours()), 'base64');
  check(whole && line[0] === 15 && line[640 * 480 - 1] === 15, 'a script of 1,000,028 bytes plays whole');

  // A name with a right-to-left override is shown with the override made visible.
  await large.evaluate(() => ostraPage.load('\u202Egif.m3d', 'W P\n'));
  const reversed = await large.$eval('#title', (e) => e.textContent);
  check(reversed.includes('<U+202E>gif.m3d') && !reversed.includes('\u202E'),
    `a direction control in a name is shown, not obeyed: ${reversed}`);
  check(problems.length === 0, `no console errors at all ${problems.join(' | ')}`);
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
