// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tallimere's page: wires Form1's controls to the WebAssembly core. A button runs its feature
// by replay: the core runs it with the answers given so far and says when it wants one more;
// the prompt dialog asks, and the core runs it again with the answer added. The clock boxes
// tick every second from the moment the page loads. A result's address says what it is
// (web/address.js): opened, it runs the feature with its answers, and the browser's Back and
// Forward go through the results shown. Nothing here computes a calendar.
import {addressOf, parseAddress, tooManyAnswers} from './address.js';
import {Announcer} from './announcer.js';
import {startClock} from './clock.js';
import {ERROR_COLOUR, FEATURE_ANSWERS, FEATURE_COMMANDS, NORMAL_POINTS, Outcome,
  YEAR_CALENDAR_POINTS} from './constants.js';
import {copyOutputOnRequest} from './copy.js';
import {Core} from './core.js';
import {moveFocusAsTheWindow} from './focus.js';
import {OutputView} from './output_view.js';
import {keepPitch} from './pitch.js';
import {PromptDialog} from './prompt_dialog.js';
import {C_PATTERNS, localSeconds, parseToday, patternsFor, resolveLocale} from './regional.js';

const byId = (id) => document.getElementById(id);
const form = byId('Form1');
const outputBox = byId('Text1');
const output = byId('Text1View');
const outputRows = byId('Text1Rows');
const outputView = new OutputView({box: outputBox, view: output, bar: byId('Text1Scroll'),
  rows: outputRows, announcer: new Announcer(byId('Announcement'))});
const dateBox = byId('Text3');
const timeBox = byId('Text2');
const firstButton = byId('Command3D1');
const prompt = new PromptDialog({
  dialog: byId('Prompt'),
  title: byId('PromptTitle'),
  text: byId('PromptText'),
  answer: byId('Answer'),
  ok: byId('OK'),
  cancel: byId('Cancel'),
});

// ?locale=NAME and ?today=YYYY-MM-DD, as --locale and --today on the command line. What the
// browser's Intl cannot give (a locale it refuses) keeps the core from starting, which the
// output box then says, as it says a core that does not load.
const query = new URLSearchParams(window.location.search);
const problems = [];
const regional = (() => {
  try {
    const locale = resolveLocale(query.get('locale'), navigator.languages);
    return {locale, patterns: locale.isC ? C_PATTERNS : patternsFor(locale.tag)};
  } catch (error) {
    return {failure: error};
  }
})();
const {locale, patterns} = regional;
const today = parseToday(query.get('today'));
if (locale && !locale.known) {
  // Quoted as a JSON string: whatever the address holds, the message stays on one line.
  problems.push(
      `Unknown locale ${JSON.stringify(query.get('locale'))}: dates follow ${locale.tag}.`);
}
if (query.has('today') && today === null) {
  problems.push('?today takes a date as YYYY-MM-DD: today is the system\'s date.');
}
if (locale) {
  form.dataset.locale = locale.tag;
}

const now = () => localSeconds(new Date(), today);

// The core, started by the page's first script (start.js), is made ready while the page is
// already shown; a press before it is ready waits for it.
const start = window.tallimereStart;
const core = regional.failure ? Promise.reject(regional.failure) :
  (start?.core ?? import('./tallimere_core.js').then((loaded) => loaded.default()))
    .then((module) => new Core(module));

// How a step ended, as the output box's data-outcome says it.
const OUTCOME_NAMES = {
  [Outcome.RESULT]: 'result',
  [Outcome.MESSAGE]: 'message',
  [Outcome.CANCELLED]: 'cancelled',
  [Outcome.PROMPT]: 'prompt',
};

const hint = {text: output.textContent, colour: 0, pointSize: NORMAL_POINTS};

// How a result can be kept, said quietly: the output box's tooltip, and what a screen reader
// says of its text box on the focus (Option+K on a Mac).
const KEEP_HINT = 'Save or print the result: Alt+K opens the Keep menu';
const TITLE = document.title;

// The renderings only saving needs (libical among them) are a WebAssembly module of their own,
// loaded once there is a result to keep (web/keep.js).
const files = (() => {
  let loading = null;
  return () => (loading ??= import('./tallimere_files.js')
    .then((loaded) => loaded.default()).then((module) => new Core(module)));
})();

// What keeps a result (the Keep menu, the printed copy) loads beside the core, off the way to
// the first paint; what it is told meanwhile waits for it, in order.
const keeping = Promise.all([import('./keep.js'), import('./printed.js')])
  .then(([{KeepMenu}, {PrintedCopy}]) => {
    const printed = new PrintedCopy(byId('Printed'));
    return {printed, keepMenu: new KeepMenu({button: byId('Keep'), menu: byId('KeepMenu'),
      print: () => window.print(), files})};
  });

