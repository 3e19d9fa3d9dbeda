// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box as the window's: it shows a box of the core, its text in the box's colour and
// size; its view scrolls by whole rows, by the keys, the wheel, a finger and its scroll bar
// (web/scroll_bar.js). The view keeps its four-pixel margin at the top and shows only the rows
// that fit whole above the one at the bottom, wherever it is scrolled.
//
// For a screen reader the view is a read-only text box with a caret, which the keys move a row
// at a time as they scroll (the caret stays on the row it is on while the text can scroll no
// further), so that the reader says each row it comes to; the caret shows nothing. Each new
// text is said once by an Announcer: the first line of a result, the whole of a message.
import {ERROR_COLOUR, YEAR_CALENDAR_POINTS} from './constants.js';
import {fontOf} from './font.js';
import {ScrollBar} from './scroll_bar.js';

const MARGIN = 4;  // blank pixels around the text, as the window leaves
const WHEEL_ROWS = 3;  // rows per notch of a mouse wheel
const WHEEL_NOTCH_PX = 100;  // what the browser counts for a notch, in pixels
const BLOCK_LINES = 500;  // a long text is shown in blocks of this many lines
const SETTLED_MS = 150;  // a swipe has ended once the view has not scrolled for this long

// The place in the text at a point of the window: {node, offset}, or null.
function positionAt(x, y) {
  if (document.caretPositionFromPoint) {
    const position = document.caretPositionFromPoint(x, y);
    return position && {node: position.offsetNode, offset: position.offset};
  }
  const range = document.caretRangeFromPoint?.(x, y);
  return range ? {node: range.startContainer, offset: range.startOffset} : null;
}

// A block of the text as one text node per line. Chromium counts a line's carriage return in the
// text it gives a screen reader but not in the line it lays out: in one text node of many lines
// each line would be read a character further on than the one before. The user's selection
// stays where it is in the text; so does `place` ({node, offset}), which is returned for the
// new nodes where given. Splitting the 14,000 lines of a long Friday list at once would double
// the time it takes to show it, so each block is split as it comes into sight.
function splitLines(block, place = null) {
  const node = block.firstChild;
  if (node === null || node !== block.lastChild || node.nodeType !== Node.TEXT_NODE ||
      node.data.indexOf('\n') === node.data.length - 1 || !node.data.includes('\n')) {
    return place;
  }
  const nodes = node.data.split(/(?<=\n)/).map((line) => document.createTextNode(line));
  // The place at `offset` in the old node, among the new.
  const moved = (offset) => {
    let index = 0;
    while (index < nodes.length - 1 && offset >= nodes[index].length) {
      offset -= nodes[index].length;
      ++index;
    }
    return {node: nodes[index], offset};
  };
  const selection = document.getSelection();
  const ends = selection !== null && (selection.anchorNode === node ||
      selection.focusNode === node) ?
    [[selection.anchorNode, selection.anchorOffset], [selection.focusNode, selection.focusOffset]]
      .map(([at, offset]) => (at === node ? moved(offset) : {node: at, offset})) : null;
  block.replaceChildren(...nodes);
  if (ends !== null) {
    selection.setBaseAndExtent(ends[0].node, ends[0].offset, ends[1].node, ends[1].offset);
  }
  return place !== null && place.node === node ? moved(place.offset) : place;
}

export class OutputView {
  #box;
  #view;
  #scrollBar;
  #rows = 1;
  #wheelRows = 0;  // a part of a row, left over from a small turn of the wheel
  #characterWidths = new Map();  // the advance of each font of the text, once its face is loaded
  #announcer;
  #caretRow = 0;  // the row of the caret, from the first of the text
  #caretRows = 1;  // the rows the caret can be on: the empty row after a last line break aside
  #fingers = 0;  // the fingers on the view
  #emptyLastRow = 0;  // 1 where the text ends in a line break, which leaves an empty row
  #settling = 0;  // the timer that ends a swipe once the view stands still, or 0

