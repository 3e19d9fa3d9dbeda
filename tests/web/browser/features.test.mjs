// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every feature pressed in the page, its prompts answered, and the output box compared byte for
// byte with what tallimere-cli --raw prints for the same answers, locale and today.
import assert from 'node:assert/strict';
import {Answer, cli, inEngines, press, shareSite} from './support.mjs';

const {OK, ENTER, CANCEL, ESCAPE} = Answer;
const TODAY = '1996-06-15';
const NORMAL_PX = 16;  // 12 points
const SMALL_PX = 12.8;  // 9.6 points

// Each case: the feature, what the user types at each prompt and how the prompt is closed (OK
// unless told), the prompts the window asks for it, and the size the box is shown in.
const CASES = [
  {name: 'a weekday', command: 'day-of-week', typed: ['25/12/1998'], prompts: 1},
  {name: 'a traditional day, by Enter', command: 'day-of-week', typed: ['Jan 1,  1990'],
    ways: [ENTER], prompts: 1},
  {name: 'a Friday the 13th', command: 'day-of-week', typed: ['13/2/1998'], prompts: 1},
  {name: 'no date', command: 'day-of-week', typed: ['25/13/1998'], prompts: 1},
  {name: 'a date before 1753', command: 'day-of-week', typed: ['31/12/1752'], prompts: 1},
  {name: 'a date with blanks around', command: 'day-of-week', typed: ['  1998-12-25 '], prompts: 1},
  {name: 'Cancel on the only prompt', command: 'day-of-week', typed: ['25/12/1998'],
    ways: [CANCEL], prompts: 1},
  {name: 'OK with nothing typed', command: 'day-of-week', typed: [''], prompts: 1},
  {name: 'days apart', command: 'days-apart', typed: ['1/1/1998', '25/12/1998'], prompts: 2},
  {name: 'days apart backwards', command: 'days-apart', typed: ['31/12/9999', '1/1/1753'],
    prompts: 2},
  {name: 'first date rejected: no second prompt', command: 'days-apart', typed: ['29/2/2001'],
    prompts: 1},
  {name: 'second date rejected', command: 'days-apart', typed: ['1/1/1998', '1/1/1700'],
    prompts: 2},
  {name: 'Escape on the first date', command: 'days-apart', typed: ['1/1/1998'], ways: [ESCAPE],
    prompts: 1},
  {name: 'Cancel on the second date', command: 'days-apart', typed: ['1/1/1998', '2/1/1998'],
    ways: [OK, CANCEL], prompts: 2},
  {name: 'Escape on the second date', command: 'days-apart', typed: ['1/1/1998', '2/1/1998'],
    ways: [ENTER, ESCAPE], prompts: 2},
  {name: 'Fridays of a year', command: 'friday-13th', typed: ['1998', '1998'], prompts: 2},
  {name: 'Fridays of 1753 to 9999', command: 'friday-13th', typed: ['1753', '9999'], prompts: 2},
  {name: 'a reversed range of years', command: 'friday-13th', typed: ['2000', '1990'], prompts: 2},
  {name: 'start year with a fraction', command: 'friday-13th', typed: ['1998.5'], prompts: 1},
  {name: 'end year too large', command: 'friday-13th', typed: ['1998', '10000'], prompts: 2},
  {name: 'Cancel on the end year', command: 'friday-13th', typed: ['1998', '1999'],
    ways: [OK, CANCEL], prompts: 2},
  {name: 'Escape on the start year', command: 'friday-13th', typed: ['1998'], ways: [ESCAPE],
    prompts: 1},
  {name: 'festivals', command: 'festivals', typed: ['2000'], prompts: 1},
  {name: 'festivals of 1753', command: 'festivals', typed: ['1753'], prompts: 1},
  {name: 'festivals of no number', command: 'festivals', typed: ['MMXX'], prompts: 1},
  {name: 'facts before the holiday table', command: 'facts', typed: ['1989'], prompts: 1},
  {name: 'facts with the holiday table', command: 'facts', typed: ['9999'], prompts: 1},
  {name: 'facts of a year too small', command: 'facts', typed: ['-5'], prompts: 1},
  {name: 'a life', command: 'life', typed: ['12/5/1960'], prompts: 1},
  {name: 'a life from 1753', command: 'life', typed: ['1/1/1753'], prompts: 1},
  {name: 'born in the future', command: 'life', typed: ['16/6/1996'], prompts: 1},
  {name: 'Cancel on a life', command: 'life', typed: ['12/5/1960'], ways: [CANCEL], prompts: 1},
  {name: 'a month', command: 'month', typed: ['2/2000'], prompts: 1},
  {name: 'a month without its slash', command: 'month', typed: ['2-2000'], prompts: 1},
  {name: 'a month of thirteen', command: 'month', typed: ['13/2000'], prompts: 1},
  {name: 'a year\'s calendar', command: 'year', typed: ['2000'], prompts: 1, px: SMALL_PX},
  {name: 'back to 12 points after it', command: 'month', typed: ['9/1752'], prompts: 1},
  {name: 'a year\'s calendar cancelled', command: 'year', typed: ['2000'], ways: [ESCAPE],
    prompts: 1, px: SMALL_PX},
  {name: 'a year\'s calendar too late: the message at 12 points', command: 'year',
    typed: ['10000'], prompts: 1},
];

