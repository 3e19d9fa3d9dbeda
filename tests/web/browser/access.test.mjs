// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a screen reader and axe-core find it: no violation of axe's rules at rest, with
// the prompt open, after a result, with its Keep menu open and after a message (the design's
// red contact lines aside when no more contrast is asked for); each new result and message
// said once through a polite live region while the focus stays on the button; the output box
// read row by row with a caret; the clock boxes named and quiet.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';
import {Answer, buttonOf, cli, openPage, press, shareSiteAndBrowser} from './support.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const TODAY = '1996-06-15';
const QUERY = `?locale=en_GB&today=${TODAY}`;

const shared = shareSiteAndBrowser();

// axe's violations on the page as it stands: {rule: [the elements it names]}.
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) {
    await page.evaluate(AXE);  // as the debugger would: the page's policy allows no other script
  }
  const results = await page.evaluate(() => window.axe.run());
  return Object.fromEntries(results.violations.map((violation) =>
    [violation.id, violation.nodes.map((node) => node.target.join(' '))]));
}

// The design's red contact lines on grey, 2.19:1: the only violation, unless more contrast is
// asked for. (Its red message on white, 4.0:1, is checked in contrast.test.mjs: axe cannot tell
// the colour behind the text there, under the view's blank margins.)
const DESIGN_RED = {'color-contrast': ['#Label1', '#Label2']};
const SETTINGS = [
  {name: 'the design\'s colours', options: {}, atRest: DESIGN_RED},
  {name: 'more contrast', options: {contrast: 'more'}, atRest: {}},
  {name: 'forced colours', options: {forcedColors: 'active'}, atRest: {}},
];

for (const setting of SETTINGS) {
  test(`axe-core with ${setting.name}: at rest, prompt open, after a result, in it, Keep, ` +
      'a message, the longest result, a cancel', {timeout: 120_000}, async () => {
        const {page, context, errors} = await openPage(shared.browser, shared.site.url, QUERY,
            setting.options);
        assert.deepEqual(await violations(page), setting.atRest, 'at rest');
        await page.click(buttonOf('days-apart'));
        await page.waitForSelector('#Prompt[open]');
        // While the prompt is open the page behind it is inert: axe looks at the prompt alone.
        assert.deepEqual(await violations(page), {}, 'the prompt open');
        await page.keyboard.press('Escape');
        await press(page, 'month', ['2/2000']);
        assert.deepEqual(await violations(page), setting.atRest, 'after a result');
        await page.focus('#Text1Rows');
        await page.keyboard.press('PageDown');
        assert.deepEqual(await violations(page), setting.atRest, 'in the result\'s text');
        await page.focus(buttonOf('month'));
        await page.keyboard.press('Alt+KeyK');
        await page.waitForSelector('#KeepMenu:not([hidden])');
        assert.deepEqual(await violations(page), setting.atRest, 'the Keep menu open');
        await page.keyboard.press('Escape');
        await press(page, 'festivals', ['MMXX']);
        assert.deepEqual(await violations(page), setting.atRest, 'after a message');
        await press(page, 'friday-13th', ['1753', '9999']);
        assert.deepEqual(await violations(page), setting.atRest, 'after the longest result');
        await press(page, 'year', ['']);
        assert.deepEqual(await violations(page), setting.atRest, 'after a cancel');
        assert.deepEqual(errors, []);
        await context.close();
      });
}

// The page's accessibility tree as Chromium gives it to a screen reader: its nodes that are
// not ignored, each with its role, name, value and properties.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value,
    name: node.name?.value ?? '',
    value: node.value?.value,
    description: node.description?.value,
    ...Object.fromEntries((node.properties ?? []).map((p) => [p.name, p.value.value])),
  }));
}

