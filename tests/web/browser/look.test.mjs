// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page drawn as the window is drawn: the output box's scroll bar and margins, the focus marks
// of the text boxes and the buttons, the clock's forms that fit their boxes, the prompt's period
// look, and the same grey 3D look on a dark desktop. The pictures below are the window's own
// pixels (src/window, on Qt's offscreen platform), written out as characters.
import assert from 'node:assert/strict';
import {chromiumOnly, launchBrowser, pixelsOf, press, shareSiteAndBrowser} from './support.mjs';

// Chromium's alone (support.mjs's CANNOT says why).
const test = chromiumOnly('fixed clock');

// The 3D look's colours, one character each in the pictures; '?' is any other colour.
const COLOURS = {
  '#': [0, 0, 0], 'w': [255, 255, 255], 'd': [128, 128, 128], '.': [192, 192, 192],
  'm': [223, 223, 223], 'b': [0, 0, 255], 'r': [255, 0, 0],
};
const charOf = (rgb) => Object.entries(COLOURS)
    .find(([, colour]) => colour.every((value, i) => value === rgb[i]))?.[0] ?? '?';

// A rectangle of the page as characters, one string a row.
async function pictureOf(page, x, y, width, height) {
  const pixels = await pixelsOf(page, {x, y, width, height});
  return Array.from({length: height}, (_, row) =>
    Array.from({length: width}, (_, column) => charOf(pixels.at(column, row))).join(''));
}

// Text1 at its design place, (240, 3000) twips, 8775 by 2655 ((16, 200) pixels, 585 by 177);
// inside its two-pixel sunken edge the view of the text, and the scroll bar, 16 pixels wide, at
// its right.
const VIEW = {x: 18, y: 202, width: 565, height: 173};
const BAR = {x: 583, y: 202, width: 16, height: 173};
const ROW = 19;  // the height of a row at 12 points, in pixels

// The scroll bar's raised boxes: an arrow button, and the thumb of the given length.
const UP_ARROW = [
  '################',
  '#wwwwwwwwwwwwwd#',
  '#wwwwwwwwwwwwdd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#ww....#.....dd#',
  '#ww...###....dd#',
  '#ww..#####...dd#',
  '#ww.#######..dd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#wddddddddddddd#',
  '#dddddddddddddd#',
  '################',
];
const DOWN_ARROW = [
  '################',
  '#wwwwwwwwwwwwwd#',
  '#wwwwwwwwwwwwdd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#ww.#######..dd#',
  '#ww..#####...dd#',
  '#ww...###....dd#',
  '#ww....#.....dd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#ww..........dd#',
  '#wddddddddddddd#',
  '#dddddddddddddd#',
  '################',
];
const thumb = (length) => [...UP_ARROW.slice(0, 3),
  ...Array(length - 6).fill('#ww..........dd#'), ...UP_ARROW.slice(13)];
const TRACK = '................';
// A held arrow: a one-pixel sunken bevel (its corners light), the arrow a pixel down and to the
// right.
const DOWN_ARROW_HELD = [
  '################',
  '#dddddddddddddw#',
  '#d............w#',
  '#d............w#',
  '#d............w#',
  '#d............w#',
  '#d............w#',
  '#d...#######..w#',
  '#d....#####...w#',
  '#d.....###....w#',
  '#d......#.....w#',
  '#d............w#',
  '#d............w#',
  '#d............w#',
  '#wwwwwwwwwwwwww#',
  '################',
];

// The scroll bar from top to bottom with the thumb at `top` pixels, `length` long.
const barWithThumb = (top, length) => [...UP_ARROW, ...Array(top - 16).fill(TRACK),
  ...thumb(length), ...Array(BAR.height - 16 - top - length).fill(TRACK), ...DOWN_ARROW];

const shared = shareSiteAndBrowser();

// A page at a fixed moment: its clock shows that time while its timer ticks as ever.
async function openAt(query, moment = '2026-12-28T08:10:35', options = {}, from = shared.browser) {
  const context = await from.newContext({viewport: {width: 1000, height: 700}, ...options});
  const page = await context.newPage();
  await page.clock.setFixedTime(new Date(moment));
  await page.goto(shared.site.url + query);
  await page.waitForSelector('#Form1[data-ready="true"]');
  await page.evaluate(() => document.fonts.ready);
  return {page, context};
}

