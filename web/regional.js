// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The regional settings as the browser knows them: the locale (the browser's own, or ?locale=),
// today's date (the system's, or ?today=) and the locale's short date and short time patterns
// from Intl. The patterns use the letters the core reads (d, dd, M, MM, yy, yyyy; h, hh, H, HH,
// mm, ss, AP; text in single quotes), and the core turns them into the field order, separator
// and display of dates exactly as it does with Qt's patterns in the window and on the command
// line.

// 2 January 2005 at 1:04:05: every field has one digit fewer than its widest form, so the text
// shows whether the locale pads it.
const SAMPLE = new Date(2005, 0, 2, 1, 4, 5);

// A locale without a numeric short date of its own, as Qt's C locale: the core reads and shows
// its dates as day/month/year, dd/MM/yyyy.
export const C_PATTERNS = Object.freeze({date: 'd MMM yyyy', time: 'HH:mm:ss'});

// Text as it stands, written as Qt writes it in its patterns: letters in single quotes, since a
// letter may be a field, and a quote as two; blanks and punctuation bare (so "yy. M. d." and
// not "yy'. 'M'. 'd'.'", which the clock's shorter forms tell apart).
function quoted(text) {
  return text.replaceAll("'", "''").replace(/[A-Za-z]+/g, (letters) => `'${letters}'`);
}

function digitsField(value, short, long) {
  return /^[0-9]+$/.test(value) && value.length === 1 ? short : long;
}

// The pattern of a date or time format, from its parts for the sample.
function patternOf(format, letters) {
  let pattern = '';
  for (const part of format.formatToParts(SAMPLE)) {
    const letter = letters[part.type];
    pattern += letter ? letter(part.value) : quoted(part.value);
  }
  return pattern;
}

// The short date and short time patterns of a locale (a BCP 47 tag), in the Gregorian
// calendar with Latin digits whatever the locale's own.
export function patternsFor(tag) {
  const options = {calendar: 'gregory', numberingSystem: 'latn'};
  const date = new Intl.DateTimeFormat(tag, {...options, dateStyle: 'short'});
  const time = new Intl.DateTimeFormat(tag, {...options, timeStyle: 'short'});
  const twelveHour = ['h11', 'h12'].includes(time.resolvedOptions().hourCycle);
  return {
    date: patternOf(date, {
      day: (value) => digitsField(value, 'd', 'dd'),
      month: (value) => (/^[0-9]+$/.test(value) ? digitsField(value, 'M', 'MM') : 'MMM'),
      year: (value) => (value.length === 2 ? 'yy' : 'yyyy'),
    }),
    time: patternOf(time, {
      hour: (value) => (twelveHour ? digitsField(value, 'h', 'hh') : digitsField(value, 'H', 'HH')),
      minute: () => 'mm',
      second: () => 'ss',
      dayPeriod: () => 'AP',
    }),
  };
}

// A locale's name without its codeset and modifier ("en_GB.UTF-8@euro" names en_GB), with a
// hyphen for an underscore, as a BCP 47 tag writes it.
const withoutCodeset = (name) => name.replace(/[.@].*$/, '');
const isCName = (name) => ['C', 'POSIX'].includes(withoutCodeset(name).toUpperCase());

// The tag of a locale the browser's Intl has, from a name as --locale takes it, or null for a
// name that is no tag (Intl refuses it) or one no locale of the browser answers to.
function supportedTag(name) {
  try {
    const [tag] = Intl.getCanonicalLocales(withoutCodeset(name).replaceAll('_', '-'));
    return Intl.DateTimeFormat.supportedLocalesOf([tag]).length === 1 ? tag : null;
  } catch (error) {
    if (error instanceof RangeError || error instanceof TypeError) {
      return null;
    }
    throw error;
  }
}

// The browser's own locale, from its languages in order (navigator.languages) as the command
// line reads the environment's: C and POSIX (a browser started under LANG=C.UTF-8 gives "C")
// are Qt's C locale, day/month/year; a language that is no tag, or that no locale of the browser
// answers to, gives way to the next; after the last, the browser's default.
export function browserLocale(languages) {
  for (const language of languages ?? []) {
    if (typeof language !== 'string') {
      continue;
    }
    if (isCName(language)) {
      return {tag: withoutCodeset(language).toUpperCase(), isC: true};
    }
    const tag = supportedTag(language);
    if (tag !== null) {
      return {tag, isC: false};
    }
  }
  return {tag: new Intl.DateTimeFormat().resolvedOptions().locale, isC: false};
}

// The locale to use: the one named (en_GB or en-GB, as --locale takes it, with any codeset; C
// and POSIX for Qt's C locale), else the browser's. `known` is false for a name no locale
// answers to.
export function resolveLocale(name, browserLocales) {
  if (name === null || name === '') {
    return {...browserLocale(browserLocales), known: true};
  }
  if (isCName(name)) {
    return {tag: withoutCodeset(name).toUpperCase(), known: true, isC: true};
  }
  const tag = supportedTag(name);
  if (tag !== null) {
    return {tag, known: true, isC: false};
  }
  return {...browserLocale(browserLocales), known: false};
}

// The date of ?today=YYYY-MM-DD, in years 1 to 9999, or null.
export function parseToday(text) {
  const match = /^([0-9]{4})-([0-9]{2})-([0-9]{2})$/.exec(text ?? '');
  if (!match) {
    return null;
  }
  const [year, month, day] = match.slice(1).map(Number);
  const check = new Date(0);
  check.setUTCFullYear(year, month - 1, day);
  if (year < 1 || check.getUTCFullYear() !== year || check.getUTCMonth() !== month - 1 ||
      check.getUTCDate() !== day) {
    return null;
  }
  return {year, month, day};
}

// Local civil time in seconds from 1 January 1970, 00:00, as the core counts it: the date of
// `today` when given (else the system's) with the time of day of `now`.
export function localSeconds(now, today = null) {
  const moment = new Date(0);
  moment.setUTCFullYear(today ? today.year : now.getFullYear(),
      today ? today.month - 1 : now.getMonth(), today ? today.day : now.getDate());
  moment.setUTCHours(now.getHours(), now.getMinutes(), now.getSeconds(), 0);
  return moment.getTime() / 1000;
}
