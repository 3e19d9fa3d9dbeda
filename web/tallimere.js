// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tallimere's page: wires Form1's controls to the WebAssembly core. A button runs its feature
// by replay: the core runs it with the answers given so far and says when it wants one more;
// the prompt dialog asks, and the core runs it again with the answer added. The clock boxes
// tick every second from the moment the page loads. Nothing here computes a calendar.
import {Announcer} from './announcer.js';
import {startClock} from './clock.js';
import {ERROR_COLOUR, NORMAL_POINTS, Outcome} from './constants.js';
import {copyOutputOnRequest} from './copy.js';
import {Core} from './core.js';
import {moveFocusAsTheWindow} from './focus.js';
import {OutputView} from './output_view.js';
import {PromptDialog} from './prompt_dialog.js';
import {C_PATTERNS, localSeconds, parseToday, patternsFor, resolveLocale} from './regional.js';

const byId = (id) => document.getElementById(id);
const form = byId('Form1');
const output = byId('Text1View');
const outputView = new OutputView(byId('Text1'), output, byId('Text1Scroll'),
    new Announcer(byId('Announcement')));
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

// ?locale=NAME and ?today=YYYY-MM-DD, as --locale and --today on the command line.
const query = new URLSearchParams(window.location.search);
const locale = resolveLocale(query.get('locale'), navigator.languages);
const patterns = locale.isC ? C_PATTERNS : patternsFor(locale.tag);
const today = parseToday(query.get('today'));
const problems = [];
if (!locale.known) {
  // Quoted as a JSON string: whatever the address holds, the message stays on one line.
  problems.push(
      `Unknown locale ${JSON.stringify(query.get('locale'))}: dates follow ${locale.tag}.`);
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

// How a step ended, as the output box's data-outcome says it.
const OUTCOME_NAMES = {
  [Outcome.RESULT]: 'result',
  [Outcome.MESSAGE]: 'message',
  [Outcome.CANCELLED]: 'cancelled',
  [Outcome.PROMPT]: 'prompt',
};

// A one-line message in the output box, in red at the normal size.
const showMessage = (text) => outputView.show(
    {text, colour: ERROR_COLOUR, pointSize: NORMAL_POINTS}, OUTCOME_NAMES[Outcome.MESSAGE]);

// What no feature shows: the core did not load, or refused what it was given.
const showFailure = (error) => showMessage(
    `The page's calendar core failed: ${error?.message ?? error}`);

// One press of a button runs feature number `feature` to its end; a press while a run goes on
// does nothing. Every step sees the same moment, so the replays ask the very prompts of the
// first run.
function featureRunner() {
  let running = false;
  return async (feature) => {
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
        outputView.show(step, OUTCOME_NAMES[step.outcome]);
        if (step.outcome !== Outcome.PROMPT) {
          break;
        }
        answers.push(await prompt.ask(step.title, step.prompt));
      }
    } catch (error) {
      showFailure(error);
    } finally {
      running = false;
    }
  };
}

// Each button carries the number of its feature, as the core counts them.
const runFeature = featureRunner();
for (const button of form.querySelectorAll('button[data-feature]')) {
  const feature = Number(button.dataset.feature);
  button.addEventListener('click', () => runFeature(feature));
}

startClock({dateBox, timeBox, core, patterns, now});
moveFocusAsTheWindow({form, firstButton, clockBoxes: [dateBox, timeBox], view: output});
copyOutputOnRequest({view: output, prompt});

if (problems.length > 0) {
  showMessage(problems.join(' '));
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
