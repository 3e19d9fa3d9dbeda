// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core's JSON and iCalendar renderings of a run's value (Core.render in web/core.js), in
// every engine, byte for byte what tallimere-cli --format json and --format ics write for the same
// answers, locale, today and time stamp.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {CLI, COMMANDS, inEngines, shareSite} from './support.mjs';

const shared = shareSite();
const TODAY = '1996-06-15';

const CASES = [
  {command: 'day-of-week', answers: ['25/12/1998'], formats: ['json']},
  {command: 'days-apart', answers: ['1/1/1998', '25/12/1998'], formats: ['json']},
  {command: 'friday-13th', answers: ['1753', '9999'], formats: ['json', 'ics']},
  {command: 'festivals', answers: ['2027'], formats: ['json', 'ics']},
  {command: 'facts', answers: ['1990'], formats: ['json', 'ics']},
  {command: 'facts', answers: ['1989'], formats: ['json']},
  {command: 'life', answers: ['12/5/1960'], formats: ['json', 'ics']},
  {command: 'month', answers: ['2/2000'], formats: ['json']},
  {command: 'year', answers: ['2000'], formats: ['json']},
];

function cliOutput(command, answers, format) {
  const run = spawnSync(CLI, ['--locale', 'en_GB', '--today', TODAY, '--format', format, command,
    ...answers], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 8 << 20});
  assert.equal(run.status, 0, run.stderr);
  return run.stdout;
}

inEngines('the core renders as tallimere-cli writes', {timeout: 120_000}, async (t, engine) => {
  const page = await shared.open(engine, `?locale=en-GB&today=${TODAY}`);
  // --today gives the command line's clock noon of that day, and the DTSTAMP its midnight UTC.
  const [year, month, day] = TODAY.split('-').map(Number);
  const noon = Date.UTC(year, month - 1, day, 12) / 1000;
  const midnight = Date.UTC(year, month - 1, day) / 1000;
  for (const c of CASES) {
    for (const format of c.formats) {
      await t.test(`${c.command} ${c.answers.join(' ')} (${format})`, async () => {
        const rendered = await page.evaluate(async ([feature, answers, ics, now, stamp]) => {
          const {Core, Rendering} = {...(await import('./core.js')),
            ...(await import('./constants.js'))};
          const {patternsFor} = await import('./regional.js');
          const core = new Core(await (await import('./tallimere_files.js')).default());
          return core.render(feature, ics ? Rendering.ICALENDAR : Rendering.JSON, answers, now,
              stamp, patternsFor('en-GB'));
        }, [COMMANDS.indexOf(c.command), c.answers, format === 'ics', noon, midnight]);
        assert.equal(rendered.outcome, 0);
        assert.equal(rendered.text, cliOutput(c.command, c.answers, format));
      });
    }
  }
  // A value without events has no calendar, and a feature without dates no rendering as one.
  const none = await page.evaluate(async ([noon]) => {
    const {Core} = await import('./core.js');
    const {Rendering} = await import('./constants.js');
    const {patternsFor} = await import('./regional.js');
    const core = new Core(await (await import('./tallimere_files.js')).default());
    const patterns = patternsFor('en-GB');
    return [core.render(4, Rendering.ICALENDAR, ['1989'], noon, noon, patterns),
      core.render(0, Rendering.ICALENDAR, ['25/12/1998'], noon, noon, patterns)];
  }, [noon]);
  assert.deepEqual(none, [{outcome: 0, text: '', prompt: '', title: ''}, null]);
  assert.deepEqual(await page.errors(), []);
  await page.close();
});