// The text of the row at the top of the view.
function topRow(page) {
  return page.evaluate(({x, y}) => {
    const caret = document.caretRangeFromPoint(x, y);
    const text = caret.startContainer.textContent;
    const start = text.lastIndexOf('\n', caret.startOffset - 1) + 1;
    return text.slice(start, text.indexOf('\r', start));
  }, {x: VIEW.x + 5, y: VIEW.y + 4 + ROW / 2});
}

// The Friday list of 1990 to 2005 has 33 rows in the box (its last line in three, and the empty
// row after its last line break), 8 in sight: the window's thumb is 34 pixels long and moves
// through 107 pixels for 25 rows.
test('the scroll bar is the window\'s at the top, part way and at the end of a text', async () => {
  const {page, context} = await openAt('?locale=en_GB');
  const textBox = '#Text1Rows';  // the output box's, for the keyboard
  const cases = [
    {name: 'at the top', scroll: async () => {}, row: 'Unlucky Fridays - 1990 to 2005', top: 16},
    {name: 'three arrow presses down', scroll: async () => {
      for (let i = 0; i < 3; ++i) {
        await page.mouse.click(BAR.x + 8, BAR.y + BAR.height - 8);
      }
    }, row: 'July      13, 1990', top: 29},
    {name: 'End', scroll: async () => {
      await page.focus(textBox);
      await page.keyboard.press('End');
    }, row: 'February  13, 2004', top: 123},
    {name: 'a page up on the track', scroll: () => page.mouse.click(BAR.x + 8, BAR.y + 40),
      row: 'November  13, 1998', top: 89},
    {name: 'Home', scroll: async () => {
      await page.focus(textBox);
      await page.keyboard.press('Home');
    }, row: 'Unlucky Fridays - 1990 to 2005', top: 16},
  ];
  await press(page, 'friday-13th', ['1990', '2005']);
  for (const c of cases) {
    await c.scroll();
    await page.evaluate(() => document.getElementById('Command3D1').focus());
    assert.equal(await topRow(page), c.row, c.name);
    assert.deepEqual(await pictureOf(page, BAR.x, BAR.y, BAR.width, BAR.height),
        barWithThumb(c.top, 34), c.name);
  }
  await context.close();
});

test('the scroll bar shows no thumb while there is nothing to scroll, and moves nothing',
    async () => {
      const {page, context} = await openAt('?locale=en_GB');
      const noThumb = [...UP_ARROW, ...Array(BAR.height - 32).fill(TRACK), ...DOWN_ARROW];
      for (const [command, answers] of [[null, []], ['days-apart', ['1/1/1998', '25/12/1998']]]) {
        if (command !== null) {
          await press(page, command, answers);
        }
        assert.deepEqual(await pictureOf(page, BAR.x, BAR.y, BAR.width, BAR.height), noThumb);
        await page.mouse.click(BAR.x + 8, BAR.y + BAR.height - 8);
        await page.mouse.click(BAR.x + 8, BAR.y + 80);
        await page.mouse.wheel(0, 300);
        assert.equal(await page.$eval('#Text1View', (v) => v.scrollTop), 0, command);
      }
      await context.close();
    });

