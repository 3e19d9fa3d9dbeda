// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock: four blanks and the time on the right (Text2), today's date on the left (Text3),
// rewritten every CLOCK_INTERVAL_MS from the moment the page loads, each in the first form of
// the core's chain whose texts fit its box as the page's faces draw them.
import {CLOCK_INTERVAL_MS, ClockBox} from './constants.js';
import {fontOf} from './font.js';

// A clock box's font as a canvas measures it, once its face is loaded.
async function measurerOf(box) {
  const font = fontOf(box);
  await document.fonts.load(font);
  const context = document.createElement('canvas').getContext('2d');
  context.font = font;
  return context;
}

// How a text shows in a canvas context's font, as the window measures it: how far its ink leans
// out before its start (an italic letter may), and its width from that ink to the end of its
// advance or of its ink, whichever is further.
function shownExtent(context, text) {
  const metrics = context.measureText(text);
  const lean = Math.max(0, metrics.actualBoundingBoxLeft);
  return {lean, width: lean + Math.max(metrics.width, metrics.actualBoundingBoxRight)};
}

// For a clock box, whether the texts of each form of the core's chain all show whole inside
// the box at its font (the form at n in the chain at n here), with the box's measurer. The core
// takes the first form that fits.
async function fitsOf(ready, box, which, patterns) {
  const context = await measurerOf(box);
  // The room inside the box's borders and padding, from its border box: the client width
  // would do as well, but Firefox takes a text field's client area narrower than the box's
  // content (83 pixels of the 89 here), where Chromium and WebKit give all of it.
  const style = getComputedStyle(box);
  const room = box.offsetWidth - ['borderLeftWidth', 'borderRightWidth', 'paddingLeft',
    'paddingRight'].reduce((sum, side) => sum + parseFloat(style[side]), 0);
  const fits = [];
  for (let form = 0; ; ++form) {
    const samples = ready.clockSamples(which, form, patterns);
    if (samples === null) {
      return {context, fits};
    }
    fits.push(samples.every((text) => shownExtent(context, text).width <= room));
  }
}

// A text in a clock box, shown from its first character with its leftmost ink inside the box.
function showClockText(box, text, context) {
  box.value = text;
  box.style.textIndent = `${Math.ceil(shownExtent(context, text).lean)}px`;
  box.setSelectionRange(0, 0);
}

// Starts the clock in the boxes once `core` (a promise of the Core) is ready: the moment of
// each tick is `now()`, the regional settings `patterns`.
export function startClock({dateBox, timeBox, core, patterns, now}) {
  const forms = core.then(async (ready) => ({
    date: await fitsOf(ready, dateBox, ClockBox.DATE, patterns),
    time: await fitsOf(ready, timeBox, ClockBox.TIME, patterns),
  }));
  forms.catch(() => {});  // a core that does not start: the output box says so
  const tick = () => {
    Promise.all([core, forms]).then(([ready, {date, time}]) => {
      const texts = ready.clock(now(), patterns, {date: date.fits, time: time.fits});
      showClockText(timeBox, texts.time, time.context);
      showClockText(dateBox, texts.date, date.context);
    }).catch(() => {});  // the output box says what failed
  };
  window.setInterval(tick, CLOCK_INTERVAL_MS);

  // The clock boxes are displays: whether reached by Tab or by a key that would select, they
  // select nothing.
  for (const box of [dateBox, timeBox]) {
    const deselect = () => {
      if (box.selectionStart !== 0 || box.selectionEnd !== 0) {
        box.setSelectionRange(0, 0);
      }
    };
    box.addEventListener('focus', deselect);
    box.addEventListener('select', deselect);
  }
}
