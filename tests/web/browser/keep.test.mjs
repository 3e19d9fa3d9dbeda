// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping a result from the page: the Keep menu's downloads, byte for byte what tallimere-cli
// writes, under the names the window offers; the page printed to PDF (its text read back with
// pdftotext) holding the result alone, a page breaking between lines and never inside a band
// of the Year Calendar; a result's address opened in another page, and Back and Forward.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {CLI, buttonOf, cli, inEngines, press, ready, shareSite} from './support.mjs';

const shared = shareSite();
const TODAY = '1996-06-15';
const QUERY = `?locale=en-GB&today=${TODAY}`;

// What tallimere-cli writes for the answers: its text without --raw, or --format NAME for the
// rendering `format` names (its extension, as the Keep menu's items are keyed).
function cliBytes(command, answers, format, locale = 'en_GB', renderings = []) {
  const name = renderings.find((rendering) => rendering.extension === format)?.name;
  const options = format === 'txt' ? [] : ['--format', name ?? format];
  const run = spawnSync(CLI, ['--locale', locale, '--today', TODAY, ...options, command,
    ...answers], {stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 16 << 20});
  assert.equal(run.status, 0, String(run.stderr));
  return run.stdout;
}

// An iCalendar text with each DTSTAMP, the time of the save, made the same.
const stampless = (bytes) => bytes.toString('utf8').replace(/^DTSTAMP:[0-9TZ]+\r$/gm,
    'DTSTAMP:-\r');

// Every feature's result, with the names the window gives its files: the caption's words and
// the answers as ISO dates and numbers, in the order they were asked.
const CASES = [
  {command: 'day-of-week', answers: ['25/12/1998'], name: 'day-of-the-week-1998-12-25'},
  {command: 'days-apart', answers: ['1/1/1998', '25/12/1998'],
    name: 'days-apart-1998-01-01-1998-12-25'},
  {command: 'friday-13th', answers: ['2000', '1990'], name: 'friday-the-13th-1990-2000',
    ics: true},
  {command: 'festivals', answers: ['2027'], name: 'religious-festivals-2027', ics: true},
  {command: 'facts', answers: ['1990'], name: 'calendar-facts-1990', ics: true},
  {command: 'facts', answers: ['1989'], name: 'calendar-facts-1989'},
  {command: 'life', answers: ['12/5/1960'], name: 'this-is-your-life-1960-05-12', ics: true},
  {command: 'month', answers: ['2/2000'], name: 'month-calendar-2000-02'},
  {command: 'year', answers: ['2000'], name: 'year-calendar-2000'},
];

// The items the Keep menu offers, once opened.
const offered = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#KeepMenu [role="menuitem"]')]
    .filter((item) => !item.hidden).map((item) => item.dataset.keep));
const focused = (page) => page.evaluate(() => document.activeElement.id);

// Chooses item `what` of the Keep menu and returns the download it starts.
function keep(page, what, {byKeyboard}) {
  return page.download(async () => {
    if (byKeyboard) {
      await page.press('Alt+KeyK');
      const items = await offered(page);
      for (let i = 0; i < items.indexOf(what); ++i) {
        await page.press('ArrowDown');
      }
      await page.press('Enter');
    } else {
      await page.hover('#Text1');
      await page.click('#Keep');
      await page.click(`#KeepMenu [data-keep="${what}"]`);
    }
  });
}

// Each case in a page of its own: WebKit's MiniBrowser shows each download in a bar that takes
// room from the viewport.
inEngines('each download is what tallimere-cli writes, under the window\'s name',
    {timeout: 300_000}, async (t, engine) => {
      for (const [index, c] of CASES.entries()) {
        await t.test(`${c.command} ${c.answers.join(' ')}`, async () => {
          const page = await shared.open(engine, QUERY);
          await press(page, c.command, c.answers);
          const byKeyboard = index % 2 === 1;
          // Every rendering the build's table holds, but the calendar of a result without
          // events; then Print.
          const renderings = await page.evaluate(async () =>
            (await import('./constants.js')).RENDERINGS);
          const formats = renderings.map((rendering) => rendering.extension)
              .filter((extension) => c.ics || extension !== 'ics');
          await page.press('Alt+KeyK');
          assert.deepEqual(await offered(page), [...formats, 'print']);
          assert.ok(formats.includes('json') && formats.includes('txt'), String(formats));
          await page.press('Escape');  // the focus back on the button pressed
          assert.equal(await focused(page), buttonOf(c.command).slice(1));
          for (const format of formats) {
            const saved = await keep(page, format, {byKeyboard});
            assert.equal(saved.name, `${c.name}.${format}`);
            const expected = cliBytes(c.command, c.answers, format, 'en_GB', renderings);
            if (format === 'ics') {
              assert.equal(stampless(saved.bytes), stampless(expected));
              assert.match(saved.bytes.toString(), /^DTSTAMP:[0-9]{8}T[0-9]{6}Z\r$/m);
            } else {
              assert.ok(saved.bytes.equals(expected), `${format}: ${saved.bytes}`);
            }
          }
          assert.deepEqual(await page.errors(), []);
          await page.close();
        });
      }
    });

