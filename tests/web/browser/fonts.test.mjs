// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own faces: every character they keep, and every character of the page's texts and
// clocks, is drawn as the window's faces (the system's, through fontconfig) draw it; the faces
// come from the site and nothing else; a character beyond them, typed in an answer, is drawn in
// the system's faces, not as a missing-glyph box.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {SITE, buttonOf, chromiumOnly, cli, openPage, pixelsOf, shareSiteAndBrowser} from
  './support.mjs';

// Chromium's alone (support.mjs's CANNOT says why).
const test = chromiumOnly('system faces\' pixels');

const shared = shareSiteAndBrowser();

// The characters of the faces' unicode-range, as the built style sheet gives it.
function facesCharacters() {
  const css = readFileSync(path.join(SITE, 'tallimere.css'), 'utf8');
  const ranges = /unicode-range:\s*([^;]+);/.exec(css)[1];
  return ranges.split(',').flatMap((item) => {
    const [first, last = first] = item.trim().replace(/^U\+/, '').split('-');
    return Array.from({length: parseInt(last, 16) - parseInt(first, 16) + 1},
        (_, i) => String.fromCodePoint(parseInt(first, 16) + i));
  });
}

// Languages whose short dates and times the clock may show (with the text around the fields
// and between them), the browser's own locale data deciding.
const LANGUAGES = ('af am ar as az be bg bn bs ca cs cy da de el en en-AU en-CA en-GB en-IN es ' +
    'es-MX et eu fa fi fil fr fr-CA fr-CH ga gl gu he hi hr hu hy id is it ja ka kk km kn ko ky ' +
    'lo lt lv mk ml mn mr ms my nb ne nl or pa pl ps pt pt-PT ro ru si sk sl sq sr sr-Latn sv sw ' +
    'ta te th tk tr uk ur uz vi zh zh-TW zu yue kkj ha yo ig so ti om ks sd ug dz bo mt lb fo ' +
    'br gd eo de-CH de-AT nl-BE it-CH').split(' ');

// The text around the fields of every language's short date and time: what the core puts into
// the clock's texts besides digits and AM or PM.
function clockTexts(page) {
  return page.evaluate((languages) => {
    const texts = new Set();
    for (const language of languages) {
      for (const style of [{dateStyle: 'short'}, {timeStyle: 'short'}]) {
        const format = new Intl.DateTimeFormat(language,
            {calendar: 'gregory', numberingSystem: 'latn', ...style});
        for (const part of format.formatToParts(new Date(2026, 11, 28, 20, 58, 58))) {
          if (part.type === 'literal') {
            texts.add(part.value);
          }
        }
      }
    }
    return [...texts].join('');
  }, LANGUAGES);
}

// Shows `lines` twice, one under the other: in `face` and in `windowFace`, at `font` (its style,
// weight and size); returns the two pictures and the height of a row.
async function drawTwice(page, lines, font, face, windowFace) {
  const rowHeight = 40;
  // Both pictures must lie inside the viewport to be taken.
  const viewport = page.viewportSize();
  await page.setViewportSize({width: viewport.width,
    height: Math.max(viewport.height, 2 * lines.length * rowHeight + 10)});
  const boxes = await page.evaluate(({lines, font, faces, rowHeight}) => faces.map((face, i) => {
    const block = document.createElement('div');
    block.className = 'FontProbe';
    block.textContent = lines.join('\n');
    block.style.cssText = 'position:absolute;left:0;z-index:9;white-space:pre;' +
        `background:#fff;color:#000;font:${font} ${face};line-height:${rowHeight}px;` +
        `top:${i * (lines.length * rowHeight + 10)}px;width:1400px;` +
        `height:${lines.length * rowHeight}px`;
    document.body.append(block);
    return block.getBoundingClientRect().toJSON();
  }), {lines, font, faces: [face, windowFace], rowHeight});
  const pictures = [];
  for (const box of boxes) {
    pictures.push(await pixelsOf(page, box));
  }
  await page.evaluate(() => document.querySelectorAll('.FontProbe').forEach((p) => p.remove()));
  return {pictures, rowHeight};
}