test('the scroll bar steps by rows: an arrow one, the track a page, the wheel three, the ' +
    'thumb as dragged',
    async () => {
      const {page, context} = await openAt('?locale=en_GB');
      await press(page, 'friday-13th', ['1753', '9999']);
      const row = () => page.$eval('#Text1View', (v) => v.scrollTop / 19);
      const thumbTop = () => page.$eval('#Text1Scroll .thumb', (t) => t.offsetTop);
      const down = {x: BAR.x + 8, y: BAR.y + BAR.height - 8};

      // The bar takes no focus: it stays on the button that had it.
      await page.focus('#Command3D5');
      await page.mouse.click(down.x, down.y);
      assert.equal(await row(), 1);
      await page.mouse.click(BAR.x + 8, BAR.y + 100);  // below the thumb: a page of 8 rows
      assert.equal(await row(), 9);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Command3D5');
      await page.mouse.move(VIEW.x + 100, VIEW.y + 50);
      await page.mouse.wheel(0, 100);  // a notch
      await page.waitForFunction(() => document.getElementById('Text1View').scrollTop === 12 * 19);
      // Held, an arrow sinks and goes on stepping; let go, it stops.
      await page.mouse.move(down.x, down.y);
      await page.mouse.down();
      assert.deepEqual(await pictureOf(page, BAR.x, BAR.y + BAR.height - 16, 16, 16),
          DOWN_ARROW_HELD);
      await page.waitForFunction(() => document.getElementById('Text1View').scrollTop >= 20 * 19);
      await page.mouse.up();
      const stopped = await row();
      await page.waitForTimeout(200);
      assert.equal(await row(), stopped);
      assert.deepEqual(await pictureOf(page, BAR.x, BAR.y + BAR.height - 16, 16, 16), DOWN_ARROW);

      // The thumb (the shortest, 9 pixels, for 14,000 rows) dragged to the middle of its way.
      const top = await thumbTop();
      await page.mouse.move(BAR.x + 8, BAR.y + top + 4);
      await page.mouse.down();
      const span = BAR.height - 32 - 9;
      await page.mouse.move(BAR.x + 8, BAR.y + 16 + span / 2 + 4, {steps: 5});
      await page.mouse.up();
      const range = await page.$eval('#Text1View', (v) => (v.scrollHeight - v.clientHeight) / 19);
      assert.ok(Math.abs(await row() - range / 2) <= range / span, `${await row()} of ${range}`);
      assert.ok(Number.isInteger(await row()));
      await context.close();
    });

test('the text keeps its margins when scrolled and shows only the rows that fit whole',
    async () => {
      const cases = [
        // Rows of 19 pixels at 12 points: 8 whole rows above the bottom margin, the 8th inked.
        {command: 'friday-13th', answers: ['1990', '2005'], rowHeight: 19, rows: 8,
          lastRowInked: true},
        // Rows of 15 pixels at 9.6 points: 11.
        {command: 'year', answers: ['2000'], rowHeight: 15, rows: 11, lastRowInked: false},
      ];
      for (const c of cases) {
        const {page, context} = await openAt('?locale=en_GB');
        await press(page, c.command, c.answers);
        await page.focus('#Text1Rows');
        for (let i = 0; i < 3; ++i) {
          await page.keyboard.press('ArrowDown');
        }
        await page.evaluate(() => document.getElementById('Command3D1').focus());
        assert.equal(await page.$eval('#Text1View', (v) => v.scrollTop), 3 * c.rowHeight);
        const view = await pictureOf(page, VIEW.x, VIEW.y, VIEW.width, VIEW.height);
        const inkRows = view.flatMap((line, y) => (/[^w]/.test(line.slice(4, -4)) ? [y] : []));
        // Four blank rows at the top; after the last whole row, nothing down to the bottom.
        assert.ok(inkRows[0] >= 4, `${c.command}: ink from row ${inkRows[0]}`);
        assert.ok(inkRows.at(-1) < 4 + c.rows * c.rowHeight,
            `${c.command}: ink down to row ${inkRows.at(-1)}`);
        if (c.lastRowInked) {
          assert.ok(inkRows.at(-1) >= 4 + (c.rows - 1) * c.rowHeight, c.command);
        }
        await context.close();
      }
    });

// The focus marks, as the window draws them: every other pixel of the edge of a rectangle just
// inside the sunken edge, those whose column and row from its top-left corner add up to an odd
// number. The pixels of the edge that are not as they should be, with the mark there or not.
function markErrors(picture, ink, marked = true) {
  const errors = [];
  const [width, height] = [picture[0].length, picture.length];
  picture.forEach((line, y) => [...line].forEach((c, x) => {
    const onEdge = x === 0 || y === 0 || x === width - 1 || y === height - 1;
    if (onEdge && (c === ink) !== (marked && (x + y) % 2 === 1)) {
      errors.push(`${x},${y}:${c}`);
    }
  }));
  return errors.slice(0, 10);
}

