// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader on Linux (Orca) is told by the page, through AT-SPI: Chromium with its
// window on a virtual X server (Xvfb) and its accessibility tree on the bus, heard by
// at_spi_listener.py (Debian's pyatspi). Each result and message reaches the live region once;
// the output box, reached by Tab, gives each line that the arrow keys move the caret to; the
// clock's ticks say nothing.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {createInterface} from 'node:readline';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {startProcess} from './processes.mjs';
import {CHROMIUM_ARGS, cli, launchBrowser, press, serveSite} from './support.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const NEEDED = ['Xvfb', 'dbus-run-session', 'dbus-send'];
const missing = [...NEEDED.filter((tool) => spawnSync('sh', ['-c', `command -v ${tool}`])
  .status !== 0), ...(spawnSync('/usr/bin/python3', ['-c', 'import pyatspi']).status === 0 ? [] :
  ['python3-pyatspi'])];
const skip = missing.length > 0 ? `needs ${missing.join(', ')}: scripts/install-deps --web` :
  false;

// A process's standard output, line by line, to `each`.
function linesOf(child, each) {
  createInterface({input: child.stdout}).on('line', each);
}

let display;
let listener;
let browser;
let site;
const heard = [];
before(async () => {
  if (skip) {
    return;
  }
  // Xvfb on a free display, which it names on the descriptor given.
  display = startProcess('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten',
    'tcp'], {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const number = await new Promise((resolve, reject) => {
    display.stdio[3].once('data', (chunk) => resolve(String(chunk).trim()));
    display.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
  const env = {...process.env, DISPLAY: `:${number}`};
  listener = startProcess('dbus-run-session', ['--', '/usr/bin/python3',
    path.join(HERE, 'at_spi_listener.py')], {env, stdio: ['pipe', 'pipe', 'pipe']});
  let complaints = '';  // shown only if the listener fails
  listener.stderr.on('data', (chunk) => {
    complaints += chunk;
  });
  const bus = await new Promise((resolve, reject) => {
    linesOf(listener, (line) => {
      const record = JSON.parse(line);  // the listener writes nothing else
      if (record.bus) {
        resolve(record.bus);
      } else {
        heard.push(record);
      }
    });
    listener.once('exit', (code) => reject(
        new Error(`at_spi_listener.py ended (${code}): ${complaints}`)));
  });
  site = await serveSite();
  browser = await launchBrowser({headless: false,
    args: [...CHROMIUM_ARGS, '--force-renderer-accessibility'],
    env: {...env, DBUS_SESSION_BUS_ADDRESS: bus, ACCESSIBILITY_ENABLED: '1'}});
}, {timeout: 60_000});  // a server that never answers fails the set-up instead of hanging it
after(async () => {
  await browser?.close();
  await site?.stop();
  listener?.stdin.end();
  await new Promise((resolve) => (listener && listener.exitCode === null ?
    listener.once('exit', resolve) : resolve()));
  display?.kill();
}, {timeout: 60_000});

// What was heard while `action` ran, and for `settle` milliseconds after.
async function hearing(page, action, settle = 600) {
  const from = heard.length;
  await action();
  await page.waitForTimeout(settle);
  return heard.slice(from);
}

const liveTexts = (events) => events.filter((e) => e.event === 'insert' && e.live === 'polite')
  .map((e) => e.text);

test('a screen reader hears each result and message once, and the output box line by line',
    {skip, timeout: 120_000}, async () => {
      const context = await browser.newContext({viewport: {width: 700, height: 500}});
      const page = await context.newPage();
      await page.goto(`${site.url}?locale=en_GB&today=1996-06-15`);
      await page.waitForSelector('#Form1[data-ready="true"]');
      await page.waitForTimeout(1000);  // the tree reaches the bus

      // A result's first line, the same again, and two messages whole.
      const cases = [
        {command: 'day-of-week', answers: ['25/12/1998']},
        {command: 'day-of-week', answers: ['25/12/1998']},
        {command: 'day-of-week', answers: ['25/13/1998']},
        {command: 'facts', answers: ['1700']},
      ];
      for (const c of cases) {
        const expected = cli(c.command, c.answers, {today: '1996-06-15'});
        const events = await hearing(page, () => press(page, c.command, c.answers));
        assert.deepEqual(liveTexts(events), [expected.message ? expected.text :
          expected.text.split('\r\n')[0]], `${c.command} ${c.answers}`);
      }

      // The Friday list of 1990 to 2000: Tab from its button to the output box, whose caret is
      // on its first line, then a line further at each press of the down arrow.
      const shown = await press(page, 'friday-13th', ['1990', '2000']);
      const lines = shown.text.split('\r\n');
      const caretLines = (events) => events.filter((e) => e.event === 'caret' &&
        e.within === 'Result').map((e) => e.line.replace(/[\r\n]/g, ''));
      const reached = await hearing(page, async () => {
        while (await page.evaluate(() => document.activeElement.id) !== 'Text1Rows') {
          await page.keyboard.press('Tab');
        }
      });
      assert.ok(reached.some((e) => e.event === 'focus' && e.name === 'Result'),
          JSON.stringify(reached));
      assert.equal(caretLines(reached).at(-1), lines[0]);
      for (let row = 1; row < 12; ++row) {
        const events = await hearing(page, () => page.keyboard.press('ArrowDown'), 300);
        assert.deepEqual(caretLines(events).slice(-1), [lines[row]], `row ${row}`);
      }

      // On the time box for three ticks: its name on the focus, and nothing after.
      const ticks = await hearing(page, () => page.keyboard.press('Tab'), 3000);
      assert.ok(ticks.some((e) => e.event === 'focus' && e.name === 'Current time'));
      assert.deepEqual(ticks.filter((e) => e.event === 'insert'), []);
      await context.close();
    });
