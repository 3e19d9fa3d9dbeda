// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tallimere's page: wires Form1's controls to the WebAssembly core. A button runs its feature
// by replay: the core runs it with the answers given so far and says when it wants one more;
// the prompt dialog asks, and the core runs it again with the answer added. The clock boxes
// tick every second from the moment the page loads. Nothing here computes a calendar.
import {ClockBox, Core, ERROR_COLOUR, Outcome} from './core.js';
import {OutputView} from './output_view.js';
import {C_PATTERNS, localSeconds, parseToday, patternsFor, resolveLocale} from './regional.js';

const CLOCK_INTERVAL_MS = 1000;
const YEAR_CALENDAR_POINTS = 9.6;

const byId = (id) => document.getElementById(id);
const form = byId('Form1');
const outputBox = byId('Text1');
const output = byId('Text1View');
const outputView = new OutputView(outputBox, output, byId('Text1Scroll'));
const dateBox = byId('Text3');
const timeBox = byId('Text2');
const firstButton = byId('Command3D1');
const prompt = {
  dialog: byId('Prompt'),
  title: byId('PromptTitle'),
  text: byId('PromptText'),
  answer: byId('Answer'),
  ok: byId('OK'),
  cancel: byId('Cancel'),
};

// ?locale=NAME and ?today=YYYY-MM-DD, as --locale and --today on the command line.
const query = new URLSearchParams(window.location.search);
const locale = resolveLocale(query.get('locale'), navigator.languages);
const patterns = locale.isC ? C_PATTERNS : patternsFor(locale.tag);
const today = parseToday(query.get('today'));
const problems = [];
if (!locale.known) {
  // Quoted as a JSON string: whatever the address holds, the message stays on one line.
  problems.push(`Unknown locale ${JSON.stringify(query.get('locale'))}: dates follow ${locale.tag}.`);
}
if (query.has('today') && today === null) {
  problems.push('?today takes a date as YYYY-MM-DD: today is the system\'s date.');
}
form.dataset.locale = locale.tag;

const now = () => localSeconds(new Date(), today);

// The core loads while the page is already shown; a press before it is ready waits for it.
const core = import('./tallimere_core.js')
  .then((loaded) => loaded.default())
  .then((module) => new Core(module));

// The output box shows a box of the core: its text, its colour and size. The text stays as the
// core wrote it, byte for byte: the carriage return before each line feed is a blank at the
// end of its line, which takes no room. A long text (the Friday list runs to 14,000 lines) is
// shown in blocks of lines that the browser lays out only when they come into sight, so it
// shows at once; each block is sized beforehand from its lines and the characters a row holds.
const BLOCK_LINES = 500;
function showBox(box, outcome) {
  outputBox.classList.toggle('message', box.colour === ERROR_COLOUR);
  outputBox.classList.toggle('small', box.pointSize === YEAR_CALENDAR_POINTS);
  outputBox.dataset.outcome = outcome;
  output.scrollTop = 0;  // while the old text is laid out, so this costs no layout of the new
  output.replaceChildren(...blocksOf(box.text));
  outputView.reset(box.text.endsWith('\n'));
}

// The text cut after every BLOCK_LINES-th line break, each piece in a block of its own.
function blocksOf(text) {
  const style = getComputedStyle(output);
  const rowHeight = parseFloat(style.lineHeight);
  const columns = Math.max(1, Math.floor(
      (output.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) /
      characterWidth(style.font)));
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
    }
    blocks.push(block);
    start = end;
  }
  return blocks;
}

// The advance of the output box's fixed-pitch face, measured once its face is loaded.
const characterWidths = new Map();
function characterWidth(font) {
  if (characterWidths.has(font)) {
    return characterWidths.get(font);
  }
  const context = document.createElement('canvas').getContext('2d');
  context.font = font;
  const width = context.measureText('0'.repeat(100)).width / 100;
  if (document.fonts.check(font)) {
    characterWidths.set(font, width);
  }
  return width;
}

const OUTCOME_NAMES = {
  [Outcome.RESULT]: 'result',
  [Outcome.MESSAGE]: 'message',
  [Outcome.CANCELLED]: 'cancelled',
  [Outcome.PROMPT]: 'prompt',
};

// The prompt dialog: OK or Enter answer the field's text as typed, Cancel and Escape the empty
// text. It opens at the design's place, modal: the page takes no other input meanwhile.
function ask(title, text) {
  prompt.title.textContent = title;
  prompt.text.textContent = text;
  prompt.answer.value = '';
  return new Promise((resolve) => {
    const finish = (answer) => {
      prompt.dialog.removeEventListener('cancel', onCancel);
      prompt.answer.removeEventListener('keydown', onKey);
      prompt.ok.removeEventListener('click', onOk);
      prompt.cancel.removeEventListener('click', onCancelButton);
      prompt.dialog.close();
      resolve(answer);
    };
    const onOk = () => finish(prompt.answer.value);
    const onCancelButton = () => finish('');
    const onCancel = (event) => {
      event.preventDefault();
      finish('');
    };
    const onKey = (event) => {
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        finish(prompt.answer.value);
      }
    };
    prompt.dialog.addEventListener('cancel', onCancel);
    prompt.answer.addEventListener('keydown', onKey);
    prompt.ok.addEventListener('click', onOk);
    prompt.cancel.addEventListener('click', onCancelButton);
    prompt.dialog.showModal();
    prompt.answer.focus();
  });
}

