// Measures the web build in headless chromium on loopback: the bytes the page loads, the time from navigation
// to its first picture (the first frame of the splash that is not black), and the CPU all of chromium's
// processes take at the main menu, as a share of one core over SECONDS (default 30). Not a test: figures.
//
//   node tests/web/measure.mjs SITE_FOLDER [SECONDS] [ROUNDS]
import { readFileSync, readdirSync } from 'node:fs';
import { serve, startBrowser } from './site.mjs';

const [site, secondsText = '30', roundsText = '3'] = process.argv.slice(2);
const seconds = Number(secondsText);
const ticksPerSecond = 100;  // USER_HZ on Linux

// The kind of a chromium process: its --type (renderer, gpu-process, utility...), or browser for the first.
function kindOf(pid) {
  try {
    const match = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
    return match ? match[1] : 'browser';
  } catch {
    return 'gone';
  }
}

// CPU seconds so far of every process below this one (chromium and its helpers), in all and by kind.
function descendantsCpuSeconds() {
  const parents = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process ended meanwhile
    }
  }
  const byKind = { all: 0 };
  for (const [pid, count] of ticks) {
    for (let up = parents.get(pid); up !== undefined; up = parents.get(up)) {
      if (up === process.pid) {
        const kind = kindOf(pid);
        byKind[kind] = (byKind[kind] || 0) + count / ticksPerSecond;
        byKind.all += count / ticksPerSecond;
        break;
      }
    }
  }
  return byKind;
}

const server = await serve(site);
for (let round = 1; round <= Number(roundsText); ++round) {
  const browser = await startBrowser();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const loaded = new Map();
  page.on('response', async (response) => {
    // What the page decodes while it loads goes through blob: addresses: counted once, as the data it came in.
    if (!response.url().startsWith(server.url)) return;
    const body = await response.body().catch(() => null);
    if (body) loaded.set(new URL(response.url()).pathname, body.length);
  });
  // Looks at the picture once a frame, from before the page's own script runs, once the game has its canvas
  // context (reading it earlier would make the context itself).
  await page.addInitScript(() => {
    window.thermazeFirstPicture = 0;
    function look() {
      const game = window.Module;
      const canvas = document.getElementById('canvas');
      if (game && game.calledRun && canvas) {
        const pixels = canvas.getContext('2d').getImageData(0, 0, 320, 240).data;
        for (let i = 0; i < pixels.length; i += 4) {
          if (pixels[i] | pixels[i + 1] | pixels[i + 2]) {
            window.thermazeFirstPicture = performance.now();
            return;
          }
        }
      }
      requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.thermazeFirstPicture > 0, null, { timeout: 20000 });
  const firstPicture = await page.evaluate(() => window.thermazeFirstPicture);
  await page.waitForTimeout(9000);  // the splashes, then the menu settles
  const before = descendantsCpuSeconds();
  await page.waitForTimeout(seconds * 1000);
  const after = descendantsCpuSeconds();
  const cpu = after.all - before.all;
  const kinds = Object.keys(after).filter((kind) => kind !== 'all')
    .map((kind) => `${kind} ${(100 * (after[kind] - (before[kind] || 0)) / seconds).toFixed(1)} %`).join(', ');
  const bytes = [...loaded.values()].reduce((sum, size) => sum + size, 0);
  console.log(`round ${round}: first picture ${firstPicture.toFixed(0)} ms after navigation; ` +
    `menu ${(100 * cpu / seconds).toFixed(1)} % of a core (${cpu.toFixed(2)} CPU s in ${seconds} s); ` +
    `${bytes} bytes loaded\n  by process: ${kinds}`);
  if (round === 1) {
    for (const [path, size] of [...loaded.entries()].sort()) console.log(`  ${String(size).padStart(9)} ${path}`);
  }
  await browser.close();
}
server.close();
