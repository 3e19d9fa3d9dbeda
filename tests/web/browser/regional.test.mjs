// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Dates read and shown in the regional settings the browser's Intl gives, as tallimere-cli
// reads and shows them with Qt's for the same locale.
import assert from 'node:assert/strict';
import {cli, inEngines, press, shareSite} from './support.mjs';

const TODAY = '1996-06-15';

// Each locale with dates typed in its own order (with the trailing full stop of the Hungarian
// and Korean forms, or without), 13 February 2015 as its short date shows it (the pattern's
// year always with four digits), and as the clock box shows it: the same where it fits the box,
// as in the window.
const LOCALES = [
  {name: 'en_GB', date: '25/12/1998', other: '1/1/1998', birth: '12/5/1960', shown: '13/02/2015'},
  {name: 'en_US', date: '12/25/1998', other: '1/1/1998', birth: '5/12/1960', shown: '2/13/2015'},
  {name: 'de_DE', date: '25.12.1998', other: '1.1.98', birth: '12.05.60', shown: '13.02.2015'},
  {name: 'fr_FR', date: '25/12/1998', other: '01/01/1998', birth: '12/05/1960',
    shown: '13/02/2015'},
  {name: 'ja_JP', date: '1998/12/25', other: '1998/1/1', birth: '1960/05/12', shown: '2015/02/13'},
  {name: 'hu_HU', date: '1998. 12. 25.', other: '1998.01.01', birth: '1960. 05. 12',
    shown: '2015. 02. 13.', clock: '2015.02.13'},
  {name: 'ko_KR', date: '98. 12. 25.', other: '1998. 1. 1', birth: '60. 5. 12.',
    shown: '2015. 2. 13.', clock: '2015.2.13'},
  {name: 'sv_SE', date: '1998-12-25', other: '1998-01-01', birth: '1960-05-12',
    shown: '2015-02-13'},
  {name: 'C', date: '25/12/1998', other: '1/1/1998', birth: '12/5/1960', shown: '13/02/2015'},
];

const shared = shareSite();

async function sameAsCli(page, locale, command, answers) {
  const expected = cli(command, answers, {locale, today: TODAY});
  const shown = await press(page, command, answers);
  assert.equal(shown.text, expected.text, `${command} ${answers.join(' ')}`);
  assert.equal(shown.red, expected.message);
  return shown;
}

for (const l of LOCALES) {
  inEngines(`${l.name}: dates are read and shown as tallimere-cli --locale ${l.name} does`, {},
      async (t, engine) => {
    const page = await shared.open(engine, `?locale=${l.name}&today=${TODAY}`);
    const weekday = await sameAsCli(page, l.name, 'day-of-week', [l.date]);
    assert.equal(weekday.outcome, 'result', 'the locale\'s own date is read');
    await sameAsCli(page, l.name, 'days-apart', [l.other, l.date]);
    const life = await sameAsCli(page, l.name, 'life', [l.birth]);
    // The line ends in one full stop, also after a date that has one of its own.
    const milestone = `20000 days on ${l.shown}${l.shown.endsWith('.') ? '' : '.'}\r\n`;
    assert.ok(life.text.includes(milestone), life.text);
    await page.close();

    // The clock in the locale's long form where it fits the box, measured as every engine
    // measures it.
    const clock = await shared.open(engine, `?locale=${l.name}&today=2015-02-13`);
    assert.equal(await clock.waitFor(() => document.getElementById('Text3').value),
        l.clock ?? l.shown);
    assert.deepEqual(await clock.errors(), []);
    await clock.close();
  });
}

inEngines('a date in another order than the locale\'s is no date', {}, async (t, engine) => {
  const page = await shared.open(engine, `?locale=en_GB&today=${TODAY}`);
  const shown = await sameAsCli(page, 'en_GB', 'day-of-week', ['12/25/1998']);
  assert.equal(shown.text, 'Invalid date.');
  await page.close();
});

// WebKitGTK takes the browser's language from LANG, Chromium and Firefox from their settings:
// each started in a locale of the command line's, which the page follows without ?locale.
inEngines('without ?locale the browser\'s own locale decides', {}, async (t, engine) => {
  for (const [browserLocale, name] of [['de-DE', 'de_DE'], ['en-US', 'en_US']]) {
    const page = await shared.open(engine, `?today=${TODAY}`, {locale: browserLocale});
    assert.equal(await page.evaluate(() => document.getElementById('Form1').dataset.locale),
        browserLocale);
    await sameAsCli(page, name, 'life', [name === 'de_DE' ? '12.5.1960' : '5/12/1960']);
    await page.close();
  }
});

// A browser started under LANG=C.UTF-8 (Debian's default environment) or another language that
// is no tag gives navigator.languages what Intl refuses: read as the command line reads the
// environment, C is day/month/year, and the page starts as in any other locale. (Chromium's
// emulation takes no such locale: its own flag sets the languages instead.)
const C_LANGUAGE = {chromium: {launch: {args: ['--accept-lang=C']}}, firefox: {locale: 'C'},
  webkit: {locale: 'C'}};
inEngines('a browser language of C is read as the command line reads C', {},
    async (t, engine) => {
      const page = await shared.open(engine, '?today=2015-02-13', C_LANGUAGE[engine]);
      assert.equal((await page.evaluate(() => navigator.languages))[0], 'C');
      assert.equal(await page.evaluate(() => document.getElementById('Form1').dataset.locale),
          'C');
      assert.equal(await page.waitFor(() => document.getElementById('Text3').value),
          '13/02/2015');
      const expected = cli('day-of-week', ['25/12/1998'], {locale: 'C', today: '2015-02-13'});
      assert.equal((await press(page, 'day-of-week', ['25/12/1998'])).text, expected.text);
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
