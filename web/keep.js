// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping a result: the Keep menu saves it as the window's Save As does, as a download made in
// the page (a Blob's address: nothing leaves the browser), or prints it. The menu's button
// shows only while a result is in the output box, and then only when the pointer is over the
// box or the focus on the button (it is last in the Tab order) or the menu open, so at rest
// the page shows what the design shows; Alt+K opens the menu from anywhere on the page.
//
//   Save as Text       the box's text with line feeds, as tallimere-cli writes it
//   Save as JSON       tallimere-cli --format json
//   Save as iCalendar  tallimere-cli --format ics, where the result holds dates of events
//   Print...           the browser's print dialog (web/printed.js)
//
// The Save items are the table of renderings (RENDERINGS, from the build), each offered where
// the result has something to write in it; the core's module of files (tallimere_files.js,
// loaded with the first result) makes each file and names it as the window's Save As does.
import {Outcome, RENDERINGS} from './constants.js';

// A Blob's address is given back this long after its download starts.
const REVOKE_AFTER_MS = 60_000;

// Alt+K (Option+K on a Mac), without Ctrl, Cmd or Shift: by the key's place, so that a Mac's
// Option, which types another letter, opens it too.
const isKeepKey = (event) => event.altKey && !event.ctrlKey && !event.metaKey &&
  !event.shiftKey && event.code === 'KeyK';

function download(text, name, type) {
  const address = URL.createObjectURL(new Blob([text], {type}));
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  link.click();
  window.setTimeout(() => URL.revokeObjectURL(address), REVOKE_AFTER_MS);
}

export class KeepMenu {
  #button;
  #menu;
  #items;
  #kept = null;
  #offered = null;  // the extensions of the files the kept result has, once they are known
  #opener = null;  // what had the focus when the menu opened, which gets it back as it closes
  #isOpen = false;
  #files;  // resolves to the core that makes the files (web/core.js), loaded with the first result
  #filesCore = null;  // that core, once it is there