test('each result and message is said once, its first line or the whole, the focus staying put',
    async () => {
      const {page, context} = await openPage(shared.browser, shared.site.url, QUERY);
      // Every text the live region holds, in order, from here on.
      await page.evaluate(() => {
        const region = document.getElementById('Announcement');
        window.said = [];
        new MutationObserver(() => {
          if (region.textContent !== '') {
            window.said.push(region.textContent);
          }
        }).observe(region, {childList: true, characterData: true, subtree: true});
      });
      const region = (await accessibilityTree(page)).filter((node) => node.live !== undefined);
      assert.deepEqual(region.map(({role, live, atomic}) => ({role, live, atomic})),
          [{role: 'status', live: 'polite', atomic: true}]);

      const cases = [
        {command: 'day-of-week', answers: ['25/12/1998']},
        {command: 'day-of-week', answers: ['25/12/1998']},  // the same again: said again
        {command: 'friday-13th', answers: ['1990', '2005']},
        {command: 'year', answers: ['2000']},
        {command: 'days-apart', answers: ['1/1/1998', '1/1/1700']},  // a message
        {command: 'festivals', answers: ['MMXX']},
        {command: 'month', answers: ['2/2000'], ways: [Answer.CANCEL]},  // nothing to say
        {command: 'facts', answers: ['1989']},
      ];
      for (const c of cases) {
        const name = `${c.command} ${c.answers}`;
        await page.evaluate(() => {
          window.said = [];
        });
        const shown = await press(page, c.command, c.answers, c.ways);
        await page.waitForTimeout(300);
        const expected = shown.outcome === 'cancelled' ? [] :
          [shown.outcome === 'message' ? cli(c.command, c.answers, {today: TODAY}).text :
            shown.text.split('\r\n')[0]];
        assert.deepEqual(await page.evaluate(() => window.said), expected, name);
        // Nothing left in the region that a screen reader could read again once the page is
        // back from behind the prompt.
        assert.equal(await page.textContent('#Announcement'), expected[0] ?? '', name);
        assert.equal(await page.evaluate(() => document.activeElement.id),
            buttonOf(c.command).slice(1), name);
      }
      // The clock's ticks say nothing.
      await page.evaluate(() => {
        window.said = [];
      });
      await page.waitForTimeout(2200);
      assert.deepEqual(await page.evaluate(() => window.said), []);
      await context.close();
    });

// The output box's text box, which the keyboard and a screen reader use: the line of its text
// that the caret is at the start of, from the caret to the line's end; null without a caret
// there, and what is before the caret where it is not at a line's start.
function caretRow(page) {
  return page.evaluate(() => {
    const selection = document.getSelection();
    const rows = document.getElementById('Text1Rows');
    if (!selection.isCollapsed || !rows.contains(selection.anchorNode)) {
      return null;
    }
    const text = selection.anchorNode.textContent;
    const offset = selection.anchorOffset;
    const start = text.lastIndexOf('\n', offset - 1) + 1;
    if (offset !== start) {
      return `caret after ${JSON.stringify(text.slice(start, offset))}`;
    }
    const end = text.indexOf('\n', start);
    return text.slice(start, end < 0 ? undefined : end);
  });
}

