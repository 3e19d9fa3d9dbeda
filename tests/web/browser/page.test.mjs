// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as the window: the design's places at 15 twips to the CSS pixel, the prompt dialog
// at its corner, the focus and keyboard rules, the clock and copying the output.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openPage, press, shareSiteAndBrowser} from './support.mjs';

// Form1 as designed, in twips from the top-left corner of the client area (written out here
// from the design, not taken from the program's table, so that the two are checked against
// each other).
const DESIGN = {
  Form1: [0, 0, 9252, 6672],
  Frame3D1: [0, 0, 9255, 8295],
  Text3: [240, 360, 1332, 420],
  Text2: [7680, 360, 1332, 420],
  Command3D8: [7080, 1920, 1932, 852],
  Command3D7: [4800, 1920, 1932, 852],
  Text1: [240, 3000, 8775, 2655],
  Command3D1: [240, 840, 1932, 852],
  Command3D6: [240, 1920, 1932, 852],
  Command3D5: [2520, 1920, 1932, 852],
  Command3D4: [7080, 840, 1932, 852],
  Command3D3: [4800, 840, 1932, 852],
  Command3D2: [2520, 840, 1932, 852],
  Label2: [240, 6120, 8775, 495],
  Label1: [240, 5760, 8775, 375],
};
const CAPTIONS = {
  Command3D1: 'Day of the Week', Command3D2: 'Days Apart', Command3D3: 'Friday the 13th.',
  Command3D4: 'Religious Festivals', Command3D5: 'Calendar Facts',
  Command3D6: 'This is Your Life', Command3D7: 'Month Calendar', Command3D8: 'Year Calendar',
};
// 15 twips to the pixel, to the nearest pixel.
const px = (twips) => Math.round(twips / 15);

const shared = shareSiteAndBrowser();

async function fresh(query = '?locale=en_GB&today=2026-12-22') {
  return openPage(shared.browser, shared.site.url, query);
}

test('every control stands at its design place', async () => {
  const {page, context} = await fresh();
  const rects = await page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
    const rect = document.getElementById(id).getBoundingClientRect();
    return [id, [rect.left, rect.top, rect.width, rect.height]];
  })), Object.keys(DESIGN));
  for (const [id, twips] of Object.entries(DESIGN)) {
    assert.deepEqual(rects[id], twips.map(px), id);
  }
  // Form1 clips the frame's bottom edge, as the window does at its opening size.
  assert.equal(await page.$eval('#Form1', (form) => getComputedStyle(form).overflow), 'hidden');
  for (const [id, caption] of Object.entries(CAPTIONS)) {
    assert.equal(await page.textContent(`#${id}`), caption, id);
  }
  assert.equal(await page.textContent('#Caption'), 'Tallimere');
  assert.equal(await page.textContent('#Text1View'), 'Left-click on any command button.');
  await context.close();
});

test('the fonts are the bundled faces at the design\'s sizes', async () => {
  const {page, context} = await fresh();
  await page.evaluate(() => document.fonts.ready);
  const fonts = await page.evaluate(() => Object.fromEntries(
      ['Caption', 'Text3', 'Command3D1', 'Text1View', 'Label1'].map((id) => {
        const style = getComputedStyle(document.getElementById(id));
        return [id, [style.fontFamily.split(',')[0].replaceAll('"', ''), style.fontSize,
          style.fontWeight, style.fontStyle, style.color]];
      })));
  assert.deepEqual(fonts, {
    Caption: ['Tallimere Sans', '32px', '700', 'italic', 'rgb(0, 0, 255)'],
    Text3: ['Tallimere Sans', '16px', '700', 'italic', 'rgb(0, 0, 255)'],
    Command3D1: ['Tallimere Sans', '12px', '700', 'normal', 'rgb(0, 0, 0)'],
    Text1View: ['Tallimere Mono', '16px', '700', 'normal', 'rgb(0, 0, 0)'],
    Label1: ['Tallimere Sans', '16px', '700', 'normal', 'rgb(255, 0, 0)'],
  });
  const loaded = await page.evaluate(() => [...document.fonts].filter((f) => f.status === 'loaded')
      .map((f) => `${f.family} ${f.style}`).sort());
  assert.deepEqual(loaded, ['Tallimere Mono normal', 'Tallimere Sans italic',
    'Tallimere Sans normal']);
  await context.close();
});

