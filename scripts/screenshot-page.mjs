// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Photographs the browser page as scripts/screenshot photographs the window: Form1 with the
// Day of the Week result for 25/12/1998 in en_GB, a little after the clock's first tick, into
// OUTPUT_DIR/web-day-of-the-week.png; and the page as some see it, in en_GB with the Friday
// list of 1990 to 2005:
//   web-forced-colours.png          under forced colours with a dark theme, the output box
//                                   focused
//   web-forced-colours-message.png  the same with a light theme, after the message for no date
//   web-phone.png                   on a phone's screen, 390 by 844 pixels, three device pixels
//                                   to the pixel
// Run by scripts/screenshot --web, after the site is built.
//
//   node scripts/screenshot-page.mjs OUTPUT_DIR
import path from 'node:path';
import {launchBrowser, openPage, press, serveSite} from '../tests/web/browser/support.mjs';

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

  const shots = [
    {name: 'web-forced-colours.png', options: {forcedColors: 'active', colorScheme: 'dark'},
      after: (shown) => shown.focus('#Text1Rows')},
    {name: 'web-forced-colours-message.png', options: {forcedColors: 'active'},
      after: (shown) => press(shown, 'day-of-week', ['no date'])},
    {name: 'web-phone.png', options: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true}, after: async () => {}},
  ];
  for (const shot of shots) {
    const {page: shown, context} = await openPage(browser, site.url, '?locale=en_GB',
        {viewport: {width: 617, height: 445}, ...shot.options});
    await press(shown, 'friday-13th', ['1990', '2005']);
    await shot.after(shown);
    await shown.waitForFunction(() => document.getElementById('Text2').value !== '');
    await shown.waitForTimeout(300);
    const shotFile = path.join(out, shot.name);
    await shown.screenshot({path: shotFile});
    console.log(`screenshot: wrote ${shotFile}`);
    await context.close();
  }
} finally {
  await browser.close();
  await site.stop();
}
