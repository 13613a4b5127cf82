// The page's figures in headless Chromium: commands per second and one gallery example played
// whole (best of several runs, without pacing), page load to the first picture, the time the
// timeline takes to show a position (on the longest example and on a script that runs to the
// time bound), and the size of the page's files compressed.
//   node test/bench.mjs <page folder> [native bench JSON from bench_player]
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const pageDir = resolve(process.argv[2]);
const nativeJson = process.argv[3];
const LOOP = '> 99 > 99 V1 = V1 + 1 ? V1 > 5000 [ V2 = V2 + 1 | V3 = V3 - 1 ] # V1 % 16 < <\n';

const server = await serve(pageDir);
const base = server.base;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--headless=new'],
});
const rows = [];
try {
  const firsts = [];
  let page;
  for (let i = 0; i < 3; i++) {
    page = await browser.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.ostraPage?.firstPictureMs > 0, { timeout: 30000 });
    firsts.push(await page.evaluate(() => ostraPage.firstPictureMs));
    if (i < 2) await page.close();
  }
  await page.evaluate(() => ostraPage.hold(true));
  const robot = await page.evaluate(() => ostraPage.exampleText('robot.m3d'));
  // Best of runs filling about two seconds: [milliseconds, commands].
  const best = (name, text) => page.evaluate((n, t) => {
    let bestMs = Infinity, commands = 0;
    const until = performance.now() + 2000;
    do {
      const [ms, c] = ostraPage.measure(n, t);
      if (ms < bestMs) [bestMs, commands] = [ms, c];
    } while (performance.now() < until);
    return [bestMs, commands];
  }, name, text);
  const [loopMs, loopCommands] = await best('loop.m3d', LOOP);
  const [robotMs] = await best('robot.m3d', robot);

  let native = {};
  if (nativeJson) {
    for (const b of JSON.parse(readFileSync(nativeJson, 'utf8')).benchmarks)
      native[b.name] = b;
  }
  const wasmRate = loopCommands / (loopMs / 1000);
  rows.push(['commands per second, wasm', `${(wasmRate / 1e6).toFixed(2)} M/s`]);
  if (native.CommandsPerSecond) {
    const rate = native.CommandsPerSecond['commands/s'];
    rows.push(['commands per second, native', `${(rate / 1e6).toFixed(2)} M/s`]);
    rows.push(['wasm / native, commands', (wasmRate / rate).toFixed(2)]);
  }
  rows.push(['robot.m3d whole, wasm', `${robotMs.toFixed(1)} ms`]);
  if (native.RobotWhole) {
    const ms = native.RobotWhole.cpu_time;
    rows.push(['robot.m3d whole, native', `${ms.toFixed(1)} ms`]);
    rows.push(['wasm / native speed, robot.m3d', (ms / robotMs).toFixed(2)]);
  }
  // The timeline: positions in a fixed pseudo-random order (a drag back and forth), and a drag
  // forward in frame steps. Each time is the scrub's whole work: run, paint, mark the line.
  const scrubTimes = (name, text) => page.evaluate(async (n, t) => {
    ostraPage.load(n, t);
    while (!(ostraPage.lengthMs > 0)) await new Promise((r) => setTimeout(r, 20));
    ostraPage.hold(true);
    const length = ostraPage.lengthMs;
    let seed = 12345;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const jumps = [], steps = [];
    for (let i = 0; i < 40; i++) {
      const at = random() * length, begin = performance.now();
      ostraPage.scrub(at);
      jumps.push(performance.now() - begin);
    }
    ostraPage.scrub(0);
    for (let at = 0; at < Math.min(length, 10000); at += 1000 / 30) {
      const begin = performance.now();
      ostraPage.scrub(at);
      steps.push(performance.now() - begin);
    }
    const sorted = (a) => a.sort((x, y) => x - y);
    sorted(jumps); sorted(steps);
    return { length, median: jumps[jumps.length >> 1], worst: jumps.at(-1), stepMedian: steps[steps.length >> 1], stepWorst: steps.at(-1) };
  }, name, text);
  const examples = await page.evaluate(() => ostraPage.examples().map((n) => [n, ostraPage.exampleText(n)]));
  let longest = null;
  for (const [n, t] of examples) {
    const length = await page.evaluate(async (name, text) => {
      ostraPage.load(name, text);
      while (!(ostraPage.lengthMs > 0)) await new Promise((r) => setTimeout(r, 20));
      return ostraPage.lengthMs;
    }, n, t);
    if (!longest || length > longest.length) longest = { name: n, text: t, length };
  }
  for (const [label, name, text] of [[`longest example (${longest.name})`, longest.name, longest.text],
    ['script to the time bound', 'forever.m3d', 'E1 l box\n> 9999 > 9999 W P B P r Z 1 r X 0.5 < <\n']]) {
    const r = await scrubTimes(name, text);
    rows.push([`timeline, ${label}, ${(r.length / 1000).toFixed(1)} s`,
      `any position ${r.median.toFixed(1)} ms median, ${r.worst.toFixed(1)} ms worst; frame steps ${r.stepMedian.toFixed(1)} ms median, ${r.stepWorst.toFixed(1)} ms worst`]);
  }

  firsts.sort((a, b) => a - b);
  rows.push(['page load to first picture (median of 3)', `${firsts[1].toFixed(0)} ms`]);
  let raw = 0, packed = 0;
  for (const f of readdirSync(pageDir)) {
    const bytes = readFileSync(join(pageDir, f));
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
  }
  rows.push(['page files', `${(raw / 1024).toFixed(0)} KiB, ${(packed / 1024).toFixed(0)} KiB gzip -9`]);
} finally {
  await browser.close();
  server.close();
}
for (const [k, v] of rows) console.log(`${k.padEnd(42)} ${v}`);
