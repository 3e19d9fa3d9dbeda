// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's fixed-pitch text as the window lays it out, in every engine: each character
// 0.6 of the size across (Courier New's pitch, and Tallimere Mono's), so that every line of a
// result takes one row of the 565-pixel view, as in the window; and the bold face drawn bold,
// as the engine draws the system's own bold face.
import assert from 'node:assert/strict';
import {cli, inEngines, press, shareSite} from './support.mjs';

const shared = shareSite();
const TODAY = '1996-06-15';
const PITCH = 0.6;  // of the font size, for a character

// Results whose longest lines come nearest the view's width: the 58 characters of "You have
// evidently discovered the secret of eternal life!" at 16 pixels (556.8 of the 557 inside the
// margins), the Year Calendar's bands at 12.8.
const CASES = [
  {command: 'life', answers: ['1/1/1753'], px: 16},
  {command: 'facts', answers: ['2000'], px: 16},
  {command: 'year', answers: ['2000'], px: 12.8},
];

// Each line of the view's text (without its line break), with the rows it takes and its width.
const laidOut = (page) => page.evaluate(() => {
  const view = document.getElementById('Text1View');
  const walker = document.createTreeWalker(view, NodeFilter.SHOW_TEXT);
  const lines = [];
  for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
    let start = 0;
    for (const line of node.textContent.split('\n')) {
      const text = line.replace(/[\r ]+$/, '');
      if (text !== '') {
        const range = document.createRange();
        range.setStart(node, start);
        range.setEnd(node, start + text.length);
        const rects = [...range.getClientRects()].filter((rect) => rect.width > 0);
        const tops = new Set(rects.map((rect) => Math.round(rect.top)));
        lines.push({text, rows: tops.size, width: range.getBoundingClientRect().width});
      }
      start += line.length + 1;
    }
  }
  return lines;
});

inEngines('every line of a result takes one row, each character at the face\'s pitch', {},
    async (t, engine) => {
      const page = await shared.open(engine, `?locale=en_GB&today=${TODAY}`);
      for (const c of CASES) {
        await t.test(`${c.command} ${c.answers.join(' ')}`, async () => {
          const shown = await press(page, c.command, c.answers);
          assert.equal(shown.text, cli(c.command, c.answers, {today: TODAY}).text);
          const lines = await laidOut(page);
          const expected = shown.text.split('\r\n').map((line) => line.trimEnd())
            .filter((line) => line !== '');
          assert.deepEqual(lines.map((line) => line.text), expected);
          for (const line of lines) {
            assert.equal(line.rows, 1, `${line.text}: ${line.rows} rows`);
            const wanted = line.text.length * PITCH * c.px;
            assert.ok(Math.abs(line.width - wanted) <= 1 + line.text.length * 0.01,
                `${line.text}: ${line.width} pixels, not ${wanted}`);
          }
        });
      }
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });

// The ink of a text drawn in a font on white: the sum of its darkness, in pixels' worth.
async function inkOf(page, text, font, top) {
  const box = await page.evaluate(({text, font, top}) => {
    const probe = document.createElement('div');
    probe.className = 'InkProbe';
    probe.textContent = text;
    probe.style.cssText = `position:fixed;left:0;top:${top}px;z-index:9;padding:0 4px;` +
        `white-space:pre;background:#fff;color:#000;font:${font};line-height:30px;height:30px`;
    document.body.append(probe);
    return probe.getBoundingClientRect().toJSON();
  }, {text, font, top});
  const pixels = await page.pixels(box);
  let ink = 0;
  for (let y = 0; y < pixels.height; ++y) {
    for (let x = 0; x < pixels.width; ++x) {
      ink += pixels.at(x, y).reduce((sum, value) => sum + 255 - value, 0) / (3 * 255);
    }
  }
  return {ink, pixels};
}

const samePixels = (a, b) => a.width === b.width && a.height === b.height &&
    Array.from({length: a.height}).every((_, y) => Array.from({length: a.width})
        .every((_, x) => a.at(x, y).every((value, i) => value === b.at(x, y)[i])));

inEngines('the bold faces are drawn as the system draws its bold faces, and bolder than regular',
    {}, async (t, engine) => {
      const page = await shared.open(engine, '?locale=en_GB', {viewport: {width: 700,
        height: 700}});
      await page.evaluate(() => document.fonts.ready);
      const text = 'You have evidently discovered the secret of eternal life!';
      const faces = [
        {face: '"Tallimere Mono"', system: '"Liberation Mono"', px: 16},
        {face: '"Tallimere Mono"', system: '"Liberation Mono"', px: 12.8},
        {face: '"Tallimere Sans"', system: '"Liberation Sans"', px: 16},
      ];
      for (const f of faces) {
        const top = 460;  // below the form
        const mine = await inkOf(page, text, `bold ${f.px}px ${f.face}`, top);
        const system = await inkOf(page, text, `bold ${f.px}px ${f.system}`, top + 40);
        const regular = await inkOf(page, text, `${f.px}px ${f.system}`, top + 80);
        await page.evaluate(() => document.querySelectorAll('.InkProbe').forEach((probe) =>
          probe.remove()));
        // As much ink as the system's bold face in the same engine (the same pixels in Chromium,
        // which draws both alike; Firefox and WebKit hint a web font and a system font apart).
        const name = `${f.face} ${f.px}px`;
        if (engine === 'chromium') {
          assert.ok(samePixels(mine.pixels, system.pixels), `${name} as the system's`);
        }
        assert.ok(Math.abs(mine.ink - system.ink) <= 0.03 * system.ink,
            `${name}: ink ${mine.ink.toFixed(0)}, the system's ${system.ink.toFixed(0)}`);
        // Liberation's bold stems are about half as thick again as its regular ones.
        assert.ok(mine.ink > 1.25 * regular.ink,
            `${f.face} ${f.px}px: ink ${mine.ink.toFixed(0)}, regular ${regular.ink.toFixed(0)}`);
      }
      await page.close();
    });
