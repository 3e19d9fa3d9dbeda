// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser page's speed on localhost, each figure beside its goal:
//  - in each engine the browser suite drives (Chromium, Firefox ESR, WebKitGTK; those of
//    TALLIMERE_ENGINES where it is set), each load on a fresh profile, in rounds of three loads
//    in an order drawn anew for each round: the page, the peer (the same page without its
//    scripts and WebAssembly: its HTML, style sheet and fonts only) and the page with a press:
//    . the first paint: navigation to the first contentful paint, beside the peer's; goal in
//      Chromium within 1.1 times;
//    . a press answered: Command3D1 pressed as soon as the page has it, before its first paint
//      (a script of the bench's own, first in the page, presses it at DOMContentLoaded), and
//      navigation to the moment its prompt opens, beside the peer's first paint; goal in
//      Chromium within 1.3 times;
//    each the ratio of the medians;
//  - in Chromium, a press, from the click on OK to the result in the box and laid out, for a
//    typical answer of each feature and for the Friday list of 1753 to 9999: goal within one
//    frame, 16 ms;
//  - in Chromium, a press, from the click on OK to the end of the main thread's part of the
//    frame that paints the result (its animation-frame callbacks, style, layout, paint, handed
//    on to the compositor), which adds the wait for that frame's start (the display's next
//    refresh, at 60 Hz 0 to 16.7 ms after the click). The result is on time when that frame is
//    the one of the first refresh after the click and its part ends within one refresh interval
//    of its start, so that no frame is dropped; counted over the presses;
//  - the site's size on the wire with gzip and brotli (goal under 400 KB, fonts included);
//    a file is counted as sent compressed only where that makes it smaller (the WOFF2 faces
//    are compressed already).
// Writes the figures as JSON to the file named by the first argument, and prints them as a
// Markdown table.
//
//   node bench/web_bench.mjs [RESULTS.json]
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync}
  from 'node:fs';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {LAUNCHERS} from '../tests/web/browser/engines.mjs';
import {ROOT, SITE, TESTED, buttonOf, launchBrowser, serveSite} from
  '../tests/web/browser/support.mjs';

// Loads of each kind in each engine (TALLIMERE_WEB_RUNS, where set, for a quicker look).
const RUNS = Number(process.env.TALLIMERE_WEB_RUNS ?? 20);
const PRESS_RUNS = Number(process.env.TALLIMERE_WEB_PRESS_RUNS ?? 15);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function siteFiles(dir = SITE) {
  return readdirSync(dir).flatMap((name) => {
    const file = path.join(dir, name);
    return statSync(file).isDirectory() ? siteFiles(file) : [file];
  });
}

// A copy of the site in build/bench/NAME: its files but those `skip` names, and the page as
// `edit` makes it.
function copySite(name, skip, edit) {
  const copy = path.join(ROOT, 'build/bench', name);
  rmSync(copy, {recursive: true, force: true});
  for (const file of siteFiles()) {
    const relative = path.relative(SITE, file);
    if (skip.test(relative)) {
      continue;
    }
    mkdirSync(path.dirname(path.join(copy, relative)), {recursive: true});
    copyFileSync(file, path.join(copy, relative));
  }
  writeFileSync(path.join(copy, 'index.html'), edit(readFileSync(path.join(SITE, 'index.html'),
      'utf8')));
  return copy;
}

// The peer: the same page without its scripts, beside the same style sheet and fonts.
const makePeer = () => copySite('web-peer', /\.(js|wasm)$/, (page) => page
  .replace(/^<link rel="(modulepreload|preload)" href="[^"]*\.(js|wasm)"[^\n]*\n/gm, '')
  .replace(/^<script [^\n]*\n/gm, ''));

// What the bench's own script, first in the page, does: the moment the page's buttons are
// there (DOMContentLoaded, before the page is first painted) it presses Command3D1 as a click
// does, and it notes when the prompt opens. (The browser reports the first paint itself too
// late to press at it: Chromium tells a PerformanceObserver some 20 ms after, once the page's
// scripts let it.)
function pressAtOnce() {
  const seen = {};
  Object.defineProperty(window, 'tallimereBench', {value: seen});
  new MutationObserver((changes, observer) => {
    if (changes.some((change) => change.target.id === 'Prompt' && change.target.open)) {
      seen.answered = performance.now();
      observer.disconnect();
    }
  }).observe(document.documentElement, {attributes: true, attributeFilter: ['open'],
    subtree: true});
  document.addEventListener('DOMContentLoaded', () => {
    seen.pressed = performance.now();
    document.getElementById('Command3D1').click();
  });
}

// The page with that script.
function makePressed() {
  const copy = copySite('web-pressed', /^sw\.js$/, (page) => page.replace('<meta charset="utf-8">',
      '<meta charset="utf-8">\n<script src="bench_press.js"></script>'));
  writeFileSync(path.join(copy, 'bench_press.js'), `(${pressAtOnce})();\n`);
  return copy;
}

