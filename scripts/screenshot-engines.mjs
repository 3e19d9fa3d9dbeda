// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Photographs the browser page in the three engines it is tested in, side by side (Chromium,
// Firefox ESR, WebKitGTK from left to right), in en_GB on 15 June 1996, each as Form1's 617 by
// 445 pixels:
//   web-engines-start.png    at the start, after the clock's first tick
//   web-engines-prompt.png   Day of the Week's prompt with 25/12/1998 typed
//   web-engines-result.png   This is Your Life for 1/1/1753 (its longest line the box's width)
//   web-engines-keep.png     the Keep menu over the Religious Festivals of 2027 (its menu
//                            reaching below Form1: 617 by 520 there)
// into OUTPUT_DIR (docs/screenshots/ when the site is built and the pictures are to be kept).
//
//   node scripts/screenshot-engines.mjs OUTPUT_DIR
import {writeFileSync} from 'node:fs';
import path from 'node:path';
import {ENGINES, LAUNCHERS} from '../tests/web/browser/engines.mjs';
import {decodePng, encodePng, sideBySide} from '../tests/web/browser/png.mjs';
import {press, ready, serveSite} from '../tests/web/browser/support.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node scripts/screenshot-engines.mjs OUTPUT_DIR');
  process.exit(2);
}

const SHOTS = [
  {name: 'start', height: 445, take: async () => {}},
  {name: 'prompt', height: 445, take: async (page) => {
    await page.click('#Command3D1');
    await page.waitFor(() => document.getElementById('Prompt').open);
    await page.type('25/12/1998');
  }},
  {name: 'result', height: 445, take: (page) => press(page, 'life', ['1/1/1753'])},
  {name: 'keep', height: 520, take: async (page) => {
    await press(page, 'festivals', ['2027']);
    await page.hover('#Text1');
    await page.click('#Keep');
    await page.waitFor(() => !document.getElementById('KeepMenu').hidden);
  }},
];

const site = await serveSite();
const pictures = Object.fromEntries(SHOTS.map((shot) => [shot.name, []]));
try {
  for (const engine of ENGINES) {
    const browser = await LAUNCHERS[engine]({lang: 'en_GB.UTF-8'});
    try {
      for (const shot of SHOTS) {
        const page = await browser.newPage({viewport: {width: 617, height: shot.height}});
        await page.goto(`${site.url}?locale=en_GB&today=1996-06-15`);
        await ready(page);
        await page.waitFor(() => document.getElementById('Text2').value !== '');
        await shot.take(page);
        // The clock ticks on: the next second's, and nothing moving but the time.
        await new Promise((resolve) => setTimeout(resolve, 300));
        pictures[shot.name].push(decodePng(await page.screenshot())
          .crop({x: 0, y: 0, width: 617, height: shot.height}));
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }
  for (const shot of SHOTS) {
    const file = path.join(out, `web-engines-${shot.name}.png`);
    writeFileSync(file, encodePng(sideBySide(pictures[shot.name], 12, [255, 255, 255])));
    console.log(`screenshot: wrote ${file}`);
  }
} finally {
  await site.stop();
}