// Shows a box of the core in the output box, and a result for print: as in the window, where
// Print is there for a result only, nothing else is printed.
function showBox(box, outcome) {
  outputView.show(box, outcome);
  const result = outcome === OUTCOME_NAMES[Outcome.RESULT];
  outputBox.title = result ? KEEP_HINT : '';
  outputRows.ariaDescription = result ? KEEP_HINT : null;
  keeping.then(({printed, keepMenu}) => {
    printed.box = result ? box : null;
    if (!result) {
      keepMenu.kept = null;
    }
  });
}

// A one-line message in the output box, in red at the normal size.
const showMessage = (text) => showBox(
    {text, colour: ERROR_COLOUR, pointSize: NORMAL_POINTS}, OUTCOME_NAMES[Outcome.MESSAGE]);

// What no feature shows: the core did not load, or refused what it was given.
const showFailure = (error) => showMessage(
    `The page's calendar core failed: ${error?.message ?? error}`);

// Runs feature number `feature` to its end, from the answers `given` (those of an address) on:
// the prompt asks for each answer beyond them. A run that ends in a result makes its address
// the page's, a new entry of the history where `record` says so (a press), else in place of
// the one opened (an address, Back, Forward); a run while one goes on does nothing. Every step
// sees the same moment, so the replays ask the very prompts of the first run.
function featureRunner() {
  let running = false;
  return async (feature, {given = [], record = true} = {}) => {
    if (running) {
      return;
    }
    running = true;
    try {
      const ready = await core;
      const moment = now();
      const answers = [...given];
      for (;;) {
        const step = ready.run(feature, answers, moment, patterns);
        if (step.outcome !== Outcome.PROMPT) {
          prompt.close();  // asked for nothing more
        }
        showBox(step, OUTCOME_NAMES[step.outcome]);
        if (step.outcome === Outcome.RESULT) {
          keepResult(feature, answers, moment, record);
        }
        if (step.outcome !== Outcome.PROMPT) {
          break;
        }
        answers.push(await prompt.ask(step.title, step.prompt));
      }
    } catch (error) {
      prompt.close();
      showFailure(error);
    } finally {
      running = false;
    }
  };
}

// A result: the Keep menu offers it, and the address says it.
function keepResult(feature, answers, moment, record) {
  const kept = {feature, answers: [...answers], moment, patterns};
  keeping.then(({keepMenu}) => {
    keepMenu.kept = kept;
  });
  const address = addressOf(FEATURE_COMMANDS[feature], answers);
  if (address !== window.location.hash) {
    const url = new URL(window.location.href);
    url.hash = address;
    window.history[record ? 'pushState' : 'replaceState'](null, '', url);
  }
  // The history entry's name: the feature's caption and its answers, as the address holds them.
  const caption = form.querySelector(`button[data-feature="${feature}"]`).textContent;
  document.title = `${caption} ${answers.join(', ')} - ${TITLE}`;
}

// Each button carries the number of its feature, as the core counts them.
const runFeature = featureRunner();
for (const button of form.querySelectorAll('button[data-feature]')) {
  const feature = Number(button.dataset.feature);
  button.addEventListener('click', () => runFeature(feature));
}
// A press held since before the buttons were wired runs now, ahead of an address's result.
const held = start?.takePress() ?? null;
if (held !== null) {
  runFeature(held);
}

// The address's result, or the start-up hint for an address without one; a feature the
// address names that there is not, or more answers than it takes, is a message.
function showAddress() {
  const address = parseAddress(window.location.hash);
  if (address === null) {
    document.title = TITLE;
    showBox(hint, 'hint');
    return;
  }
  const feature = FEATURE_COMMANDS.indexOf(address.command);
  if (feature < 0) {
    showMessage(`Unknown feature ${JSON.stringify(address.command)} in the address.`);
    return;
  }
  if (address.answers.length > FEATURE_ANSWERS[feature]) {
    showMessage(tooManyAnswers(address.command));
    return;
  }
  runFeature(feature, {given: address.answers, record: false});
}
window.addEventListener('popstate', showAddress);

// The clock and the box's pitch measure the page once the core is there, a task later than a
// press's answer: a press made while the page came in has its prompt first.
const afterCore = core.catch(() => {}).then(() => new Promise((resolve) => {
  window.setTimeout(resolve);
}));
startClock({dateBox, timeBox, core: afterCore.then(() => core), patterns, now});
moveFocusAsTheWindow({form, firstButton, clockBoxes: [dateBox, timeBox], view: output});
copyOutputOnRequest({view: output, prompt});

if (problems.length > 0) {
  showMessage(problems.join(' '));
} else if (window.location.hash !== '') {
  showAddress();
}
firstButton.focus();

// After the first visit the page works offline and can be installed as an app.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  });
}

// The output box's text at its face's pitch, at both its sizes (points to CSS pixels).
const pitch = afterCore.then(() => keepPitch(output, {'--pitch-correction': NORMAL_POINTS * 4 / 3,
  '--pitch-correction-small': YEAR_CALENDAR_POINTS * 4 / 3}));

// Ready: the buttons run their features from here on.
Promise.all([core, keeping, pitch]).then(() => {
  form.dataset.ready = 'true';
  performance.mark('tallimere-ready');
}, showFailure);
