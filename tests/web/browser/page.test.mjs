// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as the window: the design's places at 15 twips to the CSS pixel, the prompt dialog
// at its corner, the focus and keyboard rules, the clock and copying the output.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {webkitConsoleOf} from './engines.mjs';
import {SITE, TESTED, inEngines, press, serveSite, shareSite} from './support.mjs';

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

const shared = shareSite();
const QUERY = '?locale=en_GB&today=2026-12-22';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const textOf = (page, selector) => page.evaluate((wanted) =>
  document.querySelector(wanted).textContent, selector);
const focused = (page) => page.evaluate(() => document.activeElement.id);
const focus = (page, selector) => page.evaluate((wanted) =>
  document.querySelector(wanted).focus(), selector);

inEngines('every control stands at its design place', {}, async (t, engine) => {
  const page = await shared.open(engine, QUERY);
  const rects = await page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
    const rect = document.getElementById(id).getBoundingClientRect();
    return [id, [rect.left, rect.top, rect.width, rect.height]];
  })), Object.keys(DESIGN));
  for (const [id, twips] of Object.entries(DESIGN)) {
    assert.deepEqual(rects[id], twips.map(px), id);
  }
  // Form1 clips the frame's bottom edge, as the window does at its opening size.
  assert.equal(await page.evaluate(() =>
    getComputedStyle(document.getElementById('Form1')).overflow), 'hidden');
  for (const [id, caption] of Object.entries(CAPTIONS)) {
    assert.equal(await textOf(page, `#${id}`), caption, id);
  }
  assert.equal(await textOf(page, '#Caption'), 'Tallimere');
  assert.equal(await textOf(page, '#Text1View'), 'Left-click on any command button.');
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

inEngines('the fonts are the bundled faces at the design\'s sizes', {}, async (t, engine) => {
  const page = await shared.open(engine, QUERY);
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
      .map((f) => `${f.family.replaceAll('"', '')} ${f.style}`).sort());
  assert.deepEqual(loaded, ['Tallimere Mono normal', 'Tallimere Sans italic',
    'Tallimere Sans normal']);
  await page.close();
});

inEngines('the prompt is a modal dialog at (6100, 1500) twips with its title, text, field, OK ' +
    'and Cancel', {},
    async (t, engine) => {
      const page = await shared.open(engine, QUERY);
      await page.click('#Command3D4');
      await page.waitFor(() => document.getElementById('Prompt').open);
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
      await page.clickAt(px(2520) + 20, px(840) + 20);
      assert.equal(await textOf(page, '#PromptTitle'), 'Religious Festivals');
      // The answer is taken exactly as typed, blanks included; the dialog gives the focus back.
      await page.fill('#Answer', ' 2000 ');
      await page.press('Enter');
      await page.waitFor(() => !document.getElementById('Prompt').open);
      assert.match(await textOf(page, '#Text1View'), /^Religious Festivals in 2000\r\n/);
      assert.equal(await focused(page), 'Command3D4');
      await page.close();
    });

inEngines('the focus starts on Day of the Week and Tab walks the buttons row by row', {},
    async (t, engine) => {
  const page = await shared.open(engine, QUERY);
  assert.equal(await focused(page), 'Command3D1');
  const order = [];
  for (let i = 0; i < 10; ++i) {
    await page.press('Tab');
    order.push(await focused(page));
  }
  assert.deepEqual(order, ['Command3D2', 'Command3D3', 'Command3D4', 'Command3D6', 'Command3D5',
    'Command3D7', 'Command3D8', 'Text3', 'Text1Rows', 'Text2']);
  await page.close();
});

