// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page under forced colours (a Windows Contrast theme: `forced-colors: active`), whether on
// when it loads or switched on later: every feature works, the clock ticks, nothing fails, and
// what the 3D look drew with shadows and gradients is drawn in the theme's colours; a message
// is told from a result by more than its colour. And the design's red, where more contrast is
// asked for.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {SITE, cli, inEngines, pixelsOf, press, serveSite, shareSite} from './support.mjs';

const TODAY = '1996-06-15';
const QUERY = `?locale=en_GB&today=${TODAY}`;
// One run of each feature, and two messages.
const RUNS = [
  ['day-of-week', ['25/12/1998']], ['days-apart', ['1/1/1998', '25/12/1998']],
  ['friday-13th', ['1990', '2005']], ['festivals', ['2000']], ['facts', ['2000']],
  ['life', ['12/5/1960']], ['month', ['2/2000']], ['year', ['2000']],
  ['day-of-week', ['25/13/1998']], ['festivals', ['MMXX']],
];

const shared = shareSite();

// Text1's scroll bar at its design place: its up arrow's 16 by 16 pixels at (583, 202).
const UP_ARROW = {x: 583, y: 202, width: 16, height: 16};

// What a forced-colours page shows of the parts the 3D look drew: whether the arrow's tip
// (column 7, row 5 of its box) stands out from the arrow's face, the text decoration and the
// background of the output box's text, and the colour of the focus mark of a focused button.
async function drawnParts(page) {
  const arrow = await pixelsOf(page, UP_ARROW);
  return {
    arrowSeen: arrow.at(7, 5).join() !== arrow.at(3, 10).join(),
    ...await page.evaluate(() => {
      const view = getComputedStyle(document.getElementById('Text1View'));
      return {decoration: view.textDecorationLine, background: view.backgroundColor,
        colour: view.color};
    }),
  };
}

for (const when of ['at load', 'switched on later']) {
  inEngines(`forced colours ${when}: every feature works and the parts stay drawn`,
      {needs: when === 'at load' ? ['forced colours'] : ['forced colours later']},
      async (t, engine) => {
    const page = await shared.open(engine, QUERY, when === 'at load' ? {forcedColors: true} : {});
    if (when !== 'at load') {
      await page.native.emulateMedia({forcedColors: 'active'});
    }
    assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
    await page.waitFor(() => document.getElementById('Text2').value !== '');
    assert.equal(await page.evaluate(() => document.getElementById('Text3').value), '15/06/1996');

    const seen = {};
    for (const [command, answers] of RUNS) {
      const shown = await press(page, command, answers);
      const expected = cli(command, answers, {today: TODAY});
      assert.equal(shown.text, expected.text, `${command} ${answers}`);
      assert.equal(shown.outcome, expected.message ? 'message' : 'result', command);
      seen[shown.outcome] = await drawnParts(page);
    }
    // The arrows are drawn; a message is marked and underlined, a result neither.
    assert.equal(seen.result.arrowSeen, true);
    assert.equal(seen.result.decoration, 'none');
    assert.equal(seen.message.decoration, 'underline');
    assert.notEqual(seen.message.background, seen.result.background);
    assert.notEqual(seen.message.colour, seen.message.background);

    // The focus mark of a button and of a clock box, in the theme's colour of a selection.
    await page.evaluate(() => document.getElementById('Command3D2').focus());
    const marks = await page.evaluate(() => {
      const highlight = document.createElement('div');
      highlight.style.color = 'Highlight';
      document.body.append(highlight);
      const wanted = getComputedStyle(highlight).color;
      highlight.remove();
      const mark = getComputedStyle(document.querySelector('#Command3D2 > span'), '::after');
      const button = {button: mark.borderTopColor, buttonWidth: mark.borderTopWidth};
      const clock = document.getElementById('Text2');
      clock.focus();
      return {wanted, ...button, clock: getComputedStyle(clock).outlineColor};
    });
    assert.deepEqual(marks, {wanted: marks.wanted, button: marks.wanted, buttonWidth: '2px',
      clock: marks.wanted});
    assert.deepEqual(await page.errors(), []);
    await page.close();
  });
}

inEngines('forced colours: a core that does not load is still one red line',
    {needs: ['forced colours']}, async (t, engine) => {
      const copy = mkdtempSync(path.join(tmpdir(), 'tallimere-no-core-'));
      t.after(() => rmSync(copy, {recursive: true, force: true}));
      cpSync(SITE, copy, {recursive: true});
      rmSync(path.join(copy, 'tallimere_core.wasm'));
      const site = await serveSite(copy);
      t.after(() => site.stop());
      const page = await shared.blank(engine, {forcedColors: true});
      t.after(() => page.close());
      await page.goto(`${site.url}?locale=en_GB`);
      await page.waitFor(() => document.getElementById('Text1').dataset.outcome === 'message');
      assert.match(await page.evaluate(() => document.getElementById('Text1View').textContent),
          /^The page's calendar core failed: [^\n]*$/);
      // Nothing fails but the core's download, missing here.
      const missing = /fetch|tallimere_core\.wasm|ERR_FAILED|404|WebAssembly|ArrayBuffer/i;
      assert.deepEqual((await page.errors()).filter((error) => !missing.test(error)), []);
    });

// Contrast ratios as WCAG 2 defines them, from the computed colours.
function luminance(rgb) {
  const [r, g, b] = rgb.match(/[0-9.]+/g).slice(0, 3).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const ratio = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
};

inEngines('with more contrast asked for, the red lines reach 4.5:1; without, they are the ' +
    'design\'s', {needs: ['more contrast']}, async (t, engine) => {
      for (const contrast of ['no-preference', 'more']) {
        const page = await shared.open(engine, QUERY, {contrast});
        await press(page, 'day-of-week', ['no date']);
        const colours = await page.evaluate(() => {
          const of = (id) => getComputedStyle(document.getElementById(id));
          return {
            contact: [of('Label1').color, of('Form1').backgroundColor],
            message: [of('Text1View').color, of('Text1View').backgroundColor],
          };
        });
        if (contrast === 'more') {
          assert.ok(ratio(...colours.contact) >= 4.5, `contact lines ${ratio(...colours.contact)}`);
          assert.ok(ratio(...colours.message) >= 4.5, `message ${ratio(...colours.message)}`);
        } else {
          assert.deepEqual(colours, {contact: ['rgb(255, 0, 0)', 'rgb(192, 192, 192)'],
            message: ['rgb(255, 0, 0)', 'rgb(255, 255, 255)']});
        }
        await page.close();
      }
    });