// The rows of `lines` whose pixels differ between the two pictures.
function differingLines(lines, [mine, theirs], rowHeight) {
  const differing = [];
  lines.forEach((line, row) => {
    for (let y = row * rowHeight; y < (row + 1) * rowHeight; ++y) {
      for (let x = 0; x < mine.width; ++x) {
        if (mine.at(x, y).some((value, i) => value !== theirs.at(x, y)[i])) {
          differing.push(`${JSON.stringify(line)} at (${x}, ${y % rowHeight})`);
          return;
        }
      }
    }
  });
  return differing;
}

// The faces at the sizes the page shows them in: the controls, the contact lines, the caption,
// the output box and the Year Calendar.
const FACES = [
  {face: '"Tallimere Sans"', windowFace: '"Liberation Sans"', font: 'bold 9pt'},
  {face: '"Tallimere Sans"', windowFace: '"Liberation Sans"', font: 'italic bold 12pt'},
  {face: '"Tallimere Sans"', windowFace: '"Liberation Sans"', font: 'italic bold 24pt'},
  {face: '"Tallimere Mono"', windowFace: '"Liberation Mono"', font: 'bold 12pt'},
  {face: '"Tallimere Mono"', windowFace: '"Liberation Mono"', font: 'bold 9.6pt'},
];

test('the faces draw every character they keep, the page\'s texts and the clocks\' as the ' +
    'window\'s do',
    async () => {
      const {page, context} = await openPage(shared.browser, shared.site.url, '?locale=en_GB',
          {viewport: {width: 1400, height: 1400}});
      await page.evaluate(() => document.fonts.ready);
      const characters = new Set([...facesCharacters(),
        ...await page.evaluate(() => document.body.innerText), ...await clockTexts(page)]);
      const drawn = [...characters].filter((c) => !/[\p{Cc}\p{Zl}\p{Zp}]/u.test(c));
      assert.ok(drawn.includes('г') && drawn.includes('Ÿ') && drawn.includes('\u202f'));
      const perLine = {'9pt': 40, '12pt': 30, '24pt': 16, '9.6pt': 40};
      for (const c of FACES) {
        const size = c.font.split(' ').at(-1);
        const lines = [];
        for (let i = 0; i < drawn.length; i += perLine[size]) {
          lines.push(drawn.slice(i, i + perLine[size]).join(''));
        }
        const {pictures, rowHeight} = await drawTwice(page, lines, c.font, c.face, c.windowFace);
        assert.deepEqual(differingLines(lines, pictures, rowHeight), [], `${c.font} ${c.face}`);
      }
      await context.close();
    });

test('the page loads its three faces from its own fonts folder, as WOFF2, and no other font',
    async () => {
      const context = await shared.browser.newContext();
      const page = await context.newPage();
      const fonts = [];
      page.on('request', (request) => {
        if (request.resourceType() === 'font') {
          fonts.push(new URL(request.url()).pathname);
        }
      });
      await page.goto(`${shared.site.url}?locale=en_GB`);
      await page.waitForSelector('#Form1[data-ready="true"]');
      const faces = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].map((face) => `${face.family} ${face.style} ${face.status}`);
      });
      assert.deepEqual(faces.sort(), ['Tallimere Mono normal loaded',
        'Tallimere Sans italic loaded', 'Tallimere Sans normal loaded']);
      assert.deepEqual(fonts.sort(), ['/fonts/TallimereMono-Bold.woff2',
        '/fonts/TallimereSans-Bold.woff2', '/fonts/TallimereSans-BoldItalic.woff2']);
      await context.close();
    });

