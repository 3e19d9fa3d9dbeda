// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result's address: the fragment names the feature as the command line does and gives its
// answers in the order they were asked, each after a slash and percent-encoded, so that any
// text, a slash of a date included, comes back as it was typed: "#festivals/2027",
// "#days-apart/1%2F1%2F1998/25%2F12%2F1998". The query (?locale, ?today) stays as it is.

// The fragment for the answers of feature `command`.
export function addressOf(command, answers) {
  return `#${[command, ...answers.map((answer) => encodeURIComponent(answer))].join('/')}`;
}

// A part of a fragment as text. A percent sign that encodes nothing stays as it stands, so the
// answer is refused as the same text typed would be.
function decoded(part) {
  try {
    return decodeURIComponent(part);
  } catch {
    return part;
  }
}

// The message for an address with more answers than its feature takes: the command line's,
// which refuses the same answers (`tallimere-cli festivals 2027 2028`) rather than drop one.
export function tooManyAnswers(command) {
  return `too many answers for ${command}`;
}

// The feature's name and the answers of a fragment ("" or "#..."), or null for no fragment.
export function parseAddress(fragment) {
  const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  if (text === '') {
    return null;
  }
  const [command, ...answers] = text.split('/');
  return {command: decoded(command), answers: answers.map(decoded)};
}
