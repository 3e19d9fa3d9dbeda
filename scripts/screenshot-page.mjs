// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Photographs the browser page as scripts/screenshot photographs the window: Form1 with the
// Day of the Week result for 25/12/1998 in en_GB, a little after the clock's first tick, into
// OUTPUT_DIR/web-day-of-the-week.png. Run by scripts/screenshot --web, after the site is built.
//
//   node scripts/screenshot-page.mjs OUTPUT_DIR
import path from 'node:path';
import {launchBrowser, openPage, serveSite} from '../tests/web/browser/support.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node scripts/screenshot-page.mjs OUTPUT_DIR');
  process.exit(2);
}
const site = await serveSite();
const browser = await launchBrowser();
try {
  const {page} = await openPage(browser, site.url, '?locale=en_GB', {viewport: {width: 617,
    height: 445}});
  await page.click('#Command3D1');
  await page.waitForSelector('#Prompt[open]');
  await page.keyboard.type('25/12/1998', {delay: 30});
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('Text2').value !== '');
  await page.waitForTimeout(300);
  const file = path.join(out, 'web-day-of-the-week.png');
  await page.screenshot({path: file, clip: {x: 0, y: 0, width: 617, height: 445}});
  console.log(`screenshot: wrote ${file}`);
} finally {
  await browser.close();
  await site.stop();
}
