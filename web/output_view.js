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
// further), so that the reader says each row it comes to; the caret shows nothing. What the
// reader is given of the text is the lines around the caret (web/accessible_text.js), whatever
// the text's length. Each new text is said once by an Announcer: the first line of a result,
// the whole of a message; an empty box leaves nothing to be said.
import {ERROR_COLOUR, YEAR_CALENDAR_POINTS} from './constants.js';
import {AccessibleText} from './accessible_text.js';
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

// A block of the text as one text node per line. WebKit gives a character after an empty line
// of a text node a rectangle a row above where it draws it, so the rows of a text worked out
// from its characters' rectangles would be a row off after the first empty line; each line a
// node of its own is measured where it is drawn. Splitting the 14,000 lines of a long Friday
// list at once would double the time it takes to show it, so each block is split as it comes
// into sight, or is measured. The user's selection stays where it is in the text.
function splitLines(block) {
  const node = block.firstChild;
  if (node === null || node !== block.lastChild || node.nodeType !== Node.TEXT_NODE ||
      node.data.indexOf('\n') === node.data.length - 1 || !node.data.includes('\n')) {
    return;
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
}

// What `measure()` gives with `block` laid out, where the browser has not laid it out yet (a
// part of the text out of sight, or one just scrolled to, before the next frame lays it out);
// it is left to the browser again after.
function laidOut(block, measure) {
  splitLines(block);
  block.style.contentVisibility = 'visible';
  try {
    return measure();
  } finally {
    block.style.contentVisibility = '';
  }
}

export class OutputView {
  #box;
  #view;
  #scrollBar;
  #rows = 1;
  #wheelRows = 0;  // a part of a row, left over from a small turn of the wheel
  #characterWidths = new Map();  // the advance of each font of the text, once its face is loaded
  #announcer;
  #accessible;
  #blockLines = [0];  // the first line of the text in each block of the view
  #reference = {row: 0, top: 0};  // a row of the caret's and where it is among the reader's rows
  #caretRow = 0;  // the row of the caret, from the first of the text
  #caretRows = 1;  // the rows the caret can be on: the empty row after a last line break aside
  #fingers = 0;  // the fingers on the view
  #emptyLastRow = 0;  // 1 where the text ends in a line break, which leaves an empty row
  #settling = 0;  // the timer that ends a swipe once the view stands still, or 0

  // `box` is Text1, `view` its text view, `bar` its scroll bar, `rows` its text box for the
  // keyboard and a screen reader, over the view; `announcer` says each new text.
  constructor({box, view, bar, rows, announcer}) {
    this.#box = box;
    this.#view = view;
    this.#announcer = announcer;
    this.#scrollBar = new ScrollBar(bar, this);
    this.#accessible = new AccessibleText(rows, (line, column) => this.#caretMoved(line, column));
    view.addEventListener('scroll', () => this.#scrolled());
    view.addEventListener('scrollend', () => this.#swipeEnded());
    for (const type of ['touchstart', 'touchend', 'touchcancel']) {
      view.addEventListener(type, (event) => this.#fingersOn(event), {passive: true});
    }
    view.addEventListener('wheel', (event) => this.#wheel(event), {passive: false});
    bar.addEventListener('wheel', (event) => this.#wheel(event), {passive: false});
    rows.addEventListener('keydown', (event) => this.#key(event));
    rows.addEventListener('focus', () => this.#showCaret(true));
    // A box that changes its height (a phone turned) keeps its text and the row in sight.
    new ResizeObserver(() => this.#fit()).observe(view);
    // The text the page opens with (the hint), as every later text is shown.
    const text = view.textContent;
    view.replaceChildren(...this.#blocksOf(text));
    this.#accessible.show(text);
    this.reset(text.endsWith('\n'));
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
    this.#accessible.show(box.text);
    this.reset(box.text.endsWith('\n'));
    if (box.text === '') {
      this.#announcer.clear();  // nothing of the text before is said again
    } else {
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
    this.#layOut();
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
    this.#caretRow = 0;
    this.#reference = {row: 0, top: 0};
    this.#fit();
    this.value = 0;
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

  // The text cut after every BLOCK_LINES-th line break, each piece in a block of its own; all but
  // the last are laid out only when they come into sight.
  #blocksOf(text) {
    const style = getComputedStyle(this.#view);
    const rowHeight = parseFloat(style.lineHeight);
    const columns = Math.max(1, Math.floor(
        (this.#view.clientWidth - parseFloat(style.paddingLeft) -
         parseFloat(style.paddingRight)) / this.#characterWidth(fontOf(this.#view))));
    const blocks = [];
    this.#blockLines = [];
    let start = 0;
    while (start < text.length || blocks.length === 0) {
      this.#blockLines.push(blocks.length * BLOCK_LINES);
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
        splitLines(block);  // always laid out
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
      this.#layOut();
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
    this.#layOut();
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

  // After a scroll: the bar, and the text box's rows over the view's.
  #layOut() {
    this.#scrollBar.layOut();
    this.#accessible.scroll(this.#view.scrollTop + this.#reference.top -
      this.#reference.row * this.rowHeight, this.#view.style.paddingBottom);
  }

  // The keys that scroll, as in a read-only text box, and move the caret as many rows; Space
  // does nothing. Home and End (with Ctrl too: the ends of a text box) go to the first line and
  // the start of the last, which holds the end of a result (the Friday list's count). A screen
  // reader says the character at the caret after Home or End, and the line after Ctrl+Home or
  // Ctrl+End: after the first two the line is said too, as the window says it.
  #key(event) {
    if (event.altKey || event.metaKey || (event.ctrlKey && !['Home', 'End'].includes(event.key))) {
      return;
    }
    const page = this.pageRows;
    const steps = {ArrowUp: -1, ArrowDown: 1, PageUp: -page, PageDown: page,
      Home: -Infinity, End: Infinity, ' ': 0};
    const step = steps[event.key];
    if (step === undefined) {
      return;
    }
    event.preventDefault();
    const last = this.#accessible.lineCount - 1;
    if (step === Infinity) {
      this.value = this.range;
      this.#caretRow = this.#rowOf(last, 0) ?? Infinity;
      this.#showCaret();
    } else {
      const caret = this.#caretInSight();
      this.value = Number.isFinite(step) ? this.value + step : 0;
      this.#caretRow = Number.isFinite(step) ? caret + step : 0;
      this.#showCaret();
    }
    if (!Number.isFinite(step) && !event.ctrlKey) {
      this.#announcer.say(this.#accessible.lineText(step > 0 ? last : 0).trimEnd());
    }
  }

  // The caret's row, moved into the rows in sight where it is not.
  #caretInSight() {
    const first = this.value;
    const last = Math.min(this.#caretRows - 1, first + this.pageRows - 1);
    return Math.min(last, Math.max(first, this.#caretRow));
  }

  // The caret at the start of its row, where a screen reader finds it (web/accessible_text.js).
  // A selection of the user's in the view stays as it is when the text box takes the focus.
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
    const top = y - rect.top + this.#view.scrollTop;
    const block = [...this.#view.children].find((child) =>
      child.offsetTop <= top && top < child.offsetTop + child.offsetHeight);
    const place = this.#lineAt(positionAt(x, y)) ??
      (block === undefined ? null : this.#lineAt(laidOut(block, () => positionAt(x, y))));
    if (place !== null) {
      this.#placeCaret(place.line, place.column, this.#caretRow);
    }
  }

  // The reader's caret at `column` of line `line`, which is on row `row` of the box.
  #placeCaret(line, column, row) {
    this.#accessible.place(line, column, this.pageRows);
    this.#reference = {row, top: this.#accessible.caretTop() ?? 0};
    this.#layOut();
  }

  // The line and column of the text at a place in the view ({node, offset}), or null.
  #lineAt(place) {
    const block = place?.node.parentNode;
    if (place === null || place.node.nodeType !== Node.TEXT_NODE ||
        block?.parentNode !== this.#view) {
      return null;
    }
    const text = place.node.data;
    let line = this.#blockLines[[...this.#view.children].indexOf(block)] ?? 0;
    // The lines of the nodes before (a block split into lines, or not yet).
    for (let before = place.node.previousSibling; before !== null;
      before = before.previousSibling) {
      line += before.textContent.split('\n').length - 1;
    }
    let start = 0;
    for (let end = text.indexOf('\n'); end >= 0 && end < place.offset;
      end = text.indexOf('\n', end + 1)) {
      ++line;
      start = end + 1;
    }
    return {line, column: place.offset - start};
  }

  // The row of the view where `column` of line `line` is, or null where there is none.
  #rowOf(line, column) {
    const index = Math.max(0, this.#blockLines.findLastIndex((first) => first <= line));
    const block = this.#view.children[index];
    const place = block === undefined ? null : this.#placeOf(block, this.#blockLines[index], line,
        column);
    if (place === null) {
      return null;
    }
    // The character there, not the place before it: at a line's start that place is also the
    // end of the line before, where an engine may put it (Firefox does).
    const range = document.createRange();
    range.setStart(place.node, place.offset);
    range.setEnd(place.node, Math.min(place.node.length, place.offset + 1));
    const rect = range.getClientRects()[0] ?? laidOut(block, () => range.getClientRects()[0]);
    if (rect === undefined) {
      return null;
    }
    const top = this.#view.getBoundingClientRect().top + MARGIN - this.#view.scrollTop;
    return Math.floor((rect.top + rect.height / 2 - top) / this.rowHeight);
  }

  // The place of `column` of line `line` in `block`, whose first line is `first`: {node,
  // offset} in its text nodes (one, or one per line), or null where the block has no such line.
  #placeOf(block, first, line, column) {
    const nodes = [...block.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE);
    let at = first;
    for (const [index, node] of nodes.entries()) {
      let offset = 0;
      while (at < line) {
        const end = node.data.indexOf('\n', offset);
        if (end < 0) {
          break;
        }
        offset = end + 1;
        ++at;
      }
      if (at === line && (offset < node.length || index === nodes.length - 1)) {
        return {node, offset: Math.min(node.length, offset + column)};
      }
    }
    return null;
  }

  // The screen reader moved the caret itself: the view scrolls to it, as the keys scroll.
  #caretMoved(line, column) {
    const row = this.#rowOf(line, column);
    if (row === null) {
      return;
    }
    if (row < this.value) {
      this.value = row;
    } else if (row >= this.value + this.pageRows) {
      this.value = row - this.pageRows + 1;
    }
    this.#caretRow = row;
    this.#placeCaret(line, column, row);
  }
}