const shared = shareSite();

inEngines('every feature shows what tallimere-cli --raw shows', {timeout: 300_000},
    async (t, engine) => {
  // All in one page, one after another, as a user presses them: nothing of one run may reach
  // the next.
  const page = await shared.open(engine, `?locale=en_GB&today=${TODAY}`);
  for (const c of CASES) {
    await t.test(c.name, async () => {
      const ways = c.ways ?? [];
      const answers = c.typed.map((typed, index) =>
        [CANCEL, ESCAPE].includes(ways[index]) ? '' : typed);
      const expected = cli(c.command, answers, {today: TODAY});
      const shown = await press(page, c.command, c.typed, ways);

      assert.equal(shown.asked.length, c.prompts, 'prompts asked');
      assert.equal(shown.open, false, 'the dialog closed');
      assert.equal(shown.text, expected.text);
      assert.equal(shown.red, expected.message, 'red exactly for a message');
      const cancelled = answers.slice(0, c.prompts).includes('');
      assert.equal(shown.outcome,
          expected.message ? 'message' : (cancelled ? 'cancelled' : 'result'));
      assert.equal(shown.fontSize, c.px ?? NORMAL_PX, 'font size');
    });
  }
  assert.deepEqual(await page.errors(), []);
  await page.close();
});

inEngines('the prompts have the window\'s titles and texts', {}, async (t, engine) => {
  const page = await shared.open(engine, `?locale=en_GB&today=${TODAY}`);
  const datePrompt = 'Input a date in your national short date format (e.g. d/m/y in the UK)';
  const expected = {
    'day-of-week': [['Day of the Week', datePrompt]],
    'days-apart': [
      ['Days Apart', 'Input first date in your national short date format (e.g. d/m/y in the UK)'],
      ['Days Apart', 'Input second date in your national short date format (e.g. d/m/y in the UK)'],
    ],
    'friday-13th': [['Friday the 13th.', 'Input start year (yyyy)'],
      ['Friday the 13th.', 'Input end year (yyyy)']],
    'festivals': [['Religious Festivals', 'Input a year (yyyy)']],
    'facts': [['Calendar Facts', 'Input a year (yyyy)']],
    'life': [['This is Your Life',
      'Input your date of birth in your national short date format (e.g. d/m/y in the UK)']],
    'month': [['Month Calendar', 'Input a month and a year (m/yyyy)']],
    'year': [['Year Calendar', 'Input a year (yyyy)']],
  };
  const answer = {'day-of-week': '1/1/2000', 'days-apart': '1/1/2000', 'life': '1/1/1990',
    'month': '1/2000'};
  for (const [command, prompts] of Object.entries(expected)) {
    const typed = prompts.map(() => answer[command] ?? '2000');
    const shown = await press(page, command, typed);
    assert.deepEqual(shown.asked.map((p) => [p.title, p.text]), prompts, command);
  }
  await page.close();
});
