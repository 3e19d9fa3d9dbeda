// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser page's speed in Debian's Chromium on localhost, each figure beside its goal:
//  - navigation to the first paint with working buttons (the core ready), beside the first
//    paint of the same page without its scripts and WebAssembly (its HTML, style sheet and
//    fonts only), each on a fresh profile: goal within 1.5 times;
//  - a press, from the click on OK to the result in the box and laid out, for a typical answer
//    of each feature and for the Friday list of 1753 to 9999: goal within one frame, 16 ms;
//  - a press, from the click on OK to the end of the main thread's part of the frame that
//    paints the result (its animation-frame callbacks, style, layout, paint, handed on to the
//    compositor), which adds the wait for that frame's start (the display's next refresh, at
//    60 Hz 0 to 16.7 ms after the click). The result is on time when that frame is the one of
//    the first refresh after the click and its part ends within one refresh interval of its
//    start, so that no frame is dropped; counted over the presses;
//  - the site's size on the wire with gzip and brotli (goal under 400 KB, fonts included);
//    a file is counted as sent compressed only where that makes it smaller (the WOFF2 faces
//    are compressed already).
// Medians of RUNS interleaved repetitions. Writes the figures as JSON to the file named by the
// first argument, and prints them as a Markdown table.
//
//   node bench/web_bench.mjs [RESULTS.json]
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync}
  from 'node:fs';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {ROOT, SITE, buttonOf, launchBrowser, serveSite} from '../tests/web/browser/support.mjs';

const RUNS = 20;
const PRESS_RUNS = 15;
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

// The peer: the same page without its scripts, beside the same style sheet and fonts.
function makePeer() {
  const peer = path.join(ROOT, 'build/bench/web-peer');
  rmSync(peer, {recursive: true, force: true});
  for (const file of siteFiles()) {
    const relative = path.relative(SITE, file);
    if (/\.(js|wasm)$/.test(relative)) {
      continue;
    }
    mkdirSync(path.dirname(path.join(peer, relative)), {recursive: true});
    copyFileSync(file, path.join(peer, relative));
  }
  const page = readFileSync(path.join(SITE, 'index.html'), 'utf8')
    .replace(/^<link rel="modulepreload"[^\n]*\n/m, '')
    .replace(/^<script [^\n]*\n/m, '');
  writeFileSync(path.join(peer, 'index.html'), page);
  return peer;
}

// Navigation to the first contentful paint, or to the core's being ready when that is later.
async function firstPaint(browser, url, waitForCore) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction((core) => performance.getEntriesByName('first-contentful-paint')
      .length > 0 && (!core || performance.getEntriesByName('tallimere-ready').length > 0),
  waitForCore);
  const ms = await page.evaluate(() => Math.max(
      performance.getEntriesByName('first-contentful-paint')[0].startTime,
      performance.getEntriesByName('tallimere-ready')[0]?.startTime ?? 0));
  await context.close();
  return ms;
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
  const browser = await launchBrowser();
  try {
    // Warm the server and the browser's own start-up once.
    await firstPaint(browser, site.url, true);
    await firstPaint(browser, peer.url, false);
    const page = [];
    const peerPage = [];
    for (let run = 0; run < RUNS; ++run) {
      page.push(await firstPaint(browser, site.url, true));
      peerPage.push(await firstPaint(browser, peer.url, false));
    }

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
      firstPaint: {page: median(page), peer: median(peerPage)},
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
    await browser.close();
    await site.stop();
    await peer.stop();
  }
}

function report({firstPaint: paint, presses, sizes}) {
  const verdict = (met) => (met ? 'met' : '**missed**');
  const ratio = paint.page / paint.peer;
  const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;
  console.log('| Browser page (Chromium, localhost) | Tallimere (median) | Peer or limit | Ratio ' +
      '| Goal | |');
  console.log('|---|---|---|---|---|---|');
  console.log('| Navigation to first paint with working buttons / the same page without ' +
      `scripts | ${paint.page.toFixed(1)} ms | ${paint.peer.toFixed(1)} ms | ` +
      `${ratio.toFixed(2)} | <= 1.5 | ` +
      `${verdict(ratio <= 1.5)} |`);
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
