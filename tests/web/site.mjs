// The web build's folder served on 127.0.0.1, and Debian's chromium started headless: what the browser test
// and the measurements share.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf', '.png': 'image/png', '.LICENSE': 'text/plain; charset=utf-8',
};

// Serves `folder` on a free port of 127.0.0.1, and each of `more`'s folders under its prefix ('/name/');
// resolves to { url, close }.
export function serve(folder, more = {}) {
  const server = createServer(async (request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    let root = folder;
    for (const [prefix, other] of Object.entries(more)) {
      if (path.startsWith(prefix)) {
        root = other;
        path = path.slice(prefix.length - 1);
      }
    }
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

export const chromiumPath = process.env.THERMAZE_CHROMIUM || '/usr/bin/chromium';

// A headless chromium with a profile of its own, which `close` removes.
export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'thermaze-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 960, height: 720 },
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
