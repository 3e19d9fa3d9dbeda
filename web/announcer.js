// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Says a text once to a screen reader, without moving the focus: through a polite live region
// (role status, which shows nothing), emptied and then given the text a moment later, so that
// the same text twice in a row is a change each time and is said again.
const SAY_AFTER_MS = 100;  // after the emptying, long enough for it to be a change of its own

export class Announcer {
  #region;
  #pending = 0;

  // `region` is the live region, Announcement.
  constructor(region) {
    this.#region = region;
  }

  // Says `text` once; an earlier text not yet said is dropped.
  say(text) {
    this.clear();
    this.#pending = window.setTimeout(() => {
      this.#region.textContent = text;
    }, SAY_AFTER_MS);
  }

  // Says nothing more: the region holds no text, which a screen reader could read again once
  // the page behind a closed dialog is back, and an earlier text not yet said is dropped.
  clear() {
    window.clearTimeout(this.#pending);
    this.#region.textContent = '';
  }
}