test('Tab shows the dotted focus mark in the clock boxes and the output box, and selects nothing',
    async () => {
      const {page, context} = await openAt('?locale=en_GB');
      await page.waitForFunction(() => document.getElementById('Text3').value !== '');
      await press(page, 'day-of-week', ['no date']);  // a red message: a red mark
      await page.focus('#Command3D8');
      const cases = [
        {id: 'Text3', ring: {x: 18, y: 26, width: 85, height: 24}, ink: 'b'},
        {id: 'Text1Rows', ring: {x: VIEW.x + 1, y: VIEW.y + 1, width: VIEW.width - 2,
          height: VIEW.height - 2}, ink: 'r'},
        {id: 'Text2', ring: {x: 514, y: 26, width: 85, height: 24}, ink: 'b'},
      ];
      for (const c of cases) {
        const {x, y, width, height} = c.ring;
        // Without the focus the place of the mark is blank.
        assert.deepEqual(markErrors(await pictureOf(page, x, y, width, height), c.ink, false), [],
            `${c.id} without the focus`);
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), c.id);
        assert.deepEqual(markErrors(await pictureOf(page, x, y, width, height), c.ink), [], c.id);
        // Nothing is selected: reached by Tab, when a key tries to select, after a tick.
        const selected = () => page.evaluate(() => {
          const element = document.activeElement;
          return element.tagName === 'INPUT' ? element.selectionEnd - element.selectionStart :
            document.getSelection().toString().length;
        });
        assert.equal(await selected(), 0, `${c.id} reached by Tab`);
        await page.keyboard.press('Shift+End');
        assert.equal(await selected(), 0, `${c.id} after Shift+End`);
        if (c.id !== 'Text1Rows') {
          await page.waitForTimeout(1100);
          assert.equal(await selected(), 0, `${c.id} after a tick`);
        }
      }
      await context.close();
    });

test('the focused button shows the mark around its caption, as the window\'s does', async () => {
  const {page, context} = await openAt('?locale=en_GB');
  // Command3D4, "Religious Festivals", at (7080, 840) twips, (472, 56) pixels: the window's mark
  // runs from (8, 20) to (120, 36) of the button.
  const ring = {x: 472 + 8, y: 56 + 20, width: 113, height: 17};
  const picture = () => pictureOf(page, ring.x, ring.y, ring.width, ring.height);
  await page.focus('#Command3D4');
  assert.deepEqual(markErrors(await picture(), '#'), []);
  await page.focus('#Command3D1');
  assert.deepEqual(markErrors(await picture(), '#', false), []);
  await context.close();
});

// The clock in the locales of the window's cut-off clocks and of the page's compared patterns,
// at 8:10:35 and 20:58:58 on 28 December 2026: the texts the window shows for the same locale
// (its own forms where they fit, the shorter ones of the same chain where not).
const CLOCKS = [
  {locale: 'en_GB', date: '28/12/2026', morning: '    08:10:35', evening: '    20:58:58'},
  {locale: 'en_US', date: '12/28/2026', morning: '    08:10:35', evening: '    20:58:58'},
  {locale: 'en_AU', date: '28/12/2026', morning: '    08:10:35', evening: '    20:58:58'},
  {locale: 'ko_KR', date: '2026.12.28', morning: '    08:10:35', evening: '    20:58:58'},
  {locale: 'hu_HU', date: '2026.12.28', morning: '    8:10:35', evening: '    20:58:58'},
  {locale: 'bg_BG', date: '28.12.2026', morning: '    8:10:35', evening: '    20:58:58'},
  {locale: 'hi_IN', date: '28/12/2026', morning: '    08:10:35', evening: '    20:58:58'},
  {locale: 'de_DE', date: '28.12.2026', morning: '    08:10:35', evening: '    20:58:58'},
  {locale: 'fr_FR', date: '28/12/2026', morning: '    08:10:35', evening: '    20:58:58'},
  {locale: 'ja_JP', date: '2026/12/28', morning: '    8:10:35', evening: '    20:58:58'},
  {locale: 'sv_SE', date: '2026-12-28', morning: '    08:10:35', evening: '    20:58:58'},
];

