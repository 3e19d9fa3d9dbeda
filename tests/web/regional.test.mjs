// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's regional settings (web/regional.js) in Node alone, with Node's own Intl: the
// patterns of a locale, the locale a name resolves to, ?today= and the moment the core is
// given. The page itself, with Chromium's Intl, is tested in browser/regional.test.mjs.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {browserLocale, localSeconds, parseToday, patternsFor, resolveLocale} from
  '../../web/regional.js';

// A pattern of the core's letters applied to a date, written here on its own: quoted text as it
// stands ('' a quote), a run of one field letter as that field, anything else as it stands.
function render(pattern, date) {
  const pad = (value, width) => String(value).padStart(width, '0');
  const fields = {
    d: () => date.getDate(), dd: () => pad(date.getDate(), 2),
    M: () => date.getMonth() + 1, MM: () => pad(date.getMonth() + 1, 2),
    yy: () => pad(date.getFullYear() % 100, 2), yyyy: () => pad(date.getFullYear(), 4),
    H: () => date.getHours(), HH: () => pad(date.getHours(), 2),
    mm: () => pad(date.getMinutes(), 2), ss: () => pad(date.getSeconds(), 2),
  };
  let text = '';
  for (let at = 0; at < pattern.length;) {
    if (pattern[at] === '\'') {
      const end = pattern.indexOf('\'', at + 1);
      text += end === at + 1 ? '\'' : pattern.slice(at + 1, end).replaceAll('\'\'', '\'');
      at = end + 1;
      continue;
    }
    let end = at + 1;
    while (end < pattern.length && pattern[end] === pattern[at]) {
      ++end;
    }
    const field = fields[pattern.slice(at, end)];
    text += field ? field() : pattern.slice(at, end);
    at = end;
  }
  return text;
}

// Worked examples: the patterns Qt gives these locales (docs/web.md compares them), which the
// window and tallimere-cli use.
test('a locale\'s short date and time patterns are those Qt gives it', () => {
  const cases = [
    {tag: 'en-GB', date: 'dd/MM/yyyy', time: 'HH:mm'},
    {tag: 'de-DE', date: 'dd.MM.yy', time: 'HH:mm'},
    {tag: 'fr-FR', date: 'dd/MM/yyyy', time: 'HH:mm'},
    {tag: 'ja-JP', date: 'yyyy/MM/dd', time: 'H:mm'},
    {tag: 'hu-HU', date: 'yyyy. MM. dd.', time: 'H:mm'},
    {tag: 'sv-SE', date: 'yyyy-MM-dd', time: 'HH:mm'},
    {tag: 'fr-CA', date: 'yyyy-MM-dd', time: 'HH \'h\' mm'},
    // A twelve-hour clock: AM or PM where the locale puts it, after a blank (a narrow no-break
    // space in newer locale data) or before one.
    {tag: 'en-US', date: 'M/d/yy', time: /^h:mm\sAP$/u},
    {tag: 'ko-KR', date: 'yy. M. d.', time: /^AP\sh:mm$/u},
  ];
  for (const c of cases) {
    const patterns = patternsFor(c.tag);
    assert.equal(patterns.date, c.date, c.tag);
    if (c.time instanceof RegExp) {
      assert.match(patterns.time, c.time, c.tag);
    } else {
      assert.equal(patterns.time, c.time, c.tag);
    }
  }
});

// For many locales, the pattern shows other dates and 24-hour times as Intl itself writes them:
// the fields where Intl has them, padded as Intl pads them, and the text between them.
test('a locale\'s patterns show dates and times as Intl writes them', () => {
  const tags = ['en-GB', 'en-US', 'de-DE', 'fr-FR', 'ja-JP', 'hu-HU', 'ko-KR', 'sv-SE', 'bg-BG',
    'ar-EG', 'fr-CA', 'nl-NL', 'pl-PL', 'ru-RU', 'zh-CN', 'es-ES', 'it-IT', 'pt-BR', 'fi-FI',
    'cs-CZ', 'da-DK', 'nb-NO', 'tr-TR', 'he-IL', 'th-TH', 'en-CA', 'en-AU', 'de-CH', 'kkj-CM'];
  const moments = [new Date(2005, 0, 2, 1, 4, 5), new Date(2026, 11, 28, 20, 58, 58),
    new Date(1999, 9, 10, 10, 10, 10)];
  const options = {calendar: 'gregory', numberingSystem: 'latn'};
  for (const tag of tags) {
    const patterns = patternsFor(tag);
    const date = new Intl.DateTimeFormat(tag, {...options, dateStyle: 'short'});
    const time = new Intl.DateTimeFormat(tag, {...options, timeStyle: 'short'});
    const twelveHour = ['h11', 'h12'].includes(time.resolvedOptions().hourCycle);
    // Its parts joined: format() itself writes some blanks of the locale data (U+202F) as
    // spaces, its parts as they stand.
    const written = (format, moment) => format.formatToParts(moment).map((part) => part.value)
        .join('');
    for (const moment of moments) {
      assert.equal(render(patterns.date, moment), written(date, moment), `${tag} ${moment}`);
      if (!twelveHour) {  // the core writes AM and PM in English, Intl in the locale's words
        assert.equal(render(patterns.time, moment), written(time, moment), `${tag} ${moment}`);
      }
    }
  }
});