  // `box` is Text1, `view` its text view, `bar` its scroll bar; `announcer` says each new text.
  constructor(box, view, bar, announcer) {
    this.#box = box;
    this.#view = view;
    this.#announcer = announcer;
    this.#scrollBar = new ScrollBar(bar, this);
    view.addEventListener('scroll', () => this.#scrolled());
    view.addEventListener('scrollend', () => this.#swipeEnded());
    for (const type of ['touchstart', 'touchend', 'touchcancel']) {
      view.addEventListener(type, (event) => this.#fingersOn(event), {passive: true});
    }
    view.addEventListener('wheel', (event) => this.#wheel(event), {passive: false});
    bar.addEventListener('wheel', (event) => this.#wheel(event), {passive: false});
    view.addEventListener('keydown', (event) => this.#key(event));
    view.addEventListener('focus', () => this.#showCaret(true));
    // A box that changes its height (a phone turned) keeps its text and the row in sight.
    new ResizeObserver(() => this.#fit()).observe(view);
    this.reset();
  }

  // Shows a box of the core: its text, its colour and size; `outcome` names how its run ended
  // (the box's data-outcome). The text stays as the core wrote it, byte for byte: the carriage
  // return before each line feed is a blank at the end of its line, which takes no room. A long
  // text (the Friday list runs to 14,000 lines) is shown in blocks of lines that the browser
  // lays out only when they come into sight, so it shows at once; each block is sized beforehand
  // from its lines and the characters a row holds.
  show(box, outcome) {
    this.#box.classList.toggle('message', box.colour === ERROR_COLOUR);
    this.#box.classList.toggle('small', box.pointSize === YEAR_CALENDAR_POINTS);
    this.#box.dataset.outcome = outcome;
    this.#view.scrollTop = 0;  // while the old text is laid out, so this costs no layout of the new
    this.#view.replaceChildren(...this.#blocksOf(box.text));
    this.reset(box.text.endsWith('\n'));
    if (box.text !== '') {
      this.#announcer.say(box.colour === ERROR_COLOUR ? box.text : box.text.split('\r')[0]);
    }
  }

  // The height of a row at the view's present font size, in pixels.
  get rowHeight() {
    return parseFloat(getComputedStyle(this.#view).lineHeight);
  }

  // The rows a page holds: those that fit whole between the margins, less a pixel (as the
  // window counts them); the bar scrolls the first of them from 0 to `range`.
  get pageRows() {
    return Math.max(1, Math.floor((this.#view.clientHeight - 2 * MARGIN - 1) / this.rowHeight));
  }

  get range() {
    return Math.max(0, this.#rows - this.pageRows);
  }

  // The first row in sight.
  get value() {
    return Math.round(this.#view.scrollTop / this.rowHeight);
  }

  set value(row) {
    const wanted = Math.min(this.range, Math.max(0, Math.round(row)));
    this.#view.scrollTop = wanted * this.rowHeight;
    this.#scrollBar.layOut();
  }

  // After a new text or font size: the rows counted anew, the margins set, from the top. A text
  // that ends in a line break has an empty row after it, as in the window, which the browser
  // does not lay out: `endsInLineBreak` says so.
  reset(endsInLineBreak = false) {
    const rowHeight = this.rowHeight;
    const first = this.#view.firstElementChild;
    const last = this.#view.lastElementChild;
    const height = first === null ? rowHeight :
      last.offsetTop + last.offsetHeight - first.offsetTop;
    this.#emptyLastRow = endsInLineBreak ? 1 : 0;
    this.#rows = Math.max(1, Math.round(height / rowHeight) + this.#emptyLastRow);
    this.#caretRows = Math.max(1, this.#rows - this.#emptyLastRow);
    this.#fit();
    this.value = 0;
    this.#caretRow = 0;
  }

  // The margins for the view's height: only whole rows above the bottom margin show, the rest
  // is blank; at the end of the text the last row is the last of a page.
  #fit() {
    const rowHeight = this.rowHeight;
    const shownRows = Math.max(1,
        Math.floor((this.#view.clientHeight - 2 * MARGIN) / rowHeight));
    this.#box.style.setProperty('--rows-bottom', `${MARGIN + shownRows * rowHeight}px`);
    this.#view.style.paddingBottom = `${Math.max(0,
        this.#view.clientHeight - MARGIN - (this.pageRows - this.#emptyLastRow) * rowHeight)}px`;
    const row = this.value;
    this.value = row;  // within the range of the new height, the bar laid out anew
  }

  // The text cut after every BLOCK_LINES-th line break, each piece in a block of its own. Each
  // line is to be a text node of its own (#splitLines), once the block comes into sight: the
  // last block, which is all of a short text, at once.
  #blocksOf(text) {
    const style = getComputedStyle(this.#view);
    const rowHeight = parseFloat(style.lineHeight);
    const columns = Math.max(1, Math.floor(
        (this.#view.clientWidth - parseFloat(style.paddingLeft) -
         parseFloat(style.paddingRight)) / this.#characterWidth(fontOf(this.#view))));
    const blocks = [];
    let start = 0;
    while (start < text.length || blocks.length === 0) {
      let end = start;
      let rows = 0;
      for (let line = 0; line < BLOCK_LINES && end < text.length; ++line) {
        const lineEnd = text.indexOf('\n', end);
        const stop = lineEnd < 0 ? text.length : lineEnd;
        rows += Math.max(1, Math.ceil((stop - end - 1) / columns));
        end = lineEnd < 0 ? text.length : lineEnd + 1;
      }
      const block = document.createElement('div');
      block.textContent = text.slice(start, end);
      if (end < text.length) {
        block.className = 'lines';
        block.style.containIntrinsicBlockSize = `auto ${rows * rowHeight}px`;
        block.addEventListener('contentvisibilityautostatechange', (event) => {
          if (!event.skipped) {
            splitLines(block);
          }
        });
      } else {
        splitLines(block);
      }
      blocks.push(block);
      start = end;
    }
    return blocks;
  }

  // The advance of the text's fixed-pitch face, measured once its face is loaded.
  #characterWidth(font) {
    if (this.#characterWidths.has(font)) {
      return this.#characterWidths.get(font);
    }
    const context = document.createElement('canvas').getContext('2d');
    context.font = font;
    const width = context.measureText('0'.repeat(100)).width / 100;
    if (document.fonts.check(font)) {
      this.#characterWidths.set(font, width);
    }
    return width;
  }

  // Scrolled by a finger, which the view follows pixel by pixel until the swipe has ended and
  // the view stands still (its momentum spent); scrolled any other way (a selection dragged past
  // the edge, the browser finding text), at once to the nearest whole row.
  #scrolled() {
    if (this.#fingers > 0 || this.#settling !== 0) {
      this.#scrollBar.layOut();
      if (this.#fingers === 0) {
        window.clearTimeout(this.#settling);
        this.#settling = window.setTimeout(() => this.#swipeEnded(), SETTLED_MS);
      }
      return;
    }
    this.#snap();
  }

  #fingersOn(event) {
    this.#fingers = event.touches.length;
    window.clearTimeout(this.#settling);
    this.#settling = this.#fingers > 0 ? 0 :
      window.setTimeout(() => this.#swipeEnded(), SETTLED_MS);
  }

  // The end of a swipe, or of any scroll: to the nearest whole row, unless a finger is still on
  // the view.
  #swipeEnded() {
    if (this.#fingers > 0) {
      return;
    }
    window.clearTimeout(this.#settling);
    this.#settling = 0;
    this.#snap();
  }

  #snap() {
    const rowHeight = this.rowHeight;
    const row = Math.min(this.range, Math.round(this.#view.scrollTop / rowHeight));
    if (this.#view.scrollTop !== row * rowHeight) {
      this.#view.scrollTop = row * rowHeight;
    }
    this.#scrollBar.layOut();
  }

  #wheel(event) {
    if (event.ctrlKey || event.deltaY === 0) {
      return;  // zooming, or sideways
    }
    event.preventDefault();
    const rows = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? event.deltaY :
      event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? event.deltaY * this.pageRows :
      event.deltaY * WHEEL_ROWS / WHEEL_NOTCH_PX;
    this.#wheelRows += rows;
    const whole = Math.trunc(this.#wheelRows);
    this.#wheelRows -= whole;
    this.value += whole;
  }

  // The keys that scroll, as in a read-only text box, and move the caret as many rows; Space
  // does nothing.
  #key(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const page = this.pageRows;
    const steps = {ArrowUp: -1, ArrowDown: 1, PageUp: -page, PageDown: page,
      Home: -Infinity, End: Infinity, ' ': 0};
    const step = steps[event.key];
    if (step !== undefined) {
      event.preventDefault();
      const caret = this.#caretInSight();
      this.value = Number.isFinite(step) ? this.value + step : (step < 0 ? 0 : this.range);
      this.#caretRow = Number.isFinite(step) ? caret + step : (step < 0 ? 0 : Infinity);
      this.#showCaret();
    }
  }

  // The caret's row, moved into the rows in sight where it is not.
  #caretInSight() {
    const first = this.value;
    const last = Math.min(this.#caretRows - 1, first + this.pageRows - 1);
    return Math.min(last, Math.max(first, this.#caretRow));
  }

  // The selection collapsed at the start of the caret's row, where a screen reader finds it.
  // A selection of the user's inside the view stays as it is when the view takes the focus.
  #showCaret(keepSelection = false) {
    const selection = document.getSelection();
    if (selection === null ||
        (keepSelection && !selection.isCollapsed && this.#view.contains(selection.anchorNode))) {
      return;
    }
    this.#caretRow = this.#caretInSight();
    const style = getComputedStyle(this.#view);
    const rect = this.#view.getBoundingClientRect();
    const x = rect.left + parseFloat(style.paddingLeft) + 1;
    const y = rect.top + MARGIN + (this.#caretRow + 0.5) * this.rowHeight - this.#view.scrollTop;
    let place = positionAt(x, y);
    if (place !== null && place.node.nodeType === Node.TEXT_NODE) {
      place = splitLines(place.node.parentNode, place) ?? place;
    }
    if (place !== null && this.#view.contains(place.node)) {
      // On an empty line the browser gives the place after its carriage return, which a screen
      // reader takes for the start of the next line: the caret goes before it.
      const before = place.node.textContent?.slice(0, place.offset) ?? '';
      selection.collapse(place.node, /^\r*$/.test(before) ? 0 : place.offset);
    }
  }
}
