// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page on a phone (390 by 844 pixels, touch, three device pixels to the pixel): the form
// scaled to the width of the screen, its output box grown down to fill the screen's height,
// following a finger's swipe pixel for pixel and coming to rest on a whole row, and the scroll
// bar's arrows and thumb taking taps.
import assert from 'node:assert/strict';
import {chromiumOnly, press, shareSiteAndBrowser} from './support.mjs';

// Chromium's alone (support.mjs's CANNOT says why).
const test = chromiumOnly('devtools');

const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true};
const ROW = 19;  // the height of a row at 12 points, in the page's pixels
// Text1's scroll bar: at its design place, 16 pixels wide, as tall as the box has grown.
const barOf = (page) => page.$eval('#Text1Scroll', (bar) => {
  const drawn = bar.querySelector('.up').getBoundingClientRect();
  const whole = bar.getBoundingClientRect();
  return {x: drawn.x, y: whole.y, width: drawn.width, height: whole.height};
});

const shared = shareSiteAndBrowser();

async function phonePage(query = '?locale=en_GB') {
  const context = await shared.browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(shared.site.url + query);
  await page.waitForSelector('#Form1[data-ready="true"]');
  return {context, page, errors};
}

test('on a phone the form fills the width of the screen, and the output box its height',
    async () => {
  const {context, page} = await phonePage();
  const shown = await page.evaluate(() => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    const scale = window.visualViewport.scale;
    return {
      formWidth: form.width * scale,
      formLeft: form.left,
      scrollWidth: document.documentElement.scrollWidth,
      layoutWidth: window.innerWidth,
      buttonText: parseFloat(getComputedStyle(document.getElementById('Command3D1')).fontSize) *
        scale,
      layoutHeight: window.innerHeight,
      formHeight: form.height,
      pageHeight: document.documentElement.scrollHeight,
      box: document.getElementById('Text1').getBoundingClientRect().toJSON(),
      contact: [document.getElementById('Label1').getBoundingClientRect().top,
        document.getElementById('Label2').getBoundingClientRect().bottom],
    };
  });
  // Form1 (617 pixels) across the 390 of the screen, nothing beside it to scroll to: its
  // buttons' 9 points shown at 7.6 pixels, where a page 640 wide showed them at 7.3.
  assert.ok(Math.abs(shown.formWidth - 390) < 0.5, JSON.stringify(shown));
  assert.equal(shown.formLeft, 0);
  assert.equal(shown.layoutWidth, 617);
  assert.equal(shown.scrollWidth, 617);
  assert.ok(shown.buttonText > 7.5, JSON.stringify(shown));
  // The screen's height, 1336 of the page's pixels at that scale: the form reaches its bottom
  // and no further, the output box grown by what the form lacked (445 pixels high as designed),
  // the contact lines below it, 7 and 31 pixels under it as in the design.
  const near = (a, b) => Math.abs(a - b) <= 1;  // the screen's height need not be whole pixels
  const room = shown.formHeight - 445;
  assert.ok(room > 800 && near(shown.formHeight, shown.layoutHeight), JSON.stringify(shown));
  assert.equal(shown.pageHeight, shown.layoutHeight);
  assert.equal(shown.box.top, 200);
  assert.ok(near(shown.box.height, 177 + room), JSON.stringify(shown));
  assert.ok(near(shown.contact[0], shown.box.bottom + 7) && near(shown.contact[1], 441 + room),
      JSON.stringify(shown));
  // The Friday list of 1990 to 2005 (33 rows) all in sight, nothing to scroll.
  await press(page, 'friday-13th', ['1990', '2005']);
  assert.equal(await page.$eval('#Text1Scroll', (bar) => bar.classList.contains('scrolls')),
      false);
  // Turned on its side, the screen is less high than the form: the box as designed, whose
  // eight rows leave the list to scroll, by the rows that fit.
  await page.setViewportSize({width: 844, height: 390});
  await page.waitForFunction(() =>
    document.getElementById('Text1Scroll').classList.contains('scrolls'));
  assert.equal(await page.$eval('#Text1', (box) => box.getBoundingClientRect().height), 177);
  await page.focus('#Text1Rows');
  await page.keyboard.press('End');
  assert.equal(await page.$eval('#Text1View', (view) => view.scrollTop / 19), 33 - 8);
  await page.setViewportSize({width: 390, height: 844});
  await page.waitForFunction(() =>
    !document.getElementById('Text1Scroll').classList.contains('scrolls'));
  assert.equal(await page.$eval('#Text1View', (view) => view.scrollTop), 0);
  // The prompt fits on the screen too.
  await page.tap('#Command3D1');
  await page.waitForSelector('#Prompt[open]');
  const prompt = await page.$eval('#Prompt', (dialog) => dialog.getBoundingClientRect().toJSON());
  assert.ok(prompt.left >= 0 && prompt.right <= 617, JSON.stringify(prompt));
  await context.close();
});

