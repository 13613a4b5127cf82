// The page's figures in headless Chromium: commands per second and one gallery example played
// whole (best of several runs, without pacing), page load to the first picture, and the size of
// the page's files compressed.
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
