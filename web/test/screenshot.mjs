// Takes a screenshot of the page as a person sees it, in headless Chromium.
//   node test/screenshot.mjs <address> <out.png> [example] [wait ms] [keys]
// e.g. node test/screenshot.mjs http://127.0.0.1:8000/ page.png robot.m3d 3000 " "
import puppeteer from 'puppeteer-core';

const [url, out, example, wait = '2000', keys = ''] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--headless=new'],
  defaultViewport: { width: 1600, height: 1000 },
});
try {
  const page = await browser.newPage();
  page.on('console', (m) => console.log(`console ${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForSelector('body[data-ready=yes]', { timeout: 30000 });
  if (example) await page.select('#gallery', example);
  await new Promise((r) => setTimeout(r, Number(wait)));
  if (keys) {
    await page.focus('#screen');
    await page.keyboard.type(keys);
  }
  await page.screenshot({ path: out });
  console.log(await page.$eval('#title', (e) => e.textContent));
} finally {
  await browser.close();
}
