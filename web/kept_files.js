// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The files a result is saved as, named and written as the window names and writes them: the
// name says what the file holds, the feature's caption and its answers
// ("religious-festivals-2027.ics", "days-apart-1998-01-01-1998-12-25.txt"), and the text is
// the output box's with line feeds, as tallimere-cli writes it without --raw.

// The kinds of file, in the order they are offered, with their extensions and media types.
export const SavedFormat = Object.freeze({
  TEXT: Object.freeze({extension: 'txt', type: 'text/plain;charset=utf-8'}),
  JSON: Object.freeze({extension: 'json', type: 'application/json'}),
  ICALENDAR: Object.freeze({extension: 'ics', type: 'text/calendar;charset=utf-8'}),
});

// The box's text (CR LF line breaks) with a line feed for each line break and one at its end;
// a carriage return of its own stays. The empty text stays empty.
export function plainText(text) {
  const plain = text.replace(/\r\n/g, '\n');
  return plain === '' || plain.endsWith('\n') ? plain : `${plain}\n`;
}

// "Friday the 13th." as "friday-the-13th": its ASCII letters and digits in lower case, each run
// of anything else one hyphen between them.
export function fileNamePart(caption) {
  return caption.split(/[^A-Za-z0-9]+/).filter((word) => word !== '').join('-').toLowerCase();
}

const twoDigits = (number) => String(number).padStart(2, '0');

// The answers as the result's value (its JSON object, docs/json.md) holds them, in the order
// they were asked: dates as ISO dates, years as numbers, a month as yyyy-mm.
const ANSWERS_OF = {
  'day-of-week': (value) => [value.date],
  'days-apart': (value) => [value.first, value.second],
  'friday-13th': (value) => [value.start, value.end],
  'festivals': (value) => [value.year],
  'facts': (value) => [value.year],
  'life': (value) => [value.birthDate],
  'month': (value) => [`${value.year}-${twoDigits(value.month)}`],
  'year': (value) => [value.year],
};

// The name a file of the result of feature `command` (its name on the command line), whose
// button says `caption`, is offered under: `value` is the result's JSON object, `format` one of
// SavedFormat.
export function savedFileName(command, caption, value, format) {
  const answers = Object.hasOwn(ANSWERS_OF, command) ? ANSWERS_OF[command](value) : [];
  return `${[fileNamePart(caption), ...answers].join('-')}.${format.extension}`;
}
