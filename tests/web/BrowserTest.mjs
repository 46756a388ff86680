// Plays the web build in headless chromium as a visitor would: the menu shows, "p" opens the campaign map,
// level 1 (its help pages first) is played by keys until it ends back on the map, the page is reloaded, and
// the map then knows level 1 as played, from the progress the browser kept: the same levels.sav, and a click
// opens the level without its help pages. The settings screen's change before it is kept too. No page error may occur.
//
//   node tests/web/BrowserTest.mjs SITE_FOLDER REFERENCE_FOLDER
//
// REFERENCE_FOLDER holds the desktop game's screenshots (docs/screenshots): the page's pictures must match
// them where they are drawn from the game's images alone (no text, which the browser draws with its own
// rasteriser). THERMAZE_SCREENSHOTS names a folder to keep the page's pictures in.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve, startBrowser } from './site.mjs';

const [site, references] = process.argv.slice(2);
if (!site || !references) {
  console.error('usage: node BrowserTest.mjs SITE_FOLDER REFERENCE_FOLDER');
  process.exit(2);
}

// Regions of the 320 x 240 picture drawn from images only, each in the desktop's screenshot of that screen.
const screens = {
  menu: { reference: 'menu.png', region: { x: 56, y: 12, w: 208, h: 26 } },      // the title
  map: { reference: 'map.png', region: { x: 120, y: 120, w: 200, h: 120 } },     // levels not yet open
  play: { reference: 'play.png', region: { x: 32, y: 30, w: 46, h: 44 } },       // the temperature meter
};
const kStepMs = 100;

const failures = [];
const pageErrors = [];
const server = await serve(site, { '/reference/': references });
const browser = await startBrowser();
const page = browser.context.pages()[0] || (await browser.context.newPage());
page.on('pageerror', (error) => pageErrors.push(error.message));
page.on('console', (message) => {
  if (message.type() === 'error') pageErrors.push('console: ' + message.text());
});

function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

// The share of the region's pixels whose colour differs from the reference screenshot's by more than the
// desktop's 16-bit colours and its screenshot round (up to 16 a channel; the page's are 32-bit), measured in the page.
function mismatch(screen) {
  const { reference, region } = screens[screen];
  return page.evaluate(async ({ reference, region }) => {
    const image = new Image();
    image.src = '/reference/' + reference;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = 320;
    scratch.height = 240;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const expected = context.getImageData(region.x, region.y, region.w, region.h).data;
    const shown = document.getElementById('canvas').getContext('2d')
      .getImageData(region.x, region.y, region.w, region.h).data;
    let differing = 0;
    for (let i = 0; i < shown.length; i += 4) {
      const distance = Math.max(Math.abs(shown[i] - expected[i]), Math.abs(shown[i + 1] - expected[i + 1]),
        Math.abs(shown[i + 2] - expected[i + 2]));
      if (distance > 16) ++differing;
    }
    return differing / (shown.length / 4);
  }, { reference, region });
}

async function waitForScreen(screen, seconds) {
  let last = 1;
  for (let waited = 0; waited < seconds * 1000; waited += kStepMs) {
    last = await mismatch(screen);
    if (last < 0.02) return true;
    await page.waitForTimeout(kStepMs);
  }
  check(false, `the ${screen} did not show within ${seconds} s (${(last * 100).toFixed(1)} % of its region differs)`);
  return false;
}

async function keep(name) {
  if (!process.env.THERMAZE_SCREENSHOTS) return;
  mkdirSync(process.env.THERMAZE_SCREENSHOTS, { recursive: true });
  writeFileSync(join(process.env.THERMAZE_SCREENSHOTS, `web-${name}.png`),
    await page.locator('#canvas').screenshot());
}

// Whether the emulation's music track has played any of itself; null when there is no track. (Whether it is
// paused says less: a start the browser refuses counts as playing until the refusal arrives.)
function musicPlaying() {
  return page.evaluate(() => (SDL.music && SDL.music.audio ? SDL.music.audio.currentTime > 0 : null));
}

// A file under the page's saved folder (the browser's storage), as text; null when there is none.
function savedFile(path) {
  return page.evaluate((path) => {
    try {
      return new TextDecoder().decode(FS.readFile('/saved/' + path));
    } catch (error) {
      return null;
    }
  }, path);
}

