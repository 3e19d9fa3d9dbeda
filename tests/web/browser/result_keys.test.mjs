// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys in the output box of the longest result (the Friday list of 1753 to 9999), in every
// engine: the rows Down, Page Down, End, Ctrl+End, Home and the others bring the caret to, the
// view scrolled to show them and the focus staying in the box; the box's text box holding a
// few pages of lines around the caret, never the whole text; and a caret moved by a screen
// reader itself, which the view and the lines held follow.
import assert from 'node:assert/strict';
import {cannot, caretRow, cli, inEngines, shareSite} from './support.mjs';

const shared = shareSite();
const TODAY = '1996-06-15';
const QUERY = `?locale=en_GB&today=${TODAY}`;
const ROW = 19;  // the height of a row at 12 points, in CSS pixels

// Tabs from where the focus is to the output box's text box.
async function tabToResult(page) {
  for (let i = 0; i < 12 && await page.evaluate(() => document.activeElement.id) !==
      'Text1Rows'; ++i) {
    await page.press('Tab');
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1Rows');
}

// Once the view is drawn: a part of the text that comes into sight is laid out then.
const drawn = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
  requestAnimationFrame(done))));

// What the view shows in each of its first `rows` rows, read off the screen's layout (the
// browser's place of a point in the text: caretPositionFromPoint, or WebKit's
// caretRangeFromPoint): the view's text from that row's first character on, to its line's end.
// And whether the text box's rows stand over the view's: each line of the text box that is in
// sight starts where the view shows that line.
function shownInSight(page, rows) {
  return page.evaluate(({rows, rowHeight}) => {
    const view = document.getElementById('Text1View');
    const box = view.getBoundingClientRect();
    const placeAt = (x, y) => {
      if (document.caretPositionFromPoint) {
        return document.caretPositionFromPoint(x, y);
      }
      const range = document.caretRangeFromPoint(x, y);
      return range && {offsetNode: range.startContainer, offset: range.startOffset};
    };
    // On an empty line the browser gives the place after its carriage return.
    const lineAt = (x, y) => {
      const place = placeAt(x, y);
      const text = place?.offsetNode.data ?? '';
      const offset = place?.offset ?? 0;
      const end = text.indexOf('\r', offset);
      return text[offset] === '\n' ? '' : text.slice(offset, end < 0 ? undefined : end);
    };
    const shown = Array.from({length: rows}, (_, row) =>
      lineAt(box.left + 5, box.top + 4 + (row + 0.5) * rowHeight));
    const node = document.getElementById('Text1Rows').firstChild;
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
  }, {rows, rowHeight: ROW});
}

const scrollTop = (page) => page.evaluate(() =>
  document.getElementById('Text1View').scrollTop);

inEngines('in the longest result the keys read the right rows, from a few pages of lines at a time',
    {timeout: 180_000}, async (t, engine) => {
      const page = await shared.open(engine, `${QUERY}#friday-13th/1753/9999`);
      await page.waitFor(() => document.getElementById('Text1').dataset.outcome === 'result');
      const lines = cli('friday-13th', ['1753', '9999'], {today: TODAY}).text.split('\r\n');
      // The count, before the empty line after the last line break.
      assert.match(lines.at(-2), /^Count = 14186\./);
      // What the live region is given from here on: the result's first line said first.
      await page.waitFor(() => document.getElementById('Announcement').textContent !== '');
      await page.evaluate(() => {
        window.saidAfterKey = [];
        new MutationObserver(() => window.saidAfterKey.push(
            document.getElementById('Announcement').textContent))
          .observe(document.getElementById('Announcement'), {childList: true,
            characterData: true, subtree: true});
      });
      await tabToResult(page);
      // Each key and where it takes the caret: to the start of a line (the last is the count's)
      // or a number of lines on from the one it was on (rows here, none of these lines
      // wrapping), a page being what the first Page Down moves; where the view has just
      // scrolled from its top, whether the caret is then on the row at the top; and whether the
      // line is said through the live region (after Home and End, as the window says it: a
      // screen reader says only the character at the caret there).
      const cases = [
        {key: 'ArrowDown', by: 1, top: true},
        {key: 'ArrowDown', by: 1, top: true},
        {key: 'PageDown', by: 'page', top: true},
        {key: 'PageDown', by: 'page', top: true},
        {key: 'ArrowUp', by: -1},
        {key: 'End', to: lines.length - 2, said: true},
        {key: 'ArrowUp', by: -1},
        {key: 'PageUp', by: '-page'},
        {key: 'Home', to: 0, top: true, said: true},
        {key: 'Control+End', to: lines.length - 2},
        {key: 'Control+Home', to: 0, top: true},
      ];
      let line = 0;
      let pageRows = 0;
      const notOver = [];  // the keys after which the text box's rows were not over the view's
      for (const c of cases) {
        const before = await scrollTop(page);
        await page.evaluate(() => {
          window.saidAfterKey = [];
        });
        await page.press(c.key);
        const at = await caretRow(page);
        if (c.by === 'page' && pageRows === 0) {
          pageRows = lines.indexOf(at, line) - line;
          assert.ok(pageRows > 1, `a page of ${pageRows} rows`);
        }
        line = c.to ?? line + ({'page': pageRows, '-page': -pageRows}[c.by] ?? c.by);
        assert.equal(at, lines[line], c.key);
        // A few pages of lines, which hold the caret's.
        const held = await page.evaluate(() =>
          document.getElementById('Text1Rows').textContent.split('\n'));
        assert.ok(held.length <= 100 && held.includes(at), `${c.key}: ${held.length} lines`);
        await drawn(page);
        const {shown, over} = await shownInSight(page, 1);
        if (c.top && before !== await scrollTop(page)) {
          assert.equal(shown[0], at, c.key);
        }
        if (!over) {
          notOver.push(c.key);
        }
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1Rows', c.key);
        if (c.said) {
          await page.waitFor(() => document.getElementById('Announcement').textContent !== '');
        } else {
          await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
        }
        const said = (await page.evaluate(() => window.saidAfterKey)).filter(Boolean);
        assert.deepEqual(said, c.said ? [lines[line].trimEnd()] : [], `${c.key}: said`);
      }
      assert.match(lines[line], /^Unlucky Fridays - 1753 to 9999/);
      await t.test('the text box\'s rows over the view\'s after each key',
          {skip: cannot(engine, ['rectangles after an empty line'])},
          () => assert.deepEqual(notOver, []));
      // A screen reader that moves the caret itself (as Orca's browse mode does), to the last
      // line held but one: the view scrolls to it, and the lines held go on past it.
      const moved = await page.evaluate(() => {
        const node = document.getElementById('Text1Rows').firstChild;
        const held = node.data.split('\n');
        document.getSelection().collapse(node, node.data.length - held.at(-1).length -
          held.at(-2).length - 1);
        return held.at(-2);
      });
      await page.waitFor((wanted) => {
        const held = document.getElementById('Text1Rows').firstChild.data.split('\n');
        return held.indexOf(wanted) < held.length - 10;
      }, moved);
      assert.equal(await caretRow(page), moved);
      await drawn(page);
      const {shown} = await shownInSight(page, 8);
      assert.ok(shown.includes(moved), `${moved} in ${JSON.stringify(shown)}`);
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
