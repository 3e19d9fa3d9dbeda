// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads of the output box: a read-only text box of rows with a caret.
//
// It is given the lines near the caret only, never the whole text. A screen reader asks the
// browser for the text around the caret at every move, and both take time in proportion to the
// text the box holds: with the whole Friday list of 1753 to 9999 (14,186 lines) before it, Orca
// fell silent for minutes. So the view's text is hidden from it (aria-hidden), and the box's
// text box for the keyboard and a screen reader is this element, over the view: it holds a few
// pages of lines around the caret's, which follow the caret wherever the keys, or the screen
// reader itself, move it. Its lines are unseen (transparent; the pointer goes through to the
// view) and wrapped at the same width in the same face as the view's, and it is scrolled with
// the view, so that its rows are the view's rows and stand where those stand.
//
// The lines are one text node, with line feeds alone between them: a carriage return, which
// the browser counts in the text it gives a screen reader but not in the lines it lays out,
// would have each line read a character further on than the one before.

// The lines given before and after the caret's, in pages of the box, and the least: a page of
// rows is never more lines than rows.
const SPAN_PAGES = 3;
const SPAN_LINES = 30;

export class AccessibleText {
  #element;
  #moved;
  #lines = [''];
  #caretLines = 1;  // the lines a caret can be on: the empty one after a last line break aside
  #first = 0;  // the first line the element holds
  #count = 0;  // how many it holds
  #starts = [0];  // where each of them starts in the element's text
  #placed = -1;  // the offset the caret was last put at here, whose news is no move of the reader's

  // `element` is the box's text box (Text1Rows); `moved(line, column)` is told where the screen
  // reader has put the caret, in lines of the whole text, once it has moved it itself while the
  // box has the focus.
  constructor(element, moved) {
    this.#element = element;
    this.#moved = moved;
    document.addEventListener('selectionchange', () => this.#selectionChanged());
  }

  // A new text (lines ended by CR LF, or LF): its first lines, the caret before the first.
  show(text) {
    this.#lines = text.split('\n').map((line) => (line.endsWith('\r') ? line.slice(0, -1) : line));
    this.#caretLines = Math.max(1, this.#lines.length - (text.endsWith('\n') ? 1 : 0));
    this.#element.replaceChildren();
    this.#count = 0;
    this.#hold(0, 0);
  }

  // The lines a caret can be on.
  get lineCount() {
    return this.#caretLines;
  }

  // The text of line `line` (from 0), without its line break.
  lineText(line) {
    return this.#lines[line] ?? '';
  }

  // The caret at `column` of line `line` (both from 0, within the text), with the lines around
  // it, a few of the box's pages of `pageRows` rows. The selection goes there, collapsed: where
  // a screen reader finds the caret.
  place(line, column, pageRows) {
    const at = Math.min(this.#caretLines - 1, Math.max(0, line));
    this.#hold(at, pageRows);
    const node = this.#element.firstChild;
    const selection = document.getSelection();
    if (node === null || selection === null) {
      return;
    }
    const offset = this.#starts[at - this.#first] +
      Math.min(Math.max(0, column), this.#lines[at].length);
    this.#placed = offset;
    if (selection.focusNode !== node || selection.focusOffset !== offset ||
        !selection.isCollapsed) {
      selection.collapse(node, offset);
    }
    // The lines held before go once the caret is in the new ones: the browser tells the caret's
    // move from the old place to the new, where the caret, put back at the start as the old
    // lines went, would be at the same offset as before and no move would be told.
    while (node.nextSibling !== null) {
      node.nextSibling.remove();
    }
  }

  // Where the caret's row starts in the element's lines, in pixels from the top of the first;
  // null without a caret in it. The row is that of the character after the caret, or where that
  // is a line break (the caret on an empty line, or at the end of one), the row after the text
  // before it ends, or the same row.
  caretTop() {
    const caret = this.#caret();
    if (caret === null) {
      return null;
    }
    const node = this.#element.firstChild;
    const style = getComputedStyle(this.#element);
    const rowHeight = parseFloat(style.lineHeight);
    const top = this.#element.getBoundingClientRect().top + parseFloat(style.paddingTop) -
      this.#element.scrollTop;
    const rowAt = (rect) => Math.floor((rect.top + rect.height / 2 - top) / rowHeight);
    const range = document.createRange();
    if (caret.offset < node.length && node.data[caret.offset] !== '\n') {
      range.setStart(node, caret.offset);
      range.setEnd(node, caret.offset + 1);
      const rect = range.getClientRects()[0];
      return rect === undefined ? null : rowAt(rect) * rowHeight;
    }
    if (caret.offset === 0) {
      return 0;
    }
    range.setStart(node, 0);
    range.setEnd(node, caret.offset);
    const rect = [...range.getClientRects()].at(-1);
    if (rect === undefined) {
      return null;
    }
    return (rowAt(rect) + (node.data[caret.offset - 1] === '\n' ? 1 : 0)) * rowHeight;
  }

  // Scrolls the element's lines `scrollTop` pixels up, with the room below them `paddingBottom`
  // (the view's, so that the element scrolls as far as the view).
  scroll(scrollTop, paddingBottom) {
    this.#element.style.paddingBottom = paddingBottom;
    this.#element.scrollTop = scrollTop;
  }

  // The caret in the element: its offset there, and its line and column in the whole text.
  #caret() {
    const selection = document.getSelection();
    const node = this.#element.firstChild;
    if (selection === null || node === null || selection.focusNode !== node) {
      return null;
    }
    const offset = selection.focusOffset;
    let index = this.#starts.length - 1;
    while (index > 0 && this.#starts[index] > offset) {
      --index;
    }
    return {offset, line: this.#first + index, column: offset - this.#starts[index]};
  }

  // The element holds the lines around line `at`: kept as they are while `at` is more than a
  // page of rows from either end of them (or is at the text's end), else made anew around it.
  #hold(at, pageRows) {
    const span = Math.max(SPAN_LINES, SPAN_PAGES * pageRows);
    const margin = pageRows + 1;
    const last = this.#first + this.#count;
    if (this.#count > 0 && (at - this.#first >= margin || this.#first === 0) &&
        (last - at > margin || last >= this.#lines.length)) {
      return;
    }
    this.#first = Math.max(0, at - span);
    const end = Math.min(this.#lines.length, at + span + 1);
    const lines = this.#lines.slice(this.#first, end);
    this.#count = lines.length;
    this.#starts = [];
    let start = 0;
    for (const line of lines) {
      this.#starts.push(start);
      start += line.length + 1;
    }
    this.#element.prepend(lines.join('\n'));  // before the lines held so far (see place())
    this.#placed = -1;
  }

  // The screen reader moved the caret (by setting the selection): the lines follow it, and the
  // view is told.
  #selectionChanged() {
    if (document.activeElement !== this.#element) {
      return;  // a selection made elsewhere, or by a script, is none of the reader's moves
    }
    const caret = this.#caret();
    if (caret !== null && caret.offset !== this.#placed) {
      this.#placed = caret.offset;
      this.#moved(caret.line, caret.column);
    }
  }
}