inEngines('Space and Enter press the focused button; Escape and Cancel answer the empty text',
    {}, async (t, engine) => {
      const page = await shared.open(engine, QUERY);
      await focus(page, '#Command3D7');
      await page.press('Space');
      await page.waitFor(() => document.getElementById('Prompt').open);
      assert.equal(await textOf(page, '#PromptTitle'), 'Month Calendar');
      await page.type('2/2000');
      await page.press('Escape');
      await page.waitFor(() => !document.getElementById('Prompt').open);
      assert.equal(await textOf(page, '#Text1View'), '');
      assert.equal(await page.evaluate(() => document.getElementById('Text1').dataset.outcome),
          'cancelled');

      await page.press('Enter');  // the focus is back on Month Calendar
      await page.waitFor(() => document.getElementById('Prompt').open);
      await page.type('2/2000');
      await page.press('Enter');
      await page.waitFor(() => !document.getElementById('Prompt').open);
      assert.match(await textOf(page, '#Text1View'), /^Calendar for February 2000\r\n/);
      await page.close();
    });

inEngines('a click in a text box gives the focus to Day of the Week and changes nothing', {},
    async (t, engine) => {
  const page = await shared.open(engine, QUERY);
  await press(page, 'month', ['2/2000']);
  const before = await textOf(page, '#Text1View');
  await page.waitFor(() => document.getElementById('Text3').value !== '');
  for (const id of ['Text1', 'Text2', 'Text3']) {
    await focus(page, '#Command3D8');
    await page.click(`#${id}`);
    assert.equal(await focused(page), 'Command3D1', id);
  }
  assert.equal(await textOf(page, '#Text1View'), before);
  assert.equal(await page.evaluate(() => {
    const box = document.getElementById('Text3');
    return box.selectionEnd - box.selectionStart;
  }), 0);
  // A key that presses the focused button now runs Day of the Week.
  await page.press('Enter');
  await page.waitFor(() => document.getElementById('Prompt').open);
  assert.equal(await textOf(page, '#PromptTitle'), 'Day of the Week');
  await page.press('Escape');
  // A click on the frame or a label leaves the focus where it is.
  await focus(page, '#Command3D5');
  await page.clickAt(300, 396);
  await page.clickAt(300, 190);
  assert.equal(await focused(page), 'Command3D5');
  await page.close();
});

