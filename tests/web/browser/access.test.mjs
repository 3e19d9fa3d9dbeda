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
import {Answer, buttonOf, caretRow, cli, openPage, press, shareSiteAndBrowser} from
  './support.mjs';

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

// Tabs from where the focus is to the output box's text box.
async function tabToResult(page) {
  for (let i = 0; i < 12 && await page.evaluate(() => document.activeElement.id) !==
      'Text1Rows'; ++i) {
    await page.keyboard.press('Tab');
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1Rows');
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
