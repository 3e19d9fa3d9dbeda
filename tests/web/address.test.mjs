// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's addresses of results (web/address.js), in Node alone. The names and bytes of the
// files the Keep menu saves come from the core (tests/formats/file_name_test.cpp,
// plain_text_test.cpp); the browser tests (browser/keep.test.mjs) compare the downloads with
// tallimere-cli.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {addressOf, parseAddress} from '../../web/address.js';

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
