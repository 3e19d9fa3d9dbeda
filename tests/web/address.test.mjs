// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's names and texts of saved files (web/kept_files.js) and its addresses of results
// (web/address.js), in Node alone. The browser tests (browser/keep.test.mjs) compare the
// downloads themselves with tallimere-cli.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {addressOf, parseAddress} from '../../web/address.js';
import {fileNamePart, plainText, SavedFormat, savedFileName} from '../../web/kept_files.js';

test('the text of a file has line feeds and ends with one', () => {
  const cases = [
    {box: 'one\r\ntwo', file: 'one\ntwo\n'},
    {box: 'one\r\ntwo\r\n', file: 'one\ntwo\n'},
    {box: 'one\r\n\r\n', file: 'one\n\n'},
    {box: 'a carriage\rreturn of its own', file: 'a carriage\rreturn of its own\n'},
    {box: '', file: ''},
  ];
  for (const c of cases) {
    assert.equal(plainText(c.box), c.file, JSON.stringify(c.box));
  }
});

test('a file is named after the caption and the answers', () => {
  const cases = [
    {caption: 'Friday the 13th.', part: 'friday-the-13th'},
    {caption: '  This is Your Life  ', part: 'this-is-your-life'},
    {caption: 'Déjà vu -- 2 weeks!', part: 'd-j-vu-2-weeks'},
  ];
  for (const c of cases) {
    assert.equal(fileNamePart(c.caption), c.part, c.caption);
  }
  // The month with two digits; an unknown feature names the file by its caption alone.
  assert.equal(savedFileName('month', 'Month Calendar', {month: 2, year: 1}, SavedFormat.JSON),
      'month-calendar-1-02.json');
  assert.equal(savedFileName('month', 'Month Calendar', {month: 12, year: 9999},
      SavedFormat.TEXT), 'month-calendar-9999-12.txt');
  assert.equal(savedFileName('friday-13th', 'Friday the 13th.', {start: 1753, end: 9999},
      SavedFormat.ICALENDAR), 'friday-the-13th-1753-9999.ics');
  assert.equal(savedFileName('other', 'Other', {}, SavedFormat.TEXT), 'other.txt');
});

test('an address gives back the answers as they were typed', () => {
  const answers = ['25/12/1998', '', ' a b ', '%41', '#?&=/\\', '<b>', 'ünï©ødé 🎉'];
  const address = addressOf('day-of-week', answers);
  assert.match(address, /^#day-of-week(\/[A-Za-z0-9\-_.!~*'()%]*)+$/);
  assert.deepEqual(parseAddress(address), {command: 'day-of-week', answers});
  const cases = [
    {fragment: '', parsed: null},
    {fragment: '#', parsed: null},
    {fragment: '#festivals/2027', parsed: {command: 'festivals', answers: ['2027']}},
    {fragment: '#festivals', parsed: {command: 'festivals', answers: []}},
    {fragment: 'year/2000', parsed: {command: 'year', answers: ['2000']}},
    // A percent sign that encodes nothing stays as it was.
    {fragment: '#year/%E0%A4/100%', parsed: {command: 'year', answers: ['%E0%A4', '100%']}},
  ];
  for (const c of cases) {
    assert.deepEqual(parseAddress(c.fragment), c.parsed, c.fragment);
  }
});