// A finger put on the view at (x, y) and moved up by `moves` pixels in `steps` steps `ms` apart,
// held still and lifted (Chromium's touch events, through the DevTools protocol). It first moves
// SLOP pixels and holds still, so that the browser takes it for a swipe (a browser scrolls only
// once a finger has moved some way, 15 of the screen's pixels in Chromium). Returns the view's
// scroll position after that start and after the move, each once the view has caught up.
const SLOP = 30;
async function swipe(page, {x, y, moves, steps, ms, hold = 200}) {
  const cdp = await page.context().newCDPSession(page);
  const direction = Math.sign(moves);
  const at = (offset) => [{x, y: y - offset}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(0)});
  for (let step = 1; step <= 3; ++step) {
    await cdp.send('Input.dispatchTouchEvent',
        {type: 'touchMove', touchPoints: at(direction * SLOP * step / 3)});
  }
  await page.waitForTimeout(200);
  const started = await scrollTop(page);
  for (let step = 1; step <= steps; ++step) {
    await cdp.send('Input.dispatchTouchEvent',
        {type: 'touchMove', touchPoints: at(direction * SLOP + moves * step / steps)});
    await page.waitForTimeout(ms);
  }
  await page.waitForTimeout(hold);
  const moved = await scrollTop(page);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
  return {started, moved};
}

const scrollTop = (page) => page.$eval('#Text1View', (view) => view.scrollTop);

test('a swipe over the Friday list scrolls it by the distance swiped, then rests on a row',
    async () => {
      const {context, page, errors} = await phonePage();
      await press(page, 'friday-13th', ['1753', '9999']);
      const cases = [
        // Slowly, a row and a half, then three rows and down two: the view follows the finger.
        {name: 'slowly up', moves: 1.5 * ROW, steps: 30, ms: 25},
        {name: 'slowly up again', moves: 3 * ROW, steps: 30, ms: 25},
        {name: 'slowly down', moves: -2 * ROW, steps: 30, ms: 25},
        // Quickly: Chromium predicts where a fast finger goes next, and may run some pixels
        // ahead of where it stops (10 here), never a row.
        {name: '80 pixels quickly, held', moves: 80, steps: 4, ms: 8, ahead: ROW - 1},
      ];
      for (const c of cases) {
        const {started, moved} = await swipe(page, {x: 300, y: c.moves > 0 ? 340 : 230, ...c});
        const beyond = Math.sign(c.moves) * (moved - started - c.moves);
        assert.ok(beyond >= -1 && beyond <= (c.ahead ?? 1),
            `${c.name}: ${moved - started} for ${c.moves}`);
        // Once lifted and still, the view rests on the whole row nearest to where it was left.
        await page.waitForFunction((wanted) => document.getElementById('Text1View').scrollTop ===
            wanted, Math.round(moved / ROW) * ROW);
      }
      // A flick goes on after the finger has left, and comes to rest on a row all the same.
      const before = await scrollTop(page);
      const cdp = await context.newCDPSession(page);
      for (const [type, offset] of [['touchStart', 0], ['touchMove', 30], ['touchMove', 60],
        ['touchMove', 90]]) {
        await cdp.send('Input.dispatchTouchEvent',
            {type, touchPoints: [{x: 300, y: 340 - offset}]});
      }
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await page.waitForTimeout(1500);
      const after = await scrollTop(page);
      assert.ok(after > before + 2 * ROW && after % ROW === 0, `${before} to ${after}`);
      assert.deepEqual(errors, []);
      await context.close();
    });