inEngines('the clock boxes are empty for the first second, then tick every second', {},
    async (t, engine) => {
  const page = await shared.open(engine, '?locale=en_GB&today=2015-02-13');
  await page.waitFor(() => document.getElementById('Text2').value !== '');
  const firstTick = await page.evaluate(() => performance.now());
  assert.ok(firstTick >= 1000, `the first tick came after ${firstTick} ms`);
  const seen = new Set();
  for (let i = 0; i < 25; ++i) {
    const [date, time] = await page.evaluate(() => [document.getElementById('Text3').value,
      document.getElementById('Text2').value]);
    assert.equal(date, '13/02/2015');
    assert.match(time, /^ {4}[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$/);
    seen.add(time);
    await sleep(100);
  }
  assert.ok(seen.size >= 2 && seen.size <= 4, `${seen.size} different times in 2.5 s`);
  // A twelve-hour locale shows the date in its order, and the time as the window does: in 24
  // hours, as no 12-hour time with seconds and AM or PM fits the box.
  const us = await shared.open(engine, '?locale=en_US&today=2015-02-13');
  await us.waitFor(() => document.getElementById('Text2').value !== '');
  assert.equal(await us.evaluate(() => document.getElementById('Text3').value), '2/13/2015');
  assert.match(await us.evaluate(() => document.getElementById('Text2').value),
      /^ {4}[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$/);
  await us.close();
  await page.close();
});

inEngines('Ctrl+C copies the whole output, or the text selected in it', {needs: ['clipboard']},
    async (t, engine) => {
  const shown = await shared.open(engine, QUERY);
  const page = shown.native;
  const context = page.context();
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

inEngines('the Friday list of 1753 to 9999 scrolls to its last line', {}, async (t, engine) => {
  const page = await shared.open(engine, QUERY);
  await press(page, 'friday-13th', ['1753', '9999']);
  const text = await textOf(page, '#Text1View');
  assert.ok(text.length > 280_000, `${text.length} characters`);
  // To the end, and there again once the blocks that came into sight have been laid out.
  const toTheEnd = () => page.evaluate(() => new Promise((resolve) => {
    const view = document.getElementById('Text1View');
    view.scrollTop = view.scrollHeight;
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(view.scrollTop)));
  }));
  await toTheEnd();
  await sleep(200);
  await toTheEnd();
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
  await page.close();
});

inEngines('a wrong ?locale or ?today is one red line, and the page still works', {},
    async (t, engine) => {
  const page = await shared.open(engine, '?locale=xx_YY%0Azz&today=1996-13-01');
  assert.equal(await page.evaluate(() => document.getElementById('Text1').dataset.outcome),
      'message');
  const text = await textOf(page, '#Text1View');
  assert.doesNotMatch(text, /[\r\n]/);
  assert.match(text, /^Unknown locale "xx_YY\\nzz"/);
  assert.match(text, /\?today takes a date as YYYY-MM-DD/);
  const shown = await press(page, 'festivals', ['2000']);
  assert.equal(shown.outcome, 'result');
  assert.equal(shown.red, false);
  await page.close();
});

// The site with one thing broken, served from a copy of its own: the core's WebAssembly gone,
// or the browser's Intl refusing every locale (as WebKitGTK's refused "C").
const BROKEN = [
  {name: 'a core that does not load', change: (copy) => rmSync(path.join(copy,
      'tallimere_core.wasm')), says: /^The page's calendar core failed: /},
  {name: 'regional settings the browser refuses', change: (copy) => {
    const file = path.join(copy, 'regional.js');
    const refusal = 'throw new RangeError(`invalid language tag: ${tag}`);';
    writeFileSync(file, readFileSync(file, 'utf8').replace('export function patternsFor(tag) {',
        `export function patternsFor(tag) {\n  ${refusal}`));
  }, says: /^The page's calendar core failed: invalid language tag: en-GB$/},
];

for (const broken of BROKEN) {
  inEngines(`${broken.name}: one red line, and a press says so again`, {},
      async (t, engine) => {
        const copy = mkdtempSync(path.join(tmpdir(), 'tallimere-broken-'));
        t.after(() => rmSync(copy, {recursive: true, force: true}));
        cpSync(SITE, copy, {recursive: true});
        broken.change(copy);
        const site = await serveSite(copy);
        t.after(() => site.stop());
        const page = await shared.blank(engine);
        t.after(() => page.close());
        await page.goto(`${site.url}?locale=en_GB`);
        await page.waitFor(() => document.getElementById('Text1').dataset.outcome === 'message');
        const text = await textOf(page, '#Text1View');
        assert.match(text, broken.says);
        assert.doesNotMatch(text, /\n/);
        assert.equal(await page.evaluate(() =>
          getComputedStyle(document.getElementById('Text1View')).color), 'rgb(255, 0, 0)');
        await page.evaluate(() => {
          document.getElementById('Text1View').textContent = '';
        });
        await page.click('#Command3D2');
        await page.waitFor(() => document.getElementById('Text1View').textContent !== '');
        assert.match(await textOf(page, '#Text1View'), broken.says);
        assert.equal(await page.evaluate(() => document.getElementById('Prompt').open), false);
      });
}

// WebKitGTK's console as MiniBrowser writes it, for a visit to the page and to a result's
// address, under Debian's default environment and a named locale: nothing, not even of the
// policy, which only the engine sees. (Chromium's and Firefox's consoles are read in every test
// above.)
test('webkit: nothing on the console while the page loads and shows a result',
    {skip: TESTED.includes('webkit') ? false : 'webkit is not among TALLIMERE_ENGINES',
      timeout: 120_000},
    async (t) => {
      for (const lang of ['C.UTF-8', 'de_DE.UTF-8']) {
        await t.test(lang, async () => {
          const said = await webkitConsoleOf(`${shared.site.url}#festivals/2027`, {lang});
          assert.deepEqual(said, []);
        });
      }
    });
