// The page in headless Chromium: loads without console errors; each gallery example's canvas at
// a virtual time equals the program's screen at that time (from raster_at); an error typed on
// line 3 is shown and marked; a shared address plays; bad input gives a message. Then the help
// (tooltips, warnings), the early error from the checking worker, the timeline, the kept script
// (reload, download), the keys after a click and the phone layout.
//   node test/page_test.mjs <page folder> <raster_at program> <examples folder> [ostra program]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [pageDir, rasterAt, examplesDir, ostra] = process.argv.slice(2).map((p) => resolve(p));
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
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${mkdtempSync(join(tmpdir(), 'ostra-web-profile-'))}`],
  defaultViewport: { width: 1400, height: 900 },
});
const titleOf = (page) => page.$eval('#title', (e) => e.textContent);
const waitTitle = (page, part) => page.waitForFunction(
  (p) => document.getElementById('title').textContent.includes(p), { timeout: 10000 }, part);
const problems = [];
async function open(url) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready=yes]', { timeout: 30000 });
  return page;
}

// Selects the whole script and types text in its place, as a person would.
async function typeScript(page, text) {
  await page.click('#editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// The program's screen for a script given as text, at ms.
function nativeFor(name, text, ms) {
  writeFileSync(join(scratch, name), text);
  return nativeScreen(name, ms);
}

// Waits until a file exists (a download being written), at most 10 s.
async function waitForFile(path) {
  for (const end = Date.now() + 10000; Date.now() < end;) {
    try { if (statSync(path).size >= 0) return; } catch { /* not yet */ }
    await new Promise((r) => setTimeout(r, 20));  // polled: a file has no event to wait on
  }
}

async function canvasOf(page) {
  return Buffer.from(await page.evaluate(() => ostraPage.canvasColours()), 'base64');
}

function differing(a, b) {
  let n = 0;
  for (let i = 0; i < b.length; i++) n += a[i] !== b[i];
  return n;
}

async function helpAtHand(page) {
  // The tooltip of the first "r" in turning_box's loop.
  const r = await page.evaluateHandle(() => [...[...document.querySelectorAll('#editor .cm-line')]
    .find((l) => l.textContent.startsWith('>')).querySelectorAll('.cm-z-command')]
    .find((e) => e.textContent === 'r'));
  check((await r.evaluate((e) => e?.textContent)) === 'r', 'the loop holds the command r');
  const box = await r.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForSelector('[role=tooltip]', { timeout: 5000 });
  const tip = await page.$eval('[role=tooltip]', (e) => e.textContent);
  check(/turn/.test(tip) && /degrees/.test(tip), `the tooltip of r says it turns by degrees (${tip})`);
  // "box" after "l" is a name, not commands.
  const second = await page.$$eval('#editor .cm-line', (ls) => [...ls[1].querySelectorAll('span')].map((s) => `${s.className}:${s.textContent}`));
  check(second.includes('cm-z-name:box') && !second.some((s) => s.endsWith(':b')), `in "l box", box is a name (${second})`);

  // Typed exactly: no bracket closed, a long line wrapped.
  const typed = 'C W !LINE(0, 0, 639, 479\n';
  await typeScript(page, typed);
  check((await page.evaluate(() => ostraPage.text)) === typed, 'nothing is typed for the user: no bracket is closed');
  const long = `\\ ${'a long comment '.repeat(20)}\nW P\n`;
  await typeScript(page, long);
  const wraps = await page.$eval('#editor .cm-scroller', (e) => e.scrollWidth <= e.clientWidth + 1);
  check(wraps, 'a long line wraps inside the editor');

  // Completion of function and macro names.
  await typeScript(page, '#@RA');
  await page.waitForFunction(() => document.querySelector('.cm-tooltip-autocomplete li[aria-selected=true]')
    ?.textContent.startsWith('RANDOM'), { timeout: 5000 });
  const offered = await page.$eval('.cm-tooltip-autocomplete', (e) => e.textContent);
  check(offered.includes('RANDOM'), `"@RA" offers RANDOM (${offered.slice(0, 40)})`);
  await page.click('.cm-tooltip-autocomplete li[aria-selected=true]');
  await page.waitForFunction(() => ostraPage.text !== '#@RA', { timeout: 5000 });
  const completed = await page.evaluate(() => ostraPage.text);
  check(completed === '#@RANDOM(', `and taking it completes the name and its "(" (${JSON.stringify(completed)})`);

  // A loop that is never closed: a warning, and the play as the program's.
  const unclosed = 'E1 l box\n> 20 W P B P r Z 5\nW P\n';
  await typeScript(page, unclosed);
  await page.waitForFunction(() => document.getElementById('warnings').textContent.includes('never closed'), { timeout: 5000 });
  const warnings = await page.$eval('#warnings', (e) => e.textContent);
  check(warnings.includes('Line 2'), `a loop never closed gives a warning on its line (${warnings})`);
  await page.evaluate(() => ostraPage.seek(1e6));
  check(differing(await canvasOf(page), nativeFor('unclosed.m3d', unclosed, 1e6)) === 0,
    'the warned script plays as the program plays it');
  await typeScript(page, 'T C\nr Z 5*\n');
  await page.waitForFunction(() => document.getElementById('warnings').children.length === 2, { timeout: 5000 });
  const two = await page.$eval('#warnings', (e) => e.textContent);
  check(two.includes('"T" is not a command') && two.includes('cut short'),
    `an unknown command letter and an expression cut short are warned of (${two})`);

  // The reference panel: a click on an example inserts it; the 16 swatches; the axes.
  await page.click('#reference-toggle');
  await page.waitForSelector('#reference:not([hidden])');
  const counts = await page.evaluate(() => [document.querySelectorAll('#reference button.example').length,
    document.querySelectorAll('#reference .swatch').length, document.querySelectorAll('#reference .axes svg').length]);
  check(counts[0] >= 40 && counts[1] === 16 && counts[2] === 2, `the reference lists examples, 16 colours and the axes (${counts})`);
  await typeScript(page, '');
  await page.click('#reference .swatch:nth-child(5)');
  check((await page.evaluate(() => ostraPage.text)) === '#4 ', 'a swatch inserts its colour command');
  await page.close();
}

async function earlyError(page) {
  const script = 'E1 l box\n> 600 W P B P r Z 1 <\n';
  await page.evaluate((t) => ostraPage.load('early.m3d', t), script);
  await page.click('#editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  await page.keyboard.type('W P r Q 5');
  const typed = Date.now();
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('line 3'), { timeout: 2000 });
  const took = Date.now() - typed;
  const seen = await page.evaluate(() => [document.getElementById('message').textContent,
    [...document.querySelectorAll('#editor .cm-line')].map((l) => l.classList.contains('cm-errorLine')),
    ostraPage.engine.virtualMs(), document.getElementById('title').textContent]);
  check(took < 2000 && seen[0].includes('Bad Axis found - Q'), `an error after a 600-step loop is shown ${took} ms after the typing (${seen[0]})`);
  check(seen[1][2] === true && seen[1].filter(Boolean).length === 1, 'and line 3 alone is marked');
  check(!seen[3].includes('press a key'), `before the play gets there (the play at ${seen[2].toFixed(0)} ms)`);
  check((await page.$eval('#check', (e) => e.textContent)).includes('error on line 3'), 'the check names the line and the length');
  // An error keeps the picture: the screen is not cleared when the play reaches the error.
  await page.focus('#screen');
  await page.keyboard.type('+++++');
  await page.waitForFunction(() => document.getElementById('title').textContent.includes('x32'), { timeout: 5000 });
  await page.waitForFunction(() => !document.getElementById('message').dataset.early &&
    document.getElementById('message').textContent.includes('line 3'), { timeout: 20000 });
  const kept = await canvasOf(page);
  check(kept.some((c) => c === 15), 'the last picture stays beside the error');
  await page.close();
}

async function timeline(page) {
  await page.select('#gallery', 'robot.m3d');
  await page.waitForFunction(() => ostraPage.lengthMs > 0, { timeout: 10000 });
  const text = await page.evaluate(() => ostraPage.text);
  const lines = text.split('\n');
  const scrubTo = (ms) => page.$eval('#timeline', (e, v) => { e.value = String(v); e.dispatchEvent(new Event('input', { bubbles: true })); }, ms);
  // In raw mode the timeline shows the live screen: the program's screen at that time.
  await page.focus('#screen');
  await page.keyboard.press('F');
  const shown = [];
  for (const raw of [true, false]) {
    for (const ms of [1200, 3400]) {
      await scrubTo(ms);
      const got = await canvasOf(page);
      const marked = await page.$$eval('#editor .cm-line', (ls) => ls.map((l, i) => (l.classList.contains('cm-executing') ? i + 1 : 0)).filter(Boolean));
      const line = await page.evaluate(() => ostraPage.engine.lastLine());
      if (raw) check(differing(got, nativeScreen('robot.m3d', ms)) === 0, `the timeline at ${ms} ms, raw, shows the program's screen then`);
      else shown.push(got);
      check(marked.length === 1 && marked[0] === line && line >= 1 && lines[line - 1].trim() !== '',
        `and marks line ${line} (${JSON.stringify(lines[line - 1]?.slice(0, 40))}) as the one that ran`);
    }
    if (raw) await page.keyboard.press('F');
  }
  check(shown.every((p) => p.some((c) => c !== 0)) && differing(shown[0], shown[1]) > 0,
    'the timeline shows two different whole pictures at two moments');
  check((await titleOf(page)).includes('[timeline]') && (await page.$eval('#pause', (e) => e.textContent)) === 'Resume',
    'the timeline pauses the play and the pause button says Resume');
  // A frame on with ".", then Play continues from there.
  const before = Number(await page.$eval('#timeline', (e) => e.value));
  await page.focus('#screen');
  await page.keyboard.press('.');
  const after = Number(await page.$eval('#timeline', (e) => e.value));
  check(Math.abs(after - before - 1000 / 30) < 0.01, `"." steps one frame (${before} -> ${after})`);
  await page.keyboard.press(' ');
  await page.waitForFunction((t) => ostraPage.engine.virtualMs() > t + 100, { timeout: 5000 }, after);
  check(!(await titleOf(page)).includes('[timeline]'), 'Space plays on from the moment shown');
  await page.close();
}