test('the scroll bar\'s arrows and thumb take taps, also a little beside their drawing',
    async () => {
      const {context, page} = await phonePage();
      await press(page, 'friday-13th', ['1753', '9999']);
      const row = async () => (await scrollTop(page)) / ROW;
      const BAR = await barOf(page);
      const bottom = BAR.y + BAR.height;
      // A page: the rows that fit whole in the view, less a pixel.
      const page_ = await page.$eval('#Text1View', (view, rowHeight) =>
        Math.floor((view.clientHeight - 9) / rowHeight), ROW);
      const cases = [
        // The arrows' middles, then points outside their 16 pixels that a finger still hits:
        // over the text beside them, and past their inner ends.
        {name: 'the down arrow', x: BAR.x + 8, y: bottom - 8, rows: 1},
        {name: 'beside the down arrow, over the text', x: BAR.x - 10, y: bottom - 8, rows: 1},
        {name: 'above the down arrow', x: BAR.x + 8, y: bottom - 22, rows: 1},
        {name: 'the up arrow', x: BAR.x + 8, y: BAR.y + 8, rows: -1},
        {name: 'below the up arrow, beside it', x: BAR.x - 6, y: BAR.y + 21, rows: -1},
        {name: 'the track below the thumb', x: BAR.x + 8, y: BAR.y + 100, rows: page_},
      ];
      await page.evaluate(() => document.getElementById('Command3D5').focus());
      for (const c of cases) {
        const before = await row();
        await page.touchscreen.tap(c.x, c.y);
        await page.waitForTimeout(100);
        assert.equal(await row() - before, c.rows, c.name);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Command3D5', c.name);
      }
      // The thumb (9 pixels, for 14,000 rows) dragged by a finger from just below its drawing
      // to the middle of its way.
      const top = await page.$eval('#Text1Scroll .thumb', (thumb) => thumb.offsetTop);
      const cdp = await context.newCDPSession(page);
      const finger = (y) => [{x: BAR.x + 8, y}];
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart',
        touchPoints: finger(BAR.y + top + 12)});
      const span = BAR.height - 32 - 9;
      for (let step = 1; step <= 5; ++step) {
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove',
          touchPoints: finger(BAR.y + top + 12 + (16 + span / 2 - top) * step / 5)});
      }
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      const range = await page.$eval('#Text1View', (v, rowHeight) =>
        (v.scrollHeight - v.clientHeight) / rowHeight, ROW);
      const at = await row();
      assert.ok(Math.abs(at - range / 2) <= 2 * range / span, `${at} of ${range}`);
      await context.close();
    });

test('on a phone Keep and its menu\'s items are a finger\'s size',
    async () => {
      const {context, page, errors} = await phonePage();
      await press(page, 'festivals', ['2027']);
      // At rest nothing of Keep shows, at its new size as at the old.
      assert.equal(await page.$eval('#Keep', (button) => getComputedStyle(button).opacity), '0');
      await page.tap('#Text1View');  // shows the button, the focus going to Day of the Week
      await page.tap('#Keep');
      await page.waitForSelector('#KeepMenu:not([hidden])');
      const heights = await page.$$eval('#Keep, #KeepMenu [role="menuitem"]:not([hidden])',
          (elements) => elements.map((element) => element.getBoundingClientRect().height));
      assert.equal(heights.length, 5);  // Keep, three downloads and Print
      assert.ok(heights.every((height) => height >= 44), JSON.stringify(heights));
      assert.deepEqual(errors, []);
      await context.close();
    });