// How many columns of a picture hold anything but the background (white).
function inkedColumns(picture) {
  let columns = 0;
  for (let x = 0; x < picture.width; ++x) {
    for (let y = 0; y < picture.height; ++y) {
      if (picture.at(x, y).some((value) => value !== 255)) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}
const samePixels = (a, b) => a.width === b.width && a.height === b.height &&
    Array.from({length: a.height}).every((_, y) => Array.from({length: a.width})
        .every((_, x) => a.at(x, y).every((value, i) => value === b.at(x, y)[i])));

// Each text drawn on its own in a font, each picture the same size.
async function picturesOf(page, texts, font) {
  const pictures = [];
  for (const text of texts) {
    const box = await page.evaluate(({text, font}) => {
      const probe = document.createElement('div');
      probe.id = 'GlyphProbe';
      probe.textContent = text;
      probe.style.cssText = 'position:fixed;left:0;top:400px;width:200px;height:40px;z-index:9;' +
          `padding:8px;white-space:pre;background:#fff;color:#000;font:${font}`;
      document.body.append(probe);
      return probe.getBoundingClientRect().toJSON();
    }, {text, font});
    pictures.push(await pixelsOf(page, box));
    await page.$eval('#GlyphProbe', (probe) => probe.remove());
  }
  return pictures;
}

// Typed answers with characters the faces do not keep: a date in Arabic-Indic digits and an
// emoji after a year. The system's faces that have them (Debian's DejaVu Sans) draw them.
const FOREIGN = [
  {name: 'a date in Arabic-Indic digits', command: 'day-of-week', typed: '٢٥/١٢/١٩٩٨',
    foreign: [...'٠١٢٣٤٥٦٧٨٩']},
  {name: 'an emoji after a year', command: 'festivals', typed: '1996 😀', foreign: ['😀']},
];
// A character no installed face has: what shows in its place is the missing-glyph box.
const NO_FACE_HAS = '\u{10FFFD}';

for (const c of FOREIGN) {
  test(`characters beyond the faces show in the system's faces: ${c.name}`, async () => {
    const {page, context} =
        await openPage(shared.browser, shared.site.url, '?locale=en_GB&today=1996-06-15');
    await page.evaluate(() => document.fonts.ready);
    await page.click(buttonOf(c.command));
    await page.waitForSelector('#Prompt[open]');
    await page.fill('#Answer', c.typed);
    const font = await page.$eval('#Answer', (field) => getComputedStyle(field).font);
    assert.match(font, /^(bold|700) 12px "Tallimere Sans", Arial, sans-serif$/);

    // Each character in the field's own font is drawn as the system's faces draw it (the
    // field's font without the page's face), inked and unlike the missing-glyph box; the
    // digits each unlike the others.
    const mine = await picturesOf(page, c.foreign, font);
    const system = await picturesOf(page, c.foreign, 'bold 12px Arial, sans-serif');
    const [missing] = await picturesOf(page, [NO_FACE_HAS], font);
    c.foreign.forEach((character, i) => {
      assert.ok(samePixels(mine[i], system[i]), `${character} as the system draws it`);
      assert.ok(inkedColumns(mine[i]) > 0, `${character} inked`);
      assert.ok(!samePixels(mine[i], missing), `${character} is no missing-glyph box`);
      mine.slice(0, i).forEach((other, j) => {
        assert.ok(!samePixels(mine[i], other), `${character} unlike ${c.foreign[j]}`);
      });
    });

    // The field shows the whole answer: as much ink as the same text drawn in its font.
    const field = await page.$eval('#Answer', (answer) => {
      const box = answer.getBoundingClientRect();
      return {x: box.x + 3, y: box.y + 3, width: box.width - 6, height: box.height - 6};
    });
    const [typed] = await picturesOf(page, [c.typed], font);
    assert.equal(inkedColumns(await pixelsOf(page, field)), inkedColumns(typed));

    // And the core answers as the command line does for the same text.
    await page.click('#OK');
    await page.waitForFunction(() => !document.getElementById('Prompt').open &&
        document.getElementById('Text1').dataset.outcome !== 'prompt');
    assert.equal(await page.$eval('#Text1View', (view) => view.textContent),
        cli(c.command, [c.typed]).text);
    await context.close();
  });
}
