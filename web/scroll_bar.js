// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's scroll bar, drawn in the period manner by the page (web/tallimere.css) and
// laid out and driven here as Qt's common style lays out and drives the window's: square arrow
// buttons at both ends, a thumb as long as the share of the rows in sight (at least MIN_THUMB
// pixels), one row per arrow press, a page of rows per press on the track, the thumb dragged to
// any row; a held press repeats. It scrolls what it is given by whole rows and takes no focus.

const MIN_THUMB = 9;  // the shortest thumb, in pixels
const FIRST_REPEAT_MS = 500;  // a held press steps again after this, then every REPEAT_MS
const REPEAT_MS = 50;
// A finger's press on the scroll bar: each arrow, and a thumb shorter than this, take a press
// this many pixels long (the least target size of WCAG 2.2), whatever they are drawn as.
const TOUCH_TARGET = 24;

// Where a thumb of the given length stands in `span` pixels for `value` of 0 to `range`, and the
// value of a position: rounded to the nearest, as Qt's QStyle::sliderPositionFromValue and
// sliderValueFromPosition do in integers.
function positionOf(value, range, span) {
  if (span <= 0 || range <= 0 || value <= 0) {
    return 0;
  }
  return value >= range ? span : Math.floor((2 * value * span + range) / (2 * range));
}
function valueOf(position, range, span) {
  if (span <= 0 || position <= 0) {
    return 0;
  }
  return position >= span ? range : Math.floor((2 * position * range + span) / (2 * span));
}

export class ScrollBar {
  #bar;
  #rows;
  #parts;
  #press = null;  // the pressed part of the scroll bar, while held

  // `bar` is the bar's element (Text1Scroll, with its parts .up, .down, .thumb and .page);
  // `rows` what it scrolls: its `value` (the first row in sight, which it may set), its `range`
  // (the last value) and its `pageRows` (the rows a page holds).
  constructor(bar, rows) {
    this.#bar = bar;
    this.#rows = rows;
    this.#parts = {
      up: bar.querySelector('.up'),
      down: bar.querySelector('.down'),
      thumb: bar.querySelector('.thumb'),
      page: bar.querySelector('.page'),
    };
    bar.addEventListener('pointerdown', (event) => this.#pointerDown(event));
    // The bar takes the press of a mouse button for itself, the focus staying where it is; which
    // also makes it a target of a tap, where the browser would take a tap near the text for one
    // on the text.
    bar.addEventListener('mousedown', (event) => event.preventDefault());
    bar.addEventListener('pointermove', (event) => this.#pointerMove(event));
    bar.addEventListener('pointerup', () => this.#release());
    bar.addEventListener('pointercancel', () => this.#release());
    bar.addEventListener('lostpointercapture', () => this.#release());
  }

  // Lays the thumb out for the rows' value and range as they are now.
  layOut() {
    const geometry = this.#geometry();
    this.#bar.classList.toggle('scrolls', geometry.range > 0);
    this.#parts.thumb.style.top = `${geometry.start}px`;
    this.#parts.thumb.style.height = `${geometry.length}px`;
    this.#layOutPage(geometry);
  }

  // The bar's parts in pixels from its top: the arrows, the groove between them, the thumb.
  #geometry() {
    const extent = this.#bar.clientWidth;
    const groove = Math.max(0, this.#bar.clientHeight - 2 * extent);
    const range = this.#rows.range;
    let length = groove;
    if (range > 0) {
      const page = this.#rows.pageRows;
      length = Math.floor(page * groove / (range + page));
      length = Math.min(groove, Math.max(MIN_THUMB, length));
    }
    const span = groove - length;
    return {extent, groove, range, length, span,
      start: extent + positionOf(this.#rows.value, range, span)};
  }

  // Which part of the bar is at a height: an arrow, the thumb, or the track before or after it.
  // For a finger the arrows and a short thumb reach TOUCH_TARGET pixels.
  #partAt(y, finger = false) {
    const geometry = this.#geometry();
    const arrow = finger ? Math.max(geometry.extent, TOUCH_TARGET) : geometry.extent;
    if (y < arrow) {
      return 'up';
    }
    if (y >= this.#bar.clientHeight - arrow) {
      return 'down';
    }
    const grown = finger ? Math.max(0, (TOUCH_TARGET - geometry.length) / 2) : 0;
    if (geometry.range > 0 && y >= geometry.start - grown &&
        y < geometry.start + geometry.length + grown) {
      return 'thumb';
    }
    return y < geometry.start ? 'page-up' : 'page-down';
  }

  #barY(event) {
    return event.clientY - this.#bar.getBoundingClientRect().top;
  }

  // What a press of the part does once.
  #stepOf(part) {
    const page = this.#rows.pageRows;
    return {up: -1, down: 1, 'page-up': -page, 'page-down': page}[part] ?? 0;
  }

  #step(part) {
    this.#rows.value += this.#stepOf(part);
  }

  #pointerDown(event) {
    if (event.button !== 0) {
      return;
    }
    event.preventDefault();  // the focus stays where it is
    this.#bar.setPointerCapture(event.pointerId);
    const y = this.#barY(event);
    const finger = event.pointerType === 'touch';
    const part = this.#partAt(y, finger);
    if (part === 'thumb') {
      this.#press = {part, offset: y - this.#geometry().start};
      return;
    }
    if (this.#rows.range === 0 && part.startsWith('page')) {
      return;
    }
    this.#press = {part, finger, over: true, timer: 0};
    this.#step(part);
    this.#showPressed();
    const repeat = () => {
      if (this.#press?.over && this.#partAt(this.#press.y ?? y, finger) === part) {
        this.#step(part);
      }
      if (this.#press !== null) {
        this.#press.timer = window.setTimeout(repeat, REPEAT_MS);
      }
    };
    this.#press.timer = window.setTimeout(repeat, FIRST_REPEAT_MS);
  }

  #pointerMove(event) {
    if (this.#press === null) {
      return;
    }
    const y = this.#barY(event);
    if (this.#press.part === 'thumb') {
      const geometry = this.#geometry();
      this.#rows.value = valueOf(y - this.#press.offset - geometry.extent, geometry.range,
          geometry.span);
      return;
    }
    this.#press.y = y;
    this.#press.over = this.#partAt(y, this.#press.finger) === this.#press.part;
    this.#showPressed();
  }

  #release() {
    if (this.#press !== null) {
      window.clearTimeout(this.#press.timer);
      this.#press = null;
      this.#showPressed();
    }
  }

  // A held arrow sinks and a held stretch of track is dark, while the pointer is over it.
  #showPressed() {
    const part = this.#press?.over ? this.#press.part : null;
    this.#parts.up.classList.toggle('pressed', part === 'up');
    this.#parts.down.classList.toggle('pressed', part === 'down');
    this.#parts.page.classList.toggle('pressed', part === 'page-up' || part === 'page-down');
    this.#layOutPage(this.#geometry());
  }

  #layOutPage(geometry) {
    const part = this.#press?.part;
    if (part === 'page-up') {
      this.#parts.page.style.top = `${geometry.extent}px`;
      this.#parts.page.style.height = `${geometry.start - geometry.extent}px`;
    } else if (part === 'page-down') {
      const end = geometry.start + geometry.length;
      this.#parts.page.style.top = `${end}px`;
      this.#parts.page.style.height = `${geometry.extent + geometry.groove - end}px`;
    }
  }
}