// Navigation to the first contentful paint, on a fresh profile.
async function firstPaint(browser, url) {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    return await page.waitFor(() => performance.getEntriesByName('first-contentful-paint')[0]
      ?.startTime);
  } finally {
    await page.close();
  }
}

// Navigation to the moment the prompt of a press before the first paint opens, on a fresh profile;
// null for a press that the page lost (no prompt within LOST_MS).
const LOST_MS = 5000;
async function pressAnswered(browser, url) {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    return await page.waitFor(() => window.tallimereBench?.answered, undefined,
        {timeout: LOST_MS}).catch(() => null);
  } finally {
    await page.close();
  }
}

// A random order of the items (Fisher and Yates).
function shuffled(items) {
  const order = [...items];
  for (let last = order.length - 1; last > 0; --last) {
    const other = Math.floor(Math.random() * (last + 1));
    [order[last], order[other]] = [order[other], order[last]];
  }
  return order;
}

// The three kinds of load in one engine, RUNS of each, interleaved.
async function loads(engine, urls) {
  const browser = await LAUNCHERS[engine]({});
  try {
    const runs = {page: [], peer: [], pressed: [], lost: 0};
    const kinds = {
      page: () => firstPaint(browser, urls.site),
      peer: () => firstPaint(browser, urls.peer),
      pressed: () => pressAnswered(browser, urls.pressed),
    };
    // Warm the server and the browser's own start-up once.
    for (const load of Object.values(kinds)) {
      await load();
    }
    for (let run = 0; run < RUNS; ++run) {
      for (const kind of shuffled(Object.keys(kinds))) {
        const ms = await kinds[kind]();
        if (ms === null) {
          ++runs.lost;
        } else {
          runs[kind].push(ms);
        }
      }
    }
    return {engine, runs: RUNS, page: median(runs.page), peer: median(runs.peer),
      pressed: runs.pressed.length > 0 ? median(runs.pressed) : null, lost: runs.lost, samples:
        runs};
  } finally {
    await browser.close();
  }
}

// A refresh interval at 60 Hz, which Chromium's frames follow.
const FRAME_MS = 1000 / 60;

// From the click on OK for the last answer: to the result in the box and laid out (the work
// of the press, all in the click's task, so the next frame paints it), and to the end of that
// frame's main-thread part (its callback, then a task after it: style, layout and paint happen
// between the two); and the frame's start (its refresh) after the click.
async function pressTime(page, command, answers) {
  await page.click(buttonOf(command));
  for (const answer of answers.slice(0, -1)) {
    await page.waitForSelector('#Prompt[open]');
    await page.fill('#Answer', answer);
    await page.click('#OK');
    await page.waitForFunction(() => document.getElementById('Prompt').open);
  }
  await page.waitForSelector('#Prompt[open]');
  await page.fill('#Answer', answers.at(-1));
  const measured = page.evaluate(() => new Promise((resolve) => {
    const view = document.getElementById('Text1View');
    document.getElementById('OK').addEventListener('click', (event) => {
      const start = event.timeStamp;
      const observer = new MutationObserver(() => {
        observer.disconnect();
        view.getBoundingClientRect();
        const work = performance.now() - start;
        requestAnimationFrame((frameStart) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            const end = performance.now();
            resolve({work, painted: end - start, frameStart: frameStart - start,
              frameEnd: end - frameStart});
          };
          channel.port2.postMessage(null);
        });
      });
      observer.observe(view, {childList: true});
    }, {once: true, capture: true});
  }));
  await page.click('#OK');
  return measured;
}

const PRESSES = [
  ['day-of-week', ['25/12/1998']],
  ['days-apart', ['1/1/1998', '25/12/1998']],
  ['friday-13th', ['1998', '2000']],
  ['festivals', ['1996']],
  ['facts', ['1990']],
  ['life', ['12/5/1960']],
  ['month', ['2/2000']],
  ['year', ['2000']],
  ['friday-13th', ['1753', '9999']],
];