  // `button` opens `menu`, which holds Print... (data-keep "print"); the Save items, one a
  // rendering (data-keep its extension), go before it. `print` prints the page. `files` gives
  // a promise of the core that makes the files, the same each time.
  constructor({button, menu, print, files}) {
    this.#button = button;
    this.#menu = menu;
    this.#files = files;
    const first = menu.firstElementChild;
    for (const rendering of RENDERINGS) {
      const item = document.createElement('div');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.dataset.keep = rendering.extension;
      item.textContent = `Save as ${rendering.title} (.${rendering.extension})`;
      menu.insertBefore(item, first);
    }
    this.#items = [...menu.querySelectorAll('[role="menuitem"]')];
    button.addEventListener('click', () => (this.isOpen ? this.close() : this.open()));
    button.addEventListener('keydown', (event) => {
      if (['ArrowDown', 'ArrowUp'].includes(event.key)) {
        event.preventDefault();
        this.open(event.key === 'ArrowUp' ? -1 : 0);
      }
    });
    menu.addEventListener('keydown', (event) => this.#key(event));
    menu.addEventListener('click', (event) => {
      const item = event.target.closest('[role="menuitem"]');
      if (item !== null) {
        this.close();
        this.#choose(item.dataset.keep, print);
      }
    });
    menu.addEventListener('mousemove', (event) => {
      event.target.closest('[role="menuitem"]')?.focus();
    });
    // A press anywhere else, or the focus going elsewhere, closes it, as a menu closes.
    document.addEventListener('mousedown', (event) => {
      if (this.isOpen && !menu.contains(event.target) && !button.contains(event.target)) {
        this.close(false);
      }
    });
    menu.addEventListener('focusout', (event) => {
      if (this.isOpen && !menu.contains(event.relatedTarget) && event.relatedTarget !== button) {
        this.close(false);
      }
    });
    document.addEventListener('keydown', (event) => {
      if (isKeepKey(event) && this.#kept !== null && !button.hidden &&
          document.querySelector('dialog[open]') === null) {
        event.preventDefault();
        this.open();
      }
    });
  }

  get isOpen() {
    return this.#isOpen;
  }

  // The result now in the output box ({feature, answers, moment, patterns}: the feature's
  // number, and the answers, moment and patterns of its run), or null when the box holds none:
  // a message, the hint, a cancelled run. The button shows once the core that makes the files
  // is there (at the first result, when it loads); a module that does not load leaves Print...
  // alone in the menu.
  set kept(kept) {
    this.#kept = kept;
    this.#offered = null;
    this.close(false);
    this.#button.hidden = kept === null || this.#filesCore === null;
    if (kept !== null && this.#filesCore === null) {
      this.#files().catch(() => ({file: () => null})).then((core) => {
        this.#filesCore = core;
        this.#button.hidden = this.#kept !== kept;
      });
    }
  }

  // Opens the menu with the focus on item `first` of those offered (-1 the last).
  open(first = 0) {
    if (this.#kept === null || this.#button.hidden) {
      return;
    }
    // Known from the files themselves, made once for each result: the longest Friday list's
    // calendar takes some 50 ms.
    const kept = this.#kept;
    this.#offered ??= new Set(RENDERINGS.filter((_, rendering) =>
      this.#file(kept, rendering) !== null).map((rendering) => rendering.extension));
    for (const item of this.#items) {
      item.hidden = item.dataset.keep !== 'print' && !this.#offered.has(item.dataset.keep);
    }
    if (!this.isOpen) {
      this.#opener = document.activeElement;
    }
    this.#isOpen = true;
    this.#menu.hidden = false;
    this.#button.setAttribute('aria-expanded', 'true');
    this.#shown().at(first).focus();
  }

  // Closes the menu; where `refocus` says so, the focus goes back where it was when the menu
  // opened: the button, or wherever Alt+K was pressed (the button where that is gone). The
  // menu is then hidden two frames later, once the browser has told a screen reader where the
  // focus went: one told in the same frame that the focus's menu is gone takes the focus's new
  // place for no move of it (Orca does), and says nothing.
  close(refocus = true) {
    if (!this.isOpen) {
      return;
    }
    this.#isOpen = false;  // the focus leaving the menu below closes nothing more
    this.#button.setAttribute('aria-expanded', 'false');
    const opener = this.#opener;
    this.#opener = null;
    const back = opener?.isConnected && opener !== document.body ? opener : this.#button;
    if (!refocus || back.hidden) {
      this.#menu.hidden = true;
      return;
    }
    back.focus();
    window.requestAnimationFrame(() => window.requestAnimationFrame(() => {
      this.#menu.hidden ||= !this.isOpen;
    }));
  }

  #shown() {
    return this.#items.filter((item) => !item.hidden);
  }

  // The keys of a menu: the arrows, Home and End move, Enter and Space choose, Escape and Tab
  // close.
  #key(event) {
    const shown = this.#shown();
    const at = shown.indexOf(document.activeElement);
    const moves = {ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: shown.length - 1};
    if (Object.hasOwn(moves, event.key)) {
      event.preventDefault();
      shown[(moves[event.key] + shown.length) % shown.length].focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      document.activeElement.click();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      this.close();
    } else if (event.key === 'Tab') {
      this.close(false);
    }
  }

  // The file of the kept run's result in rendering number `rendering` ({text, name}), or null
  // where it has nothing to write in it.
  #file(kept, rendering) {
    const stamp = Math.floor(Date.now() / 1000);
    const file = this.#filesCore.file(kept.feature, rendering, kept.answers, kept.moment, stamp,
        kept.patterns);
    return file?.outcome === Outcome.RESULT && file.text !== '' ? file : null;
  }

  #choose(what, print) {
    const kept = this.#kept;
    if (kept === null) {
      return;
    }
    if (what === 'print') {
      print();
      return;
    }
    const rendering = RENDERINGS.findIndex((row) => row.extension === what);
    const file = this.#file(kept, rendering);
    if (file !== null) {
      download(file.text, file.name, RENDERINGS[rendering].type);
    }
  }
}
