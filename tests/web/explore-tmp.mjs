import { serve, startBrowser } from '/work/h-web/tests/web/site.mjs';
const site = await serve(process.argv[2] || '/work/h-web/build/web');
const browser = await startBrowser();
const page = browser.context.pages()[0] || await browser.context.newPage();
page.on('console', (m) => console.log('console:', m.type(), m.text()));
page.on('pageerror', (e) => console.log('PAGEERROR', e.message, e.stack));
const t0 = Date.now();
await page.goto(site.url);
const shot = async (n) => { await page.screenshot({ path: `/tmp/shot-${n}.png` }); console.log('shot', n, Date.now() - t0); };
await page.waitForTimeout(1000); await shot('1s');
await page.waitForTimeout(6000); await shot('menu');
await page.keyboard.press('p'); await page.waitForTimeout(1500); await shot('map');
await page.keyboard.press('Enter'); await page.waitForTimeout(1000);
for (let i = 0; i < 5; i++) { await page.keyboard.press(' '); await page.waitForTimeout(300); }
await page.waitForTimeout(1000); await shot('play');
await browser.close(); site.close();