test('a locale name resolves as --locale takes it, else to the browser\'s locale', () => {
  const browser = ['de-DE', 'en-US'];
  const cases = [
    {name: null, tag: 'de-DE', known: true, isC: false},
    {name: '', tag: 'de-DE', known: true, isC: false},
    {name: 'en_GB', tag: 'en-GB', known: true, isC: false},
    {name: 'en-GB', tag: 'en-GB', known: true, isC: false},
    {name: 'en_GB.UTF-8@euro', tag: 'en-GB', known: true, isC: false},
    {name: 'hu_HU.UTF-8', tag: 'hu-HU', known: true, isC: false},
    {name: 'C', tag: 'C', known: true, isC: true},
    {name: 'POSIX', tag: 'POSIX', known: true, isC: true},
    {name: 'xx_YY', tag: 'de-DE', known: false, isC: false},  // a tag no locale answers to
    {name: 'en_GB!!', tag: 'de-DE', known: false, isC: false},  // no tag at all
    {name: 'xx_YY\nzz', tag: 'de-DE', known: false, isC: false},
  ];
  for (const c of cases) {
    assert.deepEqual(resolveLocale(c.name, browser), {tag: c.tag, known: c.known, isC: c.isC},
        JSON.stringify(c.name));
  }
});

// The browser's languages as the command line reads the environment's: C and POSIX in any case
// and with any codeset as Qt's C locale, a language Intl refuses passed over for the next, and
// the browser's default after the last. (A browser under LANG=C.UTF-8 gives ["C"].)
test('the browser\'s languages are read as the command line reads the environment', () => {
  const fallback = new Intl.DateTimeFormat().resolvedOptions().locale;
  const cases = [
    {languages: ['C'], tag: 'C', isC: true},
    {languages: ['C.UTF-8'], tag: 'C', isC: true},
    {languages: ['POSIX', 'de-DE'], tag: 'POSIX', isC: true},
    {languages: ['posix'], tag: 'POSIX', isC: true},
    {languages: ['c'], tag: 'C', isC: true},
    {languages: ['de_DE.UTF-8'], tag: 'de-DE', isC: false},
    {languages: ['en_GB!!', 'de-DE'], tag: 'de-DE', isC: false},  // no tag: the next
    {languages: ['', 'x', 'hu-HU'], tag: 'hu-HU', isC: false},
    {languages: ['en-GB', 'C'], tag: 'en-GB', isC: false},  // in order
    {languages: ['xx-YY-zz!'], tag: fallback, isC: false},  // none: the default
    {languages: [], tag: fallback, isC: false},
    {languages: undefined, tag: fallback, isC: false},
  ];
  for (const c of cases) {
    assert.deepEqual(browserLocale(c.languages), {tag: c.tag, isC: c.isC},
        JSON.stringify(c.languages));
  }
  // An unknown ?locale falls back to those languages in the same way.
  assert.deepEqual(resolveLocale('xx_YY', ['C']), {tag: 'C', known: false, isC: true});
  assert.deepEqual(resolveLocale(null, ['C']), {tag: 'C', known: true, isC: true});
  assert.deepEqual(resolveLocale('C.UTF-8', ['de-DE']), {tag: 'C', known: true, isC: true});
});

test('?today takes a date of years 1 to 9999 as YYYY-MM-DD, and nothing else', () => {
  const cases = [
    ['2026-12-22', {year: 2026, month: 12, day: 22}],
    ['2000-02-29', {year: 2000, month: 2, day: 29}],  // a leap day of a century
    ['0001-01-01', {year: 1, month: 1, day: 1}],
    ['0099-12-31', {year: 99, month: 12, day: 31}],  // not taken as 1999
    ['9999-12-31', {year: 9999, month: 12, day: 31}],
    ['1900-02-29', null],  // no leap day
    ['2001-02-29', null],
    ['1996-13-01', null],
    ['1996-00-10', null],
    ['1996-04-31', null],
    ['0000-01-01', null],
    ['2000-1-01', null],
    [' 2000-01-01', null],
    ['2000-01-01T00:00', null],
    ['10000-01-01', null],
    ['', null],
    [null, null],
  ];
  for (const [text, expected] of cases) {
    assert.deepEqual(parseToday(text), expected, JSON.stringify(text));
  }
});

// Seconds of local civil time, whatever the time zone: the date (the system's, or ?today's)
// and the time of day of the moment, as if they were UTC, with the fraction of a second
// dropped. Checked in time zones east and west of Greenwich, with and without daylight saving.
test('the moment the core is given is local civil time in seconds from 1970', (t) => {
  const zone = process.env.TZ;
  t.after(() => {
    if (zone === undefined) {
      delete process.env.TZ;
    } else {
      process.env.TZ = zone;
    }
  });
  // 0001-01-01 is 719,162 days before 1970-01-01.
  const firstDay = -719_162 * 86_400;
  for (const timeZone of ['UTC', 'Europe/Berlin', 'Asia/Kolkata', 'America/St_Johns',
    'Pacific/Kiritimati']) {
    process.env.TZ = timeZone;
    const cases = [
      {now: new Date(2026, 11, 28, 8, 10, 35, 750), today: null,
        seconds: Date.UTC(2026, 11, 28, 8, 10, 35) / 1000},
      {now: new Date(2026, 6, 1, 23, 59, 59, 999), today: null,
        seconds: Date.UTC(2026, 6, 1, 23, 59, 59) / 1000},
      {now: new Date(2026, 11, 28, 8, 10, 35), today: {year: 1996, month: 6, day: 15},
        seconds: Date.UTC(1996, 5, 15, 8, 10, 35) / 1000},
      {now: new Date(2026, 11, 28, 0, 0, 1), today: {year: 1, month: 1, day: 1},
        seconds: firstDay + 1},
      {now: new Date(2026, 11, 28, 23, 59, 59), today: {year: 9999, month: 12, day: 31},
        seconds: Date.UTC(9999, 11, 31, 23, 59, 59) / 1000},
    ];
    for (const c of cases) {
      assert.equal(localSeconds(c.now, c.today), c.seconds, `${timeZone} ${c.now.toString()}`);
    }
  }
});