test('the prompt is a modal dialog at (6100, 1500) twips with its title, text, field, OK and ' +
    'Cancel',
    async () => {
      const {page, context} = await fresh();
      await page.click('#Command3D4');
      await page.waitForSelector('#Prompt[open]');
      const dialog = await page.evaluate(() => {
        const prompt = document.getElementById('Prompt');
        const rect = prompt.getBoundingClientRect();
        return {
          left: rect.left,
          top: rect.top,
          modal: prompt.matches(':modal'),
          title: document.getElementById('PromptTitle').textContent,
          text: document.getElementById('PromptText').textContent,
          inputs: prompt.querySelectorAll('input').length,
          buttons: [...prompt.querySelectorAll('button')].map((b) => b.textContent),
          focused: document.activeElement.id,
          field: document.getElementById('Answer').value,
        };
      });
      assert.deepEqual(dialog, {
        left: px(6100), top: px(1500), modal: true, title: 'Religious Festivals',
        text: 'Input a year (yyyy)', inputs: 1, buttons: ['OK', 'Cancel'], focused: 'Answer',
        field: '',
      });
      // While it is open the page takes no other input: a click on a button runs nothing.
      await page.mouse.click(px(2520) + 20, px(840) + 20);
      assert.equal(await page.textContent('#PromptTitle'), 'Religious Festivals');
      // The answer is taken exactly as typed, blanks included; the dialog gives the focus back.
      await page.fill('#Answer', ' 2000 ');
      await page.press('#Answer', 'Enter');
      await page.waitForFunction(() => !document.getElementById('Prompt').open);
      assert.match(await page.textContent('#Text1View'), /^Religious Festivals in 2000\r\n/);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Command3D4');
      await context.close();
    });

test('the focus starts on Day of the Week and Tab walks the buttons row by row', async () => {
  const {page, context} = await fresh();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Command3D1');
  const order = [];
  for (let i = 0; i < 10; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ['Command3D2', 'Command3D3', 'Command3D4', 'Command3D6', 'Command3D5',
    'Command3D7', 'Command3D8', 'Text3', 'Text1View', 'Text2']);
  await context.close();
});

test('Space and Enter press the focused button; Escape and Cancel answer the empty text',
    async () => {
      const {page, context} = await fresh();
      await page.focus('#Command3D7');
      await page.keyboard.press('Space');
      await page.waitForSelector('#Prompt[open]');
      assert.equal(await page.textContent('#PromptTitle'), 'Month Calendar');
      await page.keyboard.type('2/2000');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.getElementById('Prompt').open);
      assert.equal(await page.textContent('#Text1View'), '');
      assert.equal(await page.getAttribute('#Text1', 'data-outcome'), 'cancelled');

      await page.keyboard.press('Enter');  // the focus is back on Month Calendar
      await page.waitForSelector('#Prompt[open]');
      await page.keyboard.type('2/2000');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.getElementById('Prompt').open);
      assert.match(await page.textContent('#Text1View'), /^Calendar for February 2000\r\n/);
      await context.close();
    });

test('a click in a text box gives the focus to Day of the Week and changes nothing', async () => {
  const {page, context} = await fresh();
  await press(page, 'month', ['2/2000']);
  const before = await page.textContent('#Text1View');
  await page.waitForFunction(() => document.getElementById('Text3').value !== '');
  for (const id of ['Text1', 'Text2', 'Text3']) {
    await page.focus('#Command3D8');
    const rect = await page.$eval(`#${id}`, (box) => box.getBoundingClientRect().toJSON());
    await page.mouse.click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command3D1', id);
  }
  assert.equal(await page.textContent('#Text1View'), before);
  assert.equal(await page.$eval('#Text3', (box) => box.selectionEnd - box.selectionStart), 0);
  // A key that presses the focused button now runs Day of the Week.
  await page.keyboard.press('Enter');
  await page.waitForSelector('#Prompt[open]');
  assert.equal(await page.textContent('#PromptTitle'), 'Day of the Week');
  await page.keyboard.press('Escape');
  // A click on the frame or a label leaves the focus where it is.
  await page.focus('#Command3D5');
  await page.mouse.click(300, 396);
  await page.mouse.click(300, 190);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Command3D5');
  await context.close();
});