async function main() {
  const out = process.argv[2];
  const site = await serveSite();
  const peer = await serveSite(makePeer());
  const pressed = await serveSite(makePressed());
  let browser;
  try {
    const engines = [];
    for (const engine of TESTED) {
      engines.push(await loads(engine, {site: site.url, peer: peer.url, pressed: pressed.url}));
    }

    browser = await launchBrowser();
    const context = await browser.newContext({viewport: {width: 1000, height: 700}});
    const tab = await context.newPage();
    await tab.goto(`${site.url}?locale=en_GB&today=1996-06-15`);
    await tab.waitForSelector('#Form1[data-ready="true"]');
    const presses = PRESSES.map(([command, answers]) => ({command, answers, runs: []}));
    for (let run = 0; run < PRESS_RUNS + 2; ++run) {
      for (const press of presses) {
        const figures = await pressTime(tab, press.command, press.answers);
        if (run >= 2) {  // the first two warm the compiled code
          press.runs.push(figures);
        }
      }
    }
    await context.close();

    const sizes = {raw: 0, gzip: 0, brotli: 0, fonts: {raw: 0, gzip: 0, brotli: 0}};
    for (const file of siteFiles()) {
      const bytes = readFileSync(file);
      const figures = {raw: bytes.length,
        gzip: Math.min(bytes.length, gzipSync(bytes, {level: 9}).length),
        brotli: Math.min(bytes.length, brotliCompressSync(bytes,
            {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length)};
      for (const key of ['raw', 'gzip', 'brotli']) {
        sizes[key] += figures[key];
        if (/\.(ttf|woff2?)$/.test(file)) {
          sizes.fonts[key] += figures[key];
        }
      }
    }

    const results = {
      engines,
      presses: presses.map((p) => ({name: `${p.command} ${p.answers.join(' ')}`,
        work: median(p.runs.map((r) => r.work)),
        workMax: Math.max(...p.runs.map((r) => r.work)),
        painted: median(p.runs.map((r) => r.painted)),
        paintedMax: Math.max(...p.runs.map((r) => r.painted)),
        frameEnd: median(p.runs.map((r) => r.frameEnd)),
        frameEndMax: Math.max(...p.runs.map((r) => r.frameEnd)),
        onTime: p.runs.filter((r) => r.frameStart >= 0 && r.frameStart < FRAME_MS &&
            r.frameEnd < FRAME_MS).length,
        samples: p.runs})),
      sizes,
    };
    if (out) {
      mkdirSync(path.dirname(out), {recursive: true});
      writeFileSync(out, JSON.stringify(results, null, 2));
    }
    report(results);
  } finally {
    await browser?.close();
    await site.stop();
    await peer.stop();
    await pressed.stop();
  }
}

// The goals of the ratios to the peer's first paint, in Chromium.
const FIRST_PAINT_GOAL = 1.1;
const PRESS_GOAL = 1.3;

function report({engines, presses, sizes}) {
  const verdict = (met) => (met ? 'met' : '**missed**');
  const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;
  console.log('| Browser page (localhost) | Tallimere (median) | Peer or limit | Ratio ' +
      '| Goal | |');
  console.log('|---|---|---|---|---|---|');
  for (const e of engines) {
    const paintRatio = e.page / e.peer;
    const goal = (limit, ratio) => (e.engine === 'chromium' ?
      `<= ${limit} | ${verdict(ratio <= limit)}` : ' | ');
    console.log(`| ${e.engine}: navigation to first paint / the same page without scripts ` +
        `(${e.runs} loads each) | ${e.page.toFixed(1)} ms | ${e.peer.toFixed(1)} ms | ` +
        `${paintRatio.toFixed(2)} | ${goal(FIRST_PAINT_GOAL, paintRatio)} |`);
    const pressRatio = e.pressed === null ? NaN : e.pressed / e.peer;
    console.log(`| ${e.engine}: a press before the first paint, navigation to its prompt / the ` +
        `page without scripts' first paint (${e.samples.pressed.length} loads, ${e.lost} ` +
        `presses lost) | ${e.pressed?.toFixed(1)} ms | ${e.peer.toFixed(1)} ms | ` +
        `${pressRatio.toFixed(2)} | ${e.lost > 0 ? 'no press lost | **missed**' :
          goal(PRESS_GOAL, pressRatio)} |`);
  }
  for (const p of presses) {
    console.log(`| Press, OK to result in the box and laid out: ${p.name} | ` +
        `${p.work.toFixed(1)} ms (max ${p.workMax.toFixed(1)}) | 16 ms | | < 16 ms | ` +
        `${verdict(p.work < 16)} |`);
  }
  for (const p of presses) {
    console.log(`| Press, OK to the frame that paints it: ${p.name} | ${p.painted.toFixed(1)} ms ` +
        `(max ${p.paintedMax.toFixed(1)}); the frame's part ${p.frameEnd.toFixed(1)} ms ` +
        `(max ${p.frameEndMax.toFixed(1)}) | ${FRAME_MS.toFixed(1)} ms | | ` +
        `in the first frame after OK, on time: ${p.onTime} of ${p.samples.length} | ` +
        `${verdict(p.onTime === p.samples.length)} |`);
  }
  console.log(`| Site on the wire, gzip -9 (brotli) | ${kb(sizes.gzip)} (${kb(sizes.brotli)}) | ` +
      `400 KB | | < 400 KB | ${verdict(sizes.gzip < 400_000)} |`);
  console.log(`| of which the three fonts, gzip -9 (brotli) | ${kb(sizes.fonts.gzip)} ` +
      `(${kb(sizes.fonts.brotli)}) | | | | |`);
  console.log(`| Site unpacked | ${kb(sizes.raw)} | | | | |`);
}

await main();