// How wide the ink of a clock box's text is as the box paints it, and as the same text paints
// on its own in the same font with room to spare: equal when nothing of it is cut off.
async function inkWidths(page, id) {
  const box = await page.$eval(`#${id}`, (element) => element.getBoundingClientRect().toJSON());
  await page.evaluate((boxId) => {
    const source = document.getElementById(boxId);
    const free = document.createElement('div');
    free.id = 'FreeText';
    free.textContent = source.value;
    free.style.cssText = 'position:fixed;left:0;top:500px;padding:0 20px;white-space:pre;' +
        `background:#c0c0c0;color:#0000ff;font:${getComputedStyle(source).font}`;
    document.body.append(free);
  }, id);
  const free = await page.$eval('#FreeText', (element) => element.getBoundingClientRect().toJSON());
  const columns = async (rect, inset) => {
    const picture = await pictureOf(page, rect.x + inset, rect.y + inset,
        Math.floor(rect.width) - 2 * inset, Math.floor(rect.height) - 2 * inset);
    const inked = [...picture[0]].map((_, x) => picture.some((line) => line[x] !== '.'));
    return inked.lastIndexOf(true) - inked.indexOf(true) + 1;
  };
  const widths = {painted: await columns(box, 3), free: await columns(free, 0)};
  await page.$eval('#FreeText', (element) => element.remove());
  return widths;
}

for (const c of CLOCKS) {
  test(`${c.locale}: the clock boxes show the window's forms, whole`, async () => {
    // The page's clock on a fake one, moved on by hand: each tick half a second after the time.
    const context = await shared.browser.newContext({viewport: {width: 1000, height: 700}});
    const page = await context.newPage();
    await page.clock.install({time: new Date('2026-12-28T08:10:34.500')});
    await page.goto(`${shared.site.url}?locale=${c.locale}`);
    await page.waitForSelector('#Form1[data-ready="true"]');
    await page.evaluate(() => document.fonts.ready);
    for (const [moment, time] of [['2026-12-28T08:10:34.500', c.morning],
      ['2026-12-28T20:58:57.500', c.evening]]) {
      await page.clock.setSystemTime(new Date(moment));
      await page.clock.runFor(1000);
      // The tick's texts come from the core asynchronously; the comparison below says what
      // shows if they never come.
      await page.waitForFunction((shown) => document.getElementById('Text2').value === shown,
          time, {polling: 50, timeout: 5000}).catch(() => {});
      assert.deepEqual([await page.inputValue('#Text3'), await page.inputValue('#Text2')],
          [c.date, time], moment);
      for (const id of ['Text3', 'Text2']) {
        const {painted, free} = await inkWidths(page, id);
        assert.ok(painted > 0 && painted === free, `${id} ${moment}: ${painted} of ${free}`);
      }
    }
    await context.close();
  });
}

