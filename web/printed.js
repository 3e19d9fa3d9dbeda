// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page prints: the output box's text alone, in its fixed-pitch face and size, a page
// breaking only between lines, as the window prints it. Each line is a block that a page break
// does not cut (a line wider than the paper goes on in the rows under it), and each band of
// three months of the Year Calendar a block of its lines, kept on one page where it fits; the
// empty line after a band may end one page or start the next. The style sheet shows this copy
// for print only and hides the rest of the page. It is made when the browser is about to print,
// so a long result costs nothing until then.
import {
  ERROR_COLOUR, YEAR_CALENDAR_BAND_LINES, YEAR_CALENDAR_HEAD_LINES, YEAR_CALENDAR_POINTS,
} from './constants.js';

// The lines of the box's text (CR LF line breaks), without the empty one after a last break.
function linesOf(text) {
  const lines = text.split('\r\n');
  return lines.length > 1 && lines.at(-1) === '' ? lines.slice(0, -1) : lines;
}

// The runs of lines kept together: [first, count] for each band of the Year Calendar, without
// the empty line after it.
function bandsOf(lineCount) {
  const bands = [];
  for (let first = YEAR_CALENDAR_HEAD_LINES; first + YEAR_CALENDAR_BAND_LINES - 1 <= lineCount;
    first += YEAR_CALENDAR_BAND_LINES) {
    bands.push([first, YEAR_CALENDAR_BAND_LINES - 1]);
  }
  return bands;
}

const lineElement = (text) => {
  const line = document.createElement('div');
  line.className = 'line';
  line.textContent = text === '' ? '\u00a0' : text;  // an empty line keeps its row
  return line;
};

// Ctrl+P, and Cmd+P on a Mac, without Alt or Shift.
const isPrintKey = (event) => (event.ctrlKey || event.metaKey) && !event.altKey &&
  !event.shiftKey && event.key.toLowerCase() === 'p';

export class PrintedCopy {
  #element;
  #box = null;
  #madeFor;  // the box the copy was last made of

  // `element` is the page's print-only copy (Printed).
  constructor(element) {
    this.#element = element;
    window.addEventListener('beforeprint', () => this.make());
    window.matchMedia('print').addEventListener('change', (event) => {
      if (event.matches) {
        this.make();
      }
    });
    // Without a result the print key does nothing, as the window's Print is disabled then; the
    // browser's own menu prints an empty page.
    document.addEventListener('keydown', (event) => {
      if (this.#box === null && isPrintKey(event)) {
        event.preventDefault();
      }
    });
  }

  // The result the output box shows now (a box of the core), or null: the hint, a message, a
  // cancelled run or a prompt, none of which is printed.
  set box(box) {
    this.#box = box;
  }

  // Makes the copy of the box shown, once for each box.
  make() {
    const box = this.#box;
    if (this.#madeFor === box) {
      return;
    }
    this.#madeFor = box;
    if (box === null) {
      this.#element.replaceChildren();
      return;
    }
    const lines = linesOf(box.text);
    const small = box.pointSize === YEAR_CALENDAR_POINTS;
    this.#element.classList.toggle('small', small);
    this.#element.classList.toggle('message', box.colour === ERROR_COLOUR);
    const blocks = [];
    let at = 0;
    for (const [first, count] of small ? bandsOf(lines.length) : []) {
      blocks.push(...lines.slice(at, first).map(lineElement));
      const band = document.createElement('div');
      band.className = 'band';
      band.append(...lines.slice(first, first + count).map(lineElement));
      blocks.push(band);
      at = first + count;
    }
    blocks.push(...lines.slice(at).map(lineElement));
    this.#element.replaceChildren(...blocks);
  }
}