test('the clock boxes are empty for the first second, then tick every second', async () => {
  const {page, context} = await fresh('?locale=en_GB&today=2015-02-13');
  await page.waitForFunction(() => document.getElementById('Text2').value !== '');
  const firstTick = await page.evaluate(() => performance.now());
  assert.ok(firstTick >= 1000, `the first tick came after ${firstTick} ms`);
  const seen = new Set();
  for (let i = 0; i < 25; ++i) {
    const [date, time] = await page.evaluate(() => [document.getElementById('Text3').value,
      document.getElementById('Text2').value]);
    assert.equal(date, '13/02/2015');
    assert.match(time, /^ {4}[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$/);
    seen.add(time);
    await page.waitForTimeout(100);
  }
  assert.ok(seen.size >= 2 && seen.size <= 4, `${seen.size} different times in 2.5 s`);
  // A twelve-hour locale shows the date in its order, and the time as the window does: in 24
  // hours, as no 12-hour time with seconds and AM or PM fits the box.
  const us = await fresh('?locale=en_US&today=2015-02-13');
  await us.page.waitForFunction(() => document.getElementById('Text2').value !== '');
  assert.equal(await us.page.inputValue('#Text3'), '2/13/2015');
  assert.match(await us.page.inputValue('#Text2'), /^ {4}[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$/);
  await us.context.close();
  await context.close();
});

test('Ctrl+C copies the whole output, or the text selected in it', async () => {
  const {page, context} = await fresh();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await press(page, 'days-apart', ['1/1/1998', '25/12/1998']);
  await press(page, 'month', ['2/2000']);
  const whole = (await page.textContent('#Text1View')).replaceAll('\r\n', '\n');
  await page.focus('#Command3D1');
  await page.keyboard.press('Control+C');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), whole);

  // A drag across the second and third lines selects them; the focus goes back to the button.
  const box = await page.$eval('#Text1View', (view) => view.getBoundingClientRect().toJSON());
  await page.mouse.move(box.x + 5, box.y + 5 + 19 * 2 + 9);
  await page.mouse.down();
  await page.mouse.move(box.x + 5 + 9.6 * 10, box.y + 5 + 19 * 3 + 9, {steps: 5});
  await page.mouse.up();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Command3D1');
  await page.keyboard.press('Control+C');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
      whole.split('\n').slice(2, 4).join('\n').slice(0, 21 + 1 + 10));
  await context.close();
});

test('the Friday list of 1753 to 9999 scrolls to its last line', async () => {
  const {page, context} = await fresh();
  await press(page, 'friday-13th', ['1753', '9999']);
  const text = await page.textContent('#Text1View');
  assert.ok(text.length > 280_000, `${text.length} characters`);
  await page.$eval('#Text1View', (view) => {
    view.scrollTop = view.scrollHeight;
  });
  await page.waitForTimeout(200);
  await page.$eval('#Text1View', (view) => {
    view.scrollTop = view.scrollHeight;
  });
  // The last line is in sight at the bottom of the box.
  const last = await page.evaluate(() => {
    const view = document.getElementById('Text1View');
    const range = document.createRange();
    const block = view.lastElementChild;
    range.selectNodeContents(block);
    const rects = [...range.getClientRects()];
    const viewRect = view.getBoundingClientRect();
    return {bottom: rects.at(-1).bottom, viewBottom: viewRect.bottom, text: block.textContent};
  });
  assert.match(last.text, /Count = 14186\. Surprisingly/);
  assert.ok(last.bottom <= last.viewBottom && last.bottom > last.viewBottom - 40,
      JSON.stringify(last));
  await context.close();
});

test('a wrong ?locale or ?today is one red line, and the page still works', async () => {
  const {page, context} = await fresh('?locale=xx_YY%0Azz&today=1996-13-01');
  assert.equal(await page.getAttribute('#Text1', 'data-outcome'), 'message');
  const text = await page.textContent('#Text1View');
  assert.doesNotMatch(text, /[\r\n]/);
  assert.match(text, /^Unknown locale "xx_YY\\nzz"/);
  assert.match(text, /\?today takes a date as YYYY-MM-DD/);
  const shown = await press(page, 'festivals', ['2000']);
  assert.equal(shown.outcome, 'result');
  assert.equal(shown.red, false);
  await context.close();
});

test('a core that does not load is one red line, and a press says so again', async () => {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  await page.route('**/tallimere_core.wasm', (route) => route.abort());
  await page.goto(`${shared.site.url}?locale=en_GB`);
  await page.waitForFunction(() => document.getElementById('Text1').dataset.outcome === 'message');
  const text = await page.textContent('#Text1View');
  assert.match(text, /^The page's calendar core failed: /);
  assert.doesNotMatch(text, /\n/);
  await page.$eval('#Text1View', (view) => {
    view.textContent = '';
  });
  await page.click('#Command3D2');
  await page.waitForFunction(() => document.getElementById('Text1View').textContent !== '');
  assert.match(await page.textContent('#Text1View'), /^The page's calendar core failed: /);
  assert.equal(await page.evaluate(() => document.getElementById('Prompt').open), false);
  await context.close();
});