async function keptWork() {
  const page = await open(base);
  await typeScript(page, 'C W !LINE(0, 0, 639, 479)\n\\ mine\n');
  await page.waitForFunction(() => location.hash.startsWith('#s='), { timeout: 5000 });
  await page.reload();
  await page.waitForSelector('body[data-ready=yes]', { timeout: 30000 });
  check((await page.evaluate(() => ostraPage.text)) === 'C W !LINE(0, 0, 639, 479)\n\\ mine\n', 'an edit survives a reload');
  // Without the address, the kept copy comes back.
  await page.goto(base);
  await page.waitForSelector('body[data-ready=yes]', { timeout: 30000 });
  check((await page.evaluate(() => ostraPage.text)).endsWith('\\ mine\n'), 'and a fresh visit brings it back');
  // Renamed: the title, the menu and the download use the name.
  await page.$eval('#name', (e) => { e.focus(); e.select(); });
  await page.keyboard.type('diagonal\n');
  await waitTitle(page, 'diagonal.m3d');
  const menu = await page.$eval('#gallery', (e) => e.selectedOptions[0].textContent);
  check(menu.startsWith('diagonal.m3d'), `the menu shows the script's name (${menu})`);
  const folder = mkdtempSync(join(tmpdir(), 'ostra-web-download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await page.click('#download');
  const file = join(folder, 'diagonal.m3d');
  await waitForFile(file);
  check(readdirSync(folder).includes('diagonal.m3d') && readFileSync(file, 'utf8') === await page.evaluate(() => ostraPage.text),
    'the downloaded file is the text, named after the script');
  rmSync(folder, { recursive: true, force: true });
  // Back to the example: revert restores it.
  await page.select('#gallery', 'turning_box.m3d');
  await typeScript(page, 'W P\n');
  await page.select('#gallery', 'robot.m3d');
  await page.select('#gallery', 'turning_box.m3d');
  check((await page.evaluate(() => ostraPage.text)) === 'W P\n', 'switching away keeps the edits');
  await page.click('#revert');
  check((await page.evaluate(() => ostraPage.text)) === await page.evaluate(() => ostraPage.exampleText('turning_box.m3d')),
    'Revert to example restores the original');
  await page.close();
}

// The page's GIF and PNG against the files `ostra render` writes with its default options.
async function exports() {
  if (!ostra) {
    console.log('skip the exports: no ostra program given');
    return;
  }
  const page = await open(base);
  const script = 'E1 l box\n> 60 W P B P r Z 6 r X 2 <\nW P\n';
  writeFileSync(join(scratch, 'spin.m3d'), script);
  execFileSync(ostra, ['render', 'spin.m3d', '-o', 'spin.gif'], { cwd: scratch, stdio: 'ignore' });
  execFileSync(ostra, ['render', 'spin.m3d', '-o', 'spin.png'], { cwd: scratch, stdio: 'ignore' });
  await page.evaluate((t) => ostraPage.load('spin.m3d', t), script);
  const folder = mkdtempSync(join(tmpdir(), 'ostra-web-download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await page.evaluate(() => {
    const bar = document.getElementById('export-progress');
    new MutationObserver(() => { if (!bar.hidden) window.progressShown = true; }).observe(bar, { attributes: true });
  });
  await page.click('#export-gif');
  check(await page.evaluate(() => window.progressShown === true), 'a progress bar shows while the GIF is made');
  await page.waitForFunction(() => document.getElementById('export-progress').hidden, { timeout: 60000 });
  await waitForFile(join(folder, 'spin.gif'));
  const gif = readFileSync(join(folder, 'spin.gif'));
  check(gif.equals(readFileSync(join(scratch, 'spin.gif'))),
    `the page's GIF is byte for byte the one ostra render writes (${gif.length} bytes)`);
  await page.evaluate(() => ostraPage.seek(1e6));
  await page.click('#export-png');
  await waitForFile(join(folder, 'spin.png'));
  const png = readFileSync(join(folder, 'spin.png'));
  check(png.equals(readFileSync(join(scratch, 'spin.png'))),
    `the page's PNG of the last picture is the one ostra render writes (${png.length} bytes)`);
  rmSync(folder, { recursive: true, force: true });
  await page.close();
}

async function keysAndLayout() {
  const page = await open(base);
  await page.click('#faster');
  await page.keyboard.press(' ');
  await waitTitle(page, 'paused');
  check((await titleOf(page)).includes('x2, paused') && (await page.$eval('#pause', (e) => e.textContent)) === 'Resume',
    `Space after clicking Faster pauses (${await titleOf(page)})`);
  await page.focus('#faster');
  await page.keyboard.press('Enter');
  check((await titleOf(page)).includes('x4'), 'a button reached from the keyboard still works');
  await page.select('#gallery', 'robot.m3d');
  check(!(await titleOf(page)).includes('x4'), 'a new script starts at x1');
  const names = await page.evaluate(() => ['pause', 'faster', 'slower', 'timeline'].map((id) => {
    const e = document.getElementById(id);
    return e.getAttribute('aria-label') ?? e.textContent;
  }));
  check(names.join() === 'Pause,Faster,Slower,Timeline', `the controls' names (${names})`);
  for (const [w, h] of [[390, 844], [360, 740], [800, 600]]) {
    await page.setViewport({ width: w, height: h });
    await page.waitForFunction((width) => document.getElementById('screen').getBoundingClientRect().width >= Math.min(width - 40, 640),
      { timeout: 5000 }, w);
    const [screen, scroll, client] = await page.evaluate(() => [document.getElementById('screen').getBoundingClientRect().width,
      document.documentElement.scrollWidth, document.documentElement.clientWidth]);
    check(scroll <= client && screen >= Math.min(w - 40, 640), `at ${w}x${h} the screen is ${screen} px wide and nothing scrolls sideways`);
  }
  await page.close();
}

try {
  const page = await open(base);
  await page.waitForFunction(() => document.body.dataset.checked, { timeout: 10000 });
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
    { timeout: 5000 });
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
  await waitTitle(second, '[press a key]');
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
  await waitTitle(second, '[press a key]');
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
  await waitTitle(second, '[press a key]');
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
  // The page answers while it plays (a page that froze would not), and the check says the bound.
  await damaged.waitForFunction(() => document.getElementById('check').textContent.includes('more than'),
    { timeout: 20000 });
  const title = await titleOf(damaged);
  check(title === 'Zelmo - forever.m3d', `a long script keeps the page working (${title})`);
  check((await damaged.$eval('#check', (e) => e.textContent)).includes('checked up to there'),
    'a script that runs for ever is stopped by the bound, and the page says so');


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

  await helpAtHand(await open(base));
  await earlyError(await open(base));
  await timeline(await open(base));
  await keptWork();
  await keysAndLayout();
  await exports();
  check(problems.length === 0, `no console errors at all ${problems.join(' | ')}`);
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