// The prompt as the window lays it out in twips, inside the page's frame: 150 twips (10 pixels)
// to the edges, 105 (7) between the controls; the prompt 4200 (280) wide, OK and Cancel 1125 by
// 375 (75 by 25), the field 5700 by 375 (380 by 25); the window's client area 400 by 109.
test('the prompt\'s inside is the window\'s: places, fonts, 3D buttons and a sunken field',
    async () => {
      const {page, context} = await openAt('?locale=en_GB');
      await page.click('#Command3D1');
      await page.waitForSelector('#Prompt[open]');
      const layout = await page.evaluate(() => {
        const body = document.querySelector('#Prompt .body').getBoundingClientRect();
        const place = (id) => {
          const rect = document.getElementById(id).getBoundingClientRect();
          return [rect.left - body.left, rect.top - body.top, rect.width, rect.height];
        };
        const style = (id) => {
          const computed = getComputedStyle(document.getElementById(id));
          return [computed.fontFamily.split(',')[0].replaceAll('"', ''), computed.fontSize,
            computed.fontWeight, computed.backgroundImage];
        };
        return {
          body: [body.width, body.height],
          face: getComputedStyle(document.querySelector('#Prompt .body')).backgroundColor,
          prompt: place('PromptText'), ok: place('OK'), cancel: place('Cancel'),
          field: place('Answer'),
          fonts: ['PromptText', 'OK', 'Cancel', 'Answer'].map(style),
          images: document.querySelectorAll('#Prompt img, #Prompt svg').length,
        };
      });
      assert.deepEqual(layout.body, [400, 109]);
      assert.equal(layout.face, 'rgba(0, 0, 0, 0)');  // the dialog's grey shows through
      assert.deepEqual(layout.prompt.slice(0, 3), [10, 10, 280]);
      assert.deepEqual(layout.ok, [309, 10, 75, 25]);
      assert.deepEqual(layout.cancel, [309, 42, 75, 25]);
      assert.deepEqual(layout.field, [10, 74, 380, 25]);
      for (const font of layout.fonts) {
        assert.deepEqual(font, ['Tallimere Sans', '12px', '700', 'none']);
      }
      assert.equal(layout.images, 0);  // no icons
      const body = await page.$eval('#Prompt .body', (b) => b.getBoundingClientRect().toJSON());
      // OK raised (the window's button, its caption left out) and the field sunken.
      const ok = await pictureOf(page, body.x + 309, body.y + 10, 75, 25);
      assert.deepEqual([ok[0], ok[1], ok[2], ok[12].slice(0, 3) + ok[12].slice(-3), ok[22],
        ok[23], ok[24]], ['#'.repeat(75), `#${'w'.repeat(72)}d#`, `#${'w'.repeat(71)}dd#`,
        '#wwdd#', `#w${'d'.repeat(72)}#`, `#${'d'.repeat(73)}#`, '#'.repeat(75)]);
      const field = await pictureOf(page, body.x + 10, body.y + 74, 380, 25);
      assert.deepEqual([field[0], field[1], field[12].slice(0, 3) + field[12].slice(-3), field[23],
        field[24]], [`${'d'.repeat(379)}w`, `d${'#'.repeat(377)}mw`, 'd#wwmw',
        `d${'m'.repeat(378)}w`, 'w'.repeat(380)]);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Answer');
      await page.keyboard.press('Escape');
      await context.close();
    });

// A dark desktop changes nothing: the same pixels, the window's and its prompt's, as on a light
// one, also where the browser darkens pages of its own accord (Chromium's automatic dark mode).
test('under a dark colour scheme the page and its prompt look exactly as under a light one',
    async () => {
      const darkening = await launchBrowser({args: ['--disable-gpu',
        '--blink-settings=forceDarkModeEnabled=true']});
      const cases = [
        {name: 'light', colorScheme: 'light', from: shared.browser},
        {name: 'dark', colorScheme: 'dark', from: shared.browser},
        {name: 'dark, darkened by the browser', colorScheme: 'dark', from: darkening},
      ];
      const shots = {};
      try {
        for (const c of cases) {
          const {page, context} = await openAt('?locale=en_GB', '2026-12-28T08:10:35',
              {colorScheme: c.colorScheme, viewport: {width: 820, height: 450}}, c.from);
          assert.equal(await page.evaluate(() =>
            matchMedia('(prefers-color-scheme: dark)').matches), c.colorScheme === 'dark');
          await page.waitForFunction(() => document.getElementById('Text2').value !== '');
          await press(page, 'friday-13th', ['1990', '2005']);
          const window = await page.screenshot();
          await page.click('#Command3D1');
          await page.waitForSelector('#Prompt[open]');
          await page.keyboard.type('25/12/1998');
          await page.evaluate(() => document.getElementById('OK').focus());
          shots[c.name] = {window, prompt: await page.screenshot()};
          await context.close();
        }
      } finally {
        await darkening.close();
      }
      for (const c of cases.slice(1)) {
        assert.ok(shots[c.name].window.equals(shots.light.window), `${c.name}: the window`);
        assert.ok(shots[c.name].prompt.equals(shots.light.prompt), `${c.name}: the prompt`);
      }
    });