inEngines('Keep is there for a result only, and at rest shows nothing', {}, async (t, engine) => {
  const page = await shared.open(engine, QUERY);
  const state = () => page.evaluate(() => {
    const button = document.getElementById('Keep');
    return {hidden: button.hidden, opacity: getComputedStyle(button).opacity};
  });
  assert.deepEqual(await state(), {hidden: true, opacity: '0'});
  await press(page, 'festivals', ['2027']);
  await page.moveTo(1, 1);
  assert.deepEqual(await state(), {hidden: false, opacity: '0'});
  await page.hover('#Text1');
  // Its fade in ends in full sight.
  assert.deepEqual(await page.waitFor(() => {
    const button = document.getElementById('Keep');
    const shown = {hidden: button.hidden, opacity: getComputedStyle(button).opacity};
    return shown.opacity === '1' && shown;
  }), {hidden: false, opacity: '1'});
  // Alt+K opens the menu on its first item, the arrows go round it, Escape gives the focus back.
  const focus = () => page.evaluate(() => ({
    item: document.activeElement.textContent,
    role: document.activeElement.getAttribute('role'),
    expanded: document.getElementById('Keep').getAttribute('aria-expanded'),
  }));
  const menuHidden = () => page.evaluate(() => document.getElementById('KeepMenu').hidden);
  await page.press('Alt+KeyK');
  assert.deepEqual(await focus(), {item: 'Save as Text (.txt)', role: 'menuitem',
    expanded: 'true'});
  await page.press('ArrowUp');
  assert.equal((await focus()).item, 'Print…');
  await page.press('ArrowDown');
  await page.press('ArrowDown');
  assert.equal((await focus()).item, 'Save as JSON (.json)');
  // Escape gives the focus back where it was: where Alt+K was pressed, or on Keep where Keep
  // opened the menu.
  await page.press('Escape');
  assert.deepEqual(await focus(), {item: 'Religious Festivals', role: null, expanded: 'false'});
  await page.evaluate(() => document.getElementById('Text1Rows').focus());
  await page.press('Alt+KeyK');
  await page.press('Escape');
  assert.equal(await focused(page), 'Text1Rows');
  await page.evaluate(() => document.getElementById('Keep').focus());
  await page.press('Enter');
  assert.equal((await focus()).role, 'menuitem');
  await page.press('Escape');
  assert.deepEqual(await focus(), {item: 'Keep…', role: null, expanded: 'false'});
  // A press elsewhere closes it.
  await page.press('Enter');
  assert.equal((await focus()).expanded, 'true');
  await page.clickAt(300, 20);
  assert.equal(await menuHidden(), true);
  // A message, a cancelled run and a prompt have nothing to keep; Alt+K then opens nothing.
  for (const answers of [['hello'], ['']]) {
    await press(page, 'festivals', answers);
    assert.equal((await state()).hidden, true, answers[0]);
    await page.press('Alt+KeyK');
    assert.equal(await menuHidden(), true);
  }
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

// The page printed to a PDF (A4 unless `paper` says), and its pages' text read back by
// pdftotext as fixed-pitch text of `pitch` points to the character, each page's lines without
// the blanks at their ends.
async function printedPages(page, folder, pitch, paper = {format: 'A4'}) {
  const file = path.join(folder, 'printed.pdf');
  writeFileSync(file, await page.pdf(paper));
  const run = spawnSync('pdftotext', ['-layout', '-fixed', String(pitch), file, '-'],
      {encoding: 'utf8', maxBuffer: 64 << 20});
  assert.equal(run.status, 0, run.stderr);
  const pages = run.stdout.split('\f');
  pages.pop();  // after the last form feed
  return pages.map((text) => text.split('\n').map((line) => line.trimEnd()));
}

// Whether the engine draws the page's footer, a margin box of its @page rule: Firefox has no
// margin boxes, and on its paper the page numbers are those of its own print settings' footer
// (which printing to PDF through WebDriver leaves out).
const DRAWS_FOOTER = {chromium: true, firefox: false};

// A page's text without its footer ("Page 2 of 3", which it must have where the engine draws
// it) and the empty lines around the footer.
function bodyOf(lines, number, count, footer = true) {
  const body = [...lines];
  while (body.length > 0 && body.at(-1) === '') {
    body.pop();
  }
  if (footer) {
    assert.equal(body.pop()?.trim(), `Page ${number} of ${count}`);
  } else {
    assert.doesNotMatch(body.at(-1) ?? '', /^\s*Page [0-9]+ of [0-9]+$/);
  }
  while (body.length > 0 && body.at(-1) === '') {
    body.pop();
  }
  return body;
}

// Lines without the blanks all of them start with (on paper, the left margin).
function dedented(lines) {
  const margin = Math.min(...lines.filter((line) => line !== '').map((line) =>
    line.length - line.trimStart().length));
  return lines.map((line) => line.slice(margin));
}

// A box's text as lines without blanks at their ends, and without the empty last line.
function linesOf(text) {
  const lines = text.split('\r\n').map((line) => line.trimEnd());
  while (lines.at(-1) === '') {
    lines.pop();
  }
  return lines;
}

// The printed rows as the lines they were: a line wider than the paper goes on in the rows
// under it, broken at a blank, which is where the rows join again.
function joinedRows(rows, lines) {
  const joined = [];
  let at = 0;
  for (const line of lines) {
    let text = rows[at++] ?? '';
    while (text !== line && line.startsWith(`${text} `) && at < rows.length) {
      text = `${text} ${rows[at++].trimStart()}`;
    }
    joined.push(text);
  }
  return [...joined, ...rows.slice(at)];
}

// The points a character of Tallimere Mono takes: 0.6 of its size.
const NORMAL_PITCH = 0.6 * 12;
const YEAR_PITCH = 0.6 * 9.6;

inEngines('printing gives the result alone, a page breaking between lines',
    {timeout: 300_000, needs: ['print to PDF']}, async (t, engine) => {
      const folder = mkdtempSync(path.join(tmpdir(), 'tallimere-print-'));
      t.after(() => rmSync(folder, {recursive: true, force: true}));
      const page = await shared.open(engine, QUERY);
      // The lines of each page follow on from the last page's; only the empty lines at a
      // page break may be left out.
      const cases = [
        {command: 'day-of-week', answers: ['25/12/1998'], pages: 1},
        {command: 'year', answers: ['2000'], pages: 1, pitch: YEAR_PITCH},
        {command: 'facts', answers: ['1990'], pages: 1},
        {command: 'life', answers: ['12/5/1960'], pages: 1},
        {command: 'friday-13th', answers: ['1753', '9999']},
      ];
      for (const c of cases) {
        await t.test(`${c.command} ${c.answers.join(' ')}`, async () => {
          await press(page, c.command, c.answers);
          const pages = await printedPages(page, folder, c.pitch ?? NORMAL_PITCH);
          const expected = linesOf(cli(c.command, c.answers).text);
          const printed = dedented(pages.flatMap((lines, index) =>
            bodyOf(lines, index + 1, pages.length, DRAWS_FOOTER[engine])));
          if (c.pages !== undefined) {
            assert.equal(pages.length, c.pages);
            assert.deepEqual(printed, dedented(expected));
          } else {
            // Its last line, wider than the paper, on two rows.
            assert.ok(pages.length > 100, `${pages.length} pages`);
            const rows = printed.filter((line) => line !== '');
            const lines = dedented(expected).filter((line) => line !== '');
            assert.equal(rows.length, lines.length + 1);
            assert.deepEqual(joinedRows(rows, lines), lines);
          }
        });
      }
      // On a short sheet the Year Calendar takes several pages, each band of three months whole
      // on one of them: its month names, weekdays and six weeks, one after the other.
      await t.test('the Year Calendar on short sheets', async () => {
        await press(page, 'year', ['2000']);
        const pages = await printedPages(page, folder, YEAR_PITCH,
            {width: '210mm', height: '110mm'});
        assert.ok(pages.length > 1, `${pages.length} pages`);
        const bodies = pages.map((lines, index) => bodyOf(lines, index + 1, pages.length,
            DRAWS_FOOTER[engine]));
        const margin = Math.min(...bodies.flat().filter((line) => line !== '').map((line) =>
          line.length - line.trimStart().length));
        const sheets = bodies.map((body) => body.map((line) => line.slice(margin)).join('\n'));
        const expected = dedented(linesOf(cli('year', ['2000']).text));
        for (let band = 0; band < 4; ++band) {
          const lines = expected.slice(2 + 9 * band, 2 + 9 * band + 8).join('\n');
          assert.equal(sheets.filter((sheet) => sheet.includes(lines)).length, 1, lines);
        }
        assert.deepEqual(sheets.join('\n').split('\n').filter((line) => line !== ''),
            expected.filter((line) => line !== ''));
      });
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });

// As the window's Print is disabled without a result, the page prints none of the hint, a
// message or a cancelled run's empty box: its printed copy is empty, and the print key does
// nothing (its default prevented); with a result it prints as the browser does.
inEngines('printing at the start, after a message or a cancel prints nothing',
    {timeout: 120_000, needs: ['print to PDF']}, async (t, engine) => {
      const folder = mkdtempSync(path.join(tmpdir(), 'tallimere-print-'));
      t.after(() => rmSync(folder, {recursive: true, force: true}));
      const page = await shared.open(engine, QUERY);
      // Ctrl+P (Cmd+P on a Mac) as the page's key handlers see it; what the browser would do
      // with it is left out, since the event is made here.
      const printKeyRefused = () => page.evaluate(() => ['ctrlKey', 'metaKey'].map((modifier) => {
        const event = new KeyboardEvent('keydown', {key: 'p', code: 'KeyP', [modifier]: true,
          bubbles: true, cancelable: true});
        return !document.body.dispatchEvent(event);
      }));
      const printedText = async () => (await printedPages(page, folder, NORMAL_PITCH)).flat()
        .filter((line) => line.trim() !== '' && !/^ *Page 1 of 1$/.test(line));
      const cases = [
        {name: 'at the start', run: async () => {}, refused: true},
        {name: 'a result', run: () => press(page, 'festivals', ['2027']), refused: false},
        {name: 'a message', run: () => press(page, 'festivals', ['MMXX']), refused: true},
        {name: 'a result again', run: () => press(page, 'month', ['2/2000']), refused: false},
        {name: 'a cancel', run: () => press(page, 'month', ['']), refused: true},
      ];
      for (const c of cases) {
        await c.run();
        assert.deepEqual(await printKeyRefused(), [c.refused, c.refused], c.name);
        const printed = await printedText();
        if (c.refused) {
          assert.deepEqual(printed, [], c.name);
        } else {
          assert.ok(printed.length > 2, c.name);
        }
      }
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });

// The output box's text and outcome, once the page has shown a result or a message (an address
// opened is run before the page is ready; until then the box holds the hint of the page's
// start).
const settledBox = async (page) => {
  await ready(page);
  await page.waitFor(() => ['result', 'message', 'hint'].includes(
      document.getElementById('Text1').dataset.outcome));
  return page.evaluate(() => ({text: document.getElementById('Text1View').textContent,
    outcome: document.getElementById('Text1').dataset.outcome,
    prompt: document.getElementById('Prompt').open}));
};

inEngines('a result\'s address shows the same result in another page, without prompting', {},
    async (t, engine) => {
      const page = await shared.open(engine, QUERY);
      const cases = [
        {command: 'festivals', answers: ['2027'], hash: '#festivals/2027'},
        {command: 'days-apart', answers: ['1/1/1998', '25/12/1998'],
          hash: '#days-apart/1%2F1%2F1998/25%2F12%2F1998'},
        {command: 'life', answers: ['12/5/1960'], hash: '#life/12%2F5%2F1960'},
        // User text comes back as text, never as markup.
        {command: 'day-of-week', answers: ['<b>&amp;#/?'], hash:
          '#day-of-week/%3Cb%3E%26amp%3B%23%2F%3F', message: true},
      ];
      for (const c of cases) {
        const shown = await press(page, c.command, c.answers);
        const url = new URL(await page.url());
        assert.equal(url.search, QUERY);
        if (c.message) {
          // A message leaves the address as it was; the address given by hand shows it.
          assert.notEqual(url.hash, c.hash);
          url.hash = c.hash;
        } else {
          assert.equal(url.hash, c.hash);
        }
        const other = await page.another();
        await other.goto(url.href);
        const box = await settledBox(other);
        assert.deepEqual(box, {text: shown.text, outcome: c.message ? 'message' : 'result',
          prompt: false});
        const expected = cli(c.command, c.answers);
        assert.equal(box.text, expected.text);
        assert.equal(await other.evaluate(() => {
          const view = document.getElementById('Text1View');
          return view.children.length > 0 && view.querySelector('b') === null;
        }), true);
        await other.close();
      }
      // A feature the page does not have.
      const other = await page.another();
      await other.goto(`${shared.site.url}${QUERY}#weather/today`);
      assert.deepEqual(await settledBox(other), {text: 'Unknown feature "weather" in the address.',
        outcome: 'message', prompt: false});
      // More answers than the feature takes: the command line's message for the same answers,
      // which it refuses as a usage problem, and nothing run.
      for (const [command, answers] of [['festivals', ['2027', '2028']],
        ['festivals', ['2027', '']], ['days-apart', ['1/1/1998', '25/12/1998', '1/1/2000']],
        ['life', ['12/5/1960', '1/1/2000']]]) {
        const refused = spawnSync(CLI, [command, ...answers], {encoding: 'utf8'});
        assert.equal(refused.status, 2, refused.stderr);
        const message = refused.stderr.split('\n')[0].replace(/^tallimere-cli: /, '');
        const opened = await page.another();
        await opened.goto(`${shared.site.url}${QUERY}#${[command, ...answers]
          .map(encodeURIComponent).join('/')}`);
        assert.deepEqual(await settledBox(opened), {text: message, outcome: 'message',
          prompt: false}, `${command} ${answers}`);
        await opened.close();
      }
      // An address with too few answers asks for the rest.
      await other.goto(`${shared.site.url}${QUERY}#days-apart/1%2F1%2F1998`);
      await other.waitFor(() => document.getElementById('Prompt').open);
      await other.fill('#Answer', '25/12/1998');
      await other.click('#OK');
      assert.equal((await settledBox(other)).text,
          cli('days-apart', ['1/1/1998', '25/12/1998']).text);
      assert.equal(new URL(await other.url()).hash, '#days-apart/1%2F1%2F1998/25%2F12%2F1998');
      assert.deepEqual([...await page.errors(), ...await other.errors()], []);
      await other.close();
      await page.close();
    });

inEngines('Back and Forward go through the results shown', {}, async (t, engine) => {
  const page = await shared.open(engine, QUERY);
  const hint = (await settledBox(page)).text;
  const first = await press(page, 'festivals', ['2027']);
  await press(page, 'festivals', ['nonsense']);  // a message: no entry of its own
  const second = await press(page, 'month', ['2/2000']);
  // Each entry shows its result, under its address, named for it: the feature and its
  // answers, the name the browser's history lists the entry under.
  const shows = async (text, hash, title) => {
    await page.waitFor((wanted) =>
      document.getElementById('Text1View').textContent === wanted, text);
    assert.equal(new URL(await page.url()).hash, hash);
    assert.equal(await page.evaluate(() => document.title), title);
  };
  await shows(second.text, '#month/2%2F2000', 'Month Calendar 2/2000 - Tallimere');
  await page.back();
  await shows(first.text, '#festivals/2027', 'Religious Festivals 2027 - Tallimere');
  await page.back();
  await shows(hint, '', 'Tallimere');
  assert.equal(await page.evaluate(() => document.getElementById('Keep').hidden), true);
  await page.forward();
  await shows(first.text, '#festivals/2027', 'Religious Festivals 2027 - Tallimere');
  await page.forward();
  await shows(second.text, '#month/2%2F2000', 'Month Calendar 2/2000 - Tallimere');
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

inEngines('in other locales the answers are typed their way and the names stay ISO', {},
    async (t, engine) => {
  const cases = [
    {locale: 'de_DE', command: 'days-apart', answers: ['1.1.98', '25.12.1998'],
      name: 'days-apart-1998-01-01-1998-12-25.txt'},
    {locale: 'en_US', command: 'life', answers: ['5/12/1960'],
      name: 'this-is-your-life-1960-05-12.txt'},
    {locale: 'hu_HU', command: 'life', answers: ['1960. 05. 12.'],
      name: 'this-is-your-life-1960-05-12.txt'},
    {locale: 'ko_KR', command: 'day-of-week', answers: ['98. 12. 25.'],
      name: 'day-of-the-week-1998-12-25.txt'},
  ];
  for (const c of cases) {
    await t.test(c.locale, async () => {
      const query = `?locale=${c.locale}&today=${TODAY}`;
      const page = await shared.open(engine, query);
      const shown = await press(page, c.command, c.answers);
      const expected = cli(c.command, c.answers, {locale: c.locale});
      assert.equal(shown.text, expected.text);
      const saved = await keep(page, 'txt', {byKeyboard: true});
      assert.equal(saved.name, c.name);
      assert.ok(saved.bytes.equals(cliBytes(c.command, c.answers, 'txt', c.locale)));
      // Its address, opened in another page, shows it again.
      const other = await page.another();
      await other.goto(await page.url());
      assert.equal((await settledBox(other)).text, expected.text);
      assert.deepEqual([...await page.errors(), ...await other.errors()], []);
      await other.close();
      await page.close();
    });
  }
});