// Tabs from where the focus is to the output box's text box.
async function tabToResult(page) {
  for (let i = 0; i < 12 && await page.evaluate(() => document.activeElement.id) !==
      'Text1Rows'; ++i) {
    await page.keyboard.press('Tab');
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1Rows');
}

// What the view shows in the row the caret is on (the caret's row counted from the view's top
// row), read off the screen's layout: the view's text from that row's first character on, to
// its line's end. And whether the text box's rows stand over the view's: each line of the text
// box that is in sight starts where the view shows that line.
function shownAtCaret(page, caretRowInSight) {
  return page.evaluate((inSight) => {
    const view = document.getElementById('Text1View');
    const rows = document.getElementById('Text1Rows');
    const box = view.getBoundingClientRect();
    // On an empty line the browser gives the place after its carriage return.
    const lineAt = (x, y) => {
      const place = document.caretPositionFromPoint(x, y);
      const text = place?.offsetNode.data ?? '';
      const offset = place?.offset ?? 0;
      const end = text.indexOf('\r', offset);
      return text[offset] === '\n' ? '' : text.slice(offset, end < 0 ? undefined : end);
    };
    const shown = lineAt(box.left + 5, box.top + 4 + (inSight + 0.5) * 19);
    const node = rows.firstChild;
    let over = true;
    let offset = 0;
    for (const line of node.data.split('\n')) {
      const range = document.createRange();
      range.setStart(node, offset);
      range.setEnd(node, offset + Math.min(1, line.length));
      const rect = range.getBoundingClientRect();
      if (line !== '' && rect.top >= box.top + 4 && rect.bottom <= box.bottom - 4) {
        over &&= lineAt(rect.left + 1, rect.top + rect.height / 2).startsWith(line.slice(0, 30));
      }
      offset += line.length + 1;
    }
    return {shown, over};
  }, caretRowInSight);
}

test('the output box is a read-only text box whose caret the keys move row by row', async () => {
  const {page, context} = await openPage(shared.browser, shared.site.url, QUERY);
  const cases = [
    // A short result that does not scroll: the caret walks its four lines all the same, and
    // stays on the last.
    {command: 'day-of-week', answers: ['25/12/1998'], keys: 5, scrolls: 0},
    // A long one: the caret is on the row at the top while the view scrolls (17 rows of its
    // 25), then goes on to the rows below it.
    {command: 'friday-13th', answers: ['1990', '2000'], keys: 21, scrolls: 17},
  ];
  for (const c of cases) {
    const shown = await press(page, c.command, c.answers);
    const lines = shown.text.split('\r\n');
    // Reached by Tab from the button the focus came back to; a screen reader finds the text,
    // line by line, in the text box.
    await tabToResult(page);
    const focused = (await accessibilityTree(page)).find((node) => node.focused &&
      node.role !== 'RootWebArea');
    assert.deepEqual({role: focused.role, name: focused.name, readonly: focused.readonly,
      multiline: focused.multiline, value: focused.value, description: focused.description},
    {role: 'textbox', name: 'Result', readonly: true, multiline: true,
      value: shown.text.replaceAll('\r\n', '\n'),
      description: 'Save or print the result: Alt+K opens the Keep menu'});
    const rows = [await caretRow(page)];
    for (let i = 1; i < c.keys; ++i) {
      await page.keyboard.press('ArrowDown');
      rows.push(await caretRow(page));
    }
    // One row further each time, as far as there are rows.
    const expected = lines.slice(0, c.keys).filter((line, i) => i < lines.length - 1);
    while (expected.length < c.keys) {
      expected.push(expected.at(-1));
    }
    assert.deepEqual(rows, expected, c.command);
    assert.equal(await page.$eval('#Text1View', (view) => view.scrollTop / 19), c.scrolls);
    // Up again, and Home to the first row; nothing is ever selected.
    await page.keyboard.press('ArrowUp');
    assert.equal(await caretRow(page), expected[c.keys - 2] === expected.at(-1) ?
      lines[lines.length - 3] : expected[c.keys - 2], c.command);
    await page.keyboard.press('Home');
    assert.equal(await caretRow(page), lines[0]);
    assert.equal(await page.evaluate(() => document.getSelection().toString()), '');
    await page.focus(buttonOf(c.command));
  }
  await context.close();
});

test('in the longest result the keys read the right rows, from a few pages of lines at a time',
    {timeout: 120_000}, async () => {
      const {page, context} = await openPage(shared.browser, shared.site.url,
          `${QUERY}#friday-13th/1753/9999`);
      await page.waitForFunction(() =>
        document.getElementById('Text1').dataset.outcome === 'result');
      const lines = cli('friday-13th', ['1753', '9999'], {today: TODAY}).text.split('\r\n');
      // The count, before the empty line after the last line break.
      assert.match(lines.at(-2), /^Count = 14186\./);
      await tabToResult(page);
      // Each key and where it takes the caret: to the start of a line (the last is the count's)
      // or a number of lines on from the one it was on (rows here, none of these lines
      // wrapping), a page being what the first Page Down moves; and, where the view has just
      // scrolled from its top, whether the caret is then on the row at the top.
      const cases = [
        {key: 'ArrowDown', by: 1, top: true},
        {key: 'ArrowDown', by: 1, top: true},
        {key: 'PageDown', by: 'page', top: true},
        {key: 'PageDown', by: 'page', top: true},
        {key: 'ArrowUp', by: -1},
        {key: 'End', to: lines.length - 2},
        {key: 'ArrowUp', by: -1},
        {key: 'PageUp', by: '-page'},
        {key: 'Home', to: 0, top: true},
        {key: 'Control+End', to: lines.length - 2},
        {key: 'Control+Home', to: 0, top: true},
      ];
      let line = 0;
      let page_ = 0;
      for (const c of cases) {
        const before = await page.$eval('#Text1View', (view) => view.scrollTop);
        await page.keyboard.press(c.key);
        const at = await caretRow(page);
        if (c.by === 'page' && page_ === 0) {
          page_ = lines.indexOf(at, line) - line;
          assert.ok(page_ > 1, `a page of ${page_} rows`);
        }
        line = c.to ?? line + ({'page': page_, '-page': -page_}[c.by] ?? c.by);
        assert.equal(at, lines[line], c.key);
        // A few pages of lines, which hold the caret's.
        const held = await page.$eval('#Text1Rows', (rows) => rows.textContent.split('\n'));
        assert.ok(held.length <= 100 && held.includes(at), `${c.key}: ${held.length} lines`);
        // Once the view is drawn: a part of the text that comes into sight is laid out then.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
          requestAnimationFrame(done))));
        const {shown, over} = await shownAtCaret(page, 0);
        if (c.top && before !== await page.$eval('#Text1View', (view) => view.scrollTop)) {
          assert.equal(shown, at, c.key);
        }
        assert.ok(over, `${c.key}: the text box's rows over the view's`);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1Rows', c.key);
      }
      assert.match(lines[line], /^Unlucky Fridays - 1753 to 9999/);
      // A screen reader that moves the caret itself (as Orca's browse mode does), to the last
      // line held but one: the view scrolls to it, and the lines held go on past it.
      const moved = await page.evaluate(() => {
        const node = document.getElementById('Text1Rows').firstChild;
        const held = node.data.split('\n');
        document.getSelection().collapse(node, node.data.length - held.at(-1).length -
          held.at(-2).length - 1);
        return held.at(-2);
      });
      await page.waitForFunction((wanted) => {
        const node = document.getElementById('Text1Rows').firstChild;
        return node.data.split('\n').indexOf(wanted) < node.data.split('\n').length - 10;
      }, moved);
      assert.equal(await caretRow(page), moved);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
        requestAnimationFrame(done))));
      const inSight = await page.evaluate(() => {
        const box = document.getElementById('Text1View').getBoundingClientRect();
        return Array.from({length: 8}, (_, row) => {
          const place = document.caretPositionFromPoint(box.left + 5, box.top + 4 + (row + 0.5) *
            19);
          const text = place?.offsetNode.data ?? '';
          return text.slice(place?.offset ?? 0, text.indexOf('\r', place?.offset ?? 0));
        });
      });
      assert.ok(inSight.includes(moved), `${moved} in ${JSON.stringify(inSight)}`);
      await context.close();
    });

test('the clock boxes are named text boxes, and no live region', async () => {
  const {page, context} = await openPage(shared.browser, shared.site.url, QUERY);
  await page.waitForFunction(() => document.getElementById('Text2').value !== '');
  const clocks = (await accessibilityTree(page)).filter((node) =>
    ['Today\'s date', 'Current time'].includes(node.name));
  assert.deepEqual(clocks.map(({role, name, readonly, live}) => ({role, name, readonly, live})), [
    {role: 'textbox', name: 'Today\'s date', readonly: true, live: undefined},
    {role: 'textbox', name: 'Current time', readonly: true, live: undefined},
  ]);
  assert.equal(await page.evaluate(() => document.querySelectorAll('[aria-live]').length), 0);
  await context.close();
});