// One press of a button: the feature runs to its end. Every step sees the same moment, so
// the replays ask the very prompts of the first run.
let running = false;
async function runFeature(feature) {
  if (running) {
    return;
  }
  running = true;
  try {
    const ready = await core;
    const moment = now();
    const answers = [];
    for (;;) {
      const step = ready.run(feature, answers, moment, patterns);
      showBox(step, OUTCOME_NAMES[step.outcome]);
      if (step.outcome !== Outcome.PROMPT) {
        break;
      }
      answers.push(await ask(step.title, step.prompt));
    }
  } catch (error) {
    showFailure(error);
  } finally {
    running = false;
  }
}

// What no feature shows: the core did not load, or refused what it was given.
function showFailure(error) {
  showBox({text: `The page's calendar core failed: ${error?.message ?? error}`,
    colour: ERROR_COLOUR, pointSize: 12}, 'message');
}

for (const button of form.querySelectorAll('button[id^="Command3D"]')) {
  const feature = Number(button.id.slice('Command3D'.length)) - 1;
  button.addEventListener('click', () => runFeature(feature));
}

// A clock box's font as a canvas measures it, once its face is loaded.
async function measurerOf(box) {
  const font = getComputedStyle(box).font;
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

// For each clock box, whether the texts of each form of the core's chain all show whole inside
// the box at its font (the form at n in the chain at n here). The core takes the first form
// that fits.
async function measureClockForms(ready) {
  const fitsOf = async (box, which) => {
    const context = await measurerOf(box);
    const style = getComputedStyle(box);
    const room = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const fits = [];
    for (let form = 0; ; ++form) {
      const samples = ready.clockSamples(which, form, patterns);
      if (samples === null) {
        return {context, fits};
      }
      fits.push(samples.every((text) => shownExtent(context, text).width <= room));
    }
  };
  return {date: await fitsOf(dateBox, ClockBox.DATE), time: await fitsOf(timeBox, ClockBox.TIME)};
}
const clockForms = core.then(measureClockForms);

// The clock: four blanks and the time on the right, today's date on the left, rewritten on
// every tick, each shown from its first character with its leftmost ink inside the box.
function showClockText(box, text, context) {
  box.value = text;
  box.style.textIndent = `${Math.ceil(shownExtent(context, text).lean)}px`;
  box.setSelectionRange(0, 0);
}
function updateClock() {
  Promise.all([core, clockForms]).then(([ready, forms]) => {
    const texts = ready.clock(now(), patterns, {date: forms.date.fits, time: forms.time.fits});
    showClockText(timeBox, texts.time, forms.time.context);
    showClockText(dateBox, texts.date, forms.date.context);
  }).catch(() => {});  // the output box says what failed
}
window.setInterval(updateClock, CLOCK_INTERVAL_MS);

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

// A click inside any of the three text boxes gives the focus to "Day of the Week" and changes
// nothing in them; a drag across the output box still selects its text. A click on the frame
// or a label leaves the focus where it is, as in the window.
for (const box of [dateBox, timeBox]) {
  box.addEventListener('mousedown', (event) => {
    event.preventDefault();
    firstButton.focus();
  });
}
let pointerInOutput = false;
output.addEventListener('mousedown', () => {
  pointerInOutput = true;
});
document.addEventListener('mouseup', () => {
  if (pointerInOutput) {
    pointerInOutput = false;
    firstButton.focus({preventScroll: true});
  }
});
form.addEventListener('mousedown', (event) => {
  if (event.target.closest('button, input, #Text1View') === null) {
    event.preventDefault();
  }
});

// Ctrl+C copies the selected text of the output box, or without a selection all of it, with
// the platform's line breaks.
function selectedOutput() {
  const selection = document.getSelection();
  if (selection === null || selection.isCollapsed || selection.rangeCount === 0 ||
      !output.contains(selection.getRangeAt(0).commonAncestorContainer)) {
    return null;
  }
  return selection.getRangeAt(0).cloneContents().textContent;
}
const LINE_BREAK = /^Win/.test(navigator.platform) ? '\r\n' : '\n';
document.addEventListener('copy', (event) => {
  if (prompt.dialog.open) {
    return;  // the dialog's field copies as usual
  }
  const text = (selectedOutput() ?? output.textContent).replace(/\r\n?/g, '\n');
  event.clipboardData.setData('text/plain', text.replaceAll('\n', LINE_BREAK));
  event.preventDefault();
});
document.addEventListener('keydown', (event) => {
  if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'c' &&
      !prompt.dialog.open && document.getSelection()?.isCollapsed !== false) {
    // No selection: browsers send no copy event then, so ask for one.
    document.execCommand('copy');
    event.preventDefault();
  }
});

if (problems.length > 0) {
  showBox({text: problems.join(' '), colour: ERROR_COLOUR, pointSize: 12}, 'message');
}
firstButton.focus();

// After the first visit the page works offline and can be installed as an app.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  });
}

// Ready: the buttons run their features from here on.
core.then(() => {
  form.dataset.ready = 'true';
  performance.mark('tallimere-ready');
}, showFailure);