function savedProgress() {
  return savedFile('data/thermaze/levels.sav');
}

async function press(key, pauseMs = 300) {
  await page.keyboard.press(key);
  await page.waitForTimeout(pauseMs);
}

// An arrow acts while it is held at a frame; a press and release in the same frame moves nothing.
async function hold(key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(60);
  await page.keyboard.up(key);
  await page.waitForTimeout(150);
}

// A click at (x, y) of the 320 x 240 picture, wherever the page shows it and however large.
async function click(x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + (x * box.width) / 320, box.y + (y * box.height) / 240);
  await page.waitForTimeout(50);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
}

async function openMap() {
  if (!(await waitForScreen('menu', 20))) return false;
  await press('p');
  return waitForScreen('map', 10);
}

async function run() {
  await page.goto(server.url);
  if (!(await waitForScreen('menu', 20))) return;
  // Browsers may refuse sound until the player has pressed a key; until then the page says so. (Whether
  // headless chromium refuses it varies from run to run, so only the start after the key is checked.)
  check(await page.isVisible('#sound'), 'the page does not say that sound waits for a key or a click');
  await keep('menu');

  // The settings screen raises the music a step; leaving it saves settings.conf.
  await press('s', 1500);
  check(!(await page.isVisible('#sound')), 'the sound notice stays after the first key');
  await page.waitForTimeout(500);
  check((await musicPlaying()) === true, 'no music plays after the first key');
  await hold('ArrowRight');
  await page.waitForTimeout(500);
  await keep('settings');
  await press('Escape', 1500);
  const settings = await savedFile('config/thermaze/settings.conf');
  const musicRaised = (text) => text !== null && text.split('\n').includes('music=72');
  if (!check(musicRaised(settings), `settings.conf holds ${JSON.stringify(settings)}, no "music=72"`)) return;

  if (!(await openMap())) return;
  await keep('map');

  // Return opens level 1 with its five help pages, which Space turns.
  await press('Enter', 1000);
  check((await mismatch('play')) > 0.1, 'level 1 opened without its help pages on a first visit');
  await keep('help');
  for (let page = 0; page < 5; ++page) await press(' ');
  if (!(await waitForScreen('play', 10))) return;
  await keep('play');
  // Pieces laid in a little square; an arrow moves the cursor while it is held at a frame.
  for (const key of ['ArrowRight', ' ', 'ArrowDown', ' ', 'ArrowLeft', ' ', 'ArrowUp', ' ']) await hold(key);
  await keep('laid');

  // The level's 25 seconds run out, the coolant leaks from the pipes laid, and the game goes back to the map
  // after saving; Tab hurries the coolant once it runs.
  let ended = false;
  for (let waited = 0; waited < 60000 && !ended; waited += 500) {
    await page.waitForTimeout(500);
    if (waited > 25000) await press('Tab', 0);
    ended = (await mismatch('map')) < 0.02;
  }
  if (!check(ended, 'level 1 did not end back on the map within a minute')) return;
  await keep('map-played');
  const played = await savedProgress();
  if (!check(played !== null, 'no levels.sav after level 1')) return;
  const lines = played.trimEnd().split('\n');
  check(lines.length === 101, `levels.sav has ${lines.length} lines, not 101`);
  check(lines[0] === 'aa', `level 1 is saved as "${lines[0]}", not as seen and not won ("aa")`);

  // A new page: its files come from the browser's storage alone. Level 1's help has been seen, so a click
  // on its cell (the picture is enlarged three times in the page) opens it straight on the board.
  await page.reload();
  if (!(await openMap())) return;
  check((await savedProgress()) === played, 'the progress after the reload is not the progress saved');
  check((await savedFile('config/thermaze/settings.conf')) === settings, 'the settings were lost in the reload');
  await keep('map-reloaded');
  await click(90, 10);
  await waitForScreen('play', 3);
  await keep('play-reloaded');
}

try {
  await run();
} catch (error) {
  failures.push('the test broke: ' + error.stack);
} finally {
  await browser.close();
  server.close();
}
for (const error of pageErrors) failures.push('page error: ' + error);
if (failures.length > 0) {
  for (const failure of failures) console.log('FAIL: ' + failure);
  process.exit(1);
}
console.log('PASS: the web build plays level 1 in chromium and keeps its progress across a reload');
