// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the browser tests share: the site served by scripts/web on a free port, Debian's
// Chromium driven by playwright-core, a driver that presses a button and answers its prompts
// as a user does, and the built tallimere-cli to compare with.
import {spawnSync} from 'node:child_process';
import {accessSync, constants} from 'node:fs';
import {inflateSync} from 'node:zlib';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {startProcess} from './processes.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const SITE = path.join(ROOT, 'build/web/site');
export const CLI = process.env.TALLIMERE_CLI ?? path.join(ROOT, 'build/ci/src/cli/tallimere-cli');

// The features in button order, as Command3D1 to Command3D8 run them.
export const COMMANDS = ['day-of-week', 'days-apart', 'friday-13th', 'festivals', 'facts', 'life',
  'month', 'year'];
export const buttonOf = (command) => `#Command3D${COMMANDS.indexOf(command) + 1}`;

// Serves the built site (or another folder) with scripts/web; resolves to {url, stop()}. The
// server ends with this process at the latest (processes.mjs).
export function serveSite(folder = SITE) {
  return new Promise((resolve, reject) => {
    const server = startProcess(path.join(ROOT, 'scripts/web'),
        ['--no-build', '--site', folder, '--port', '0'],
        {cwd: ROOT, stdio: ['ignore', 'pipe', 'inherit']});
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = /on (http:\/\/localhost:[0-9]+\/)/.exec(seen);
      if (match) {
        resolve({
          url: match[1],
          stop: () => new Promise((done) => {
            if (server.exitCode !== null || server.signalCode !== null) {
              done();
              return;
            }
            server.once('exit', () => done());
            server.kill();
          }),
        });
      }
    });
    server.once('exit', (code) => reject(new Error(`scripts/web ended (${code}): ${seen}`)));
  });
}

function chromiumPath() {
  const candidates = [process.env.TALLIMERE_CHROMIUM,
    ...(process.env.PATH ?? '').split(':').map((dir) => path.join(dir, 'chromium'))];
  for (const candidate of candidates.filter(Boolean)) {
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH: run scripts/install-deps --web');
}

// Chromium from Debian. The closed network here refuses its background connections, so they
// are switched off; Playwright itself passes --no-sandbox.
export const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-gpu', '--disable-quic'];
export function launchBrowser(options = {}) {
  return chromium.launch({executablePath: chromiumPath(), args: CHROMIUM_ARGS, ...options});
}

// A browser with a profile of its own in the given folder (not a private window).
launchBrowser.persistent = (profile, options = {}) => chromium.launchPersistentContext(profile,
    {executablePath: chromiumPath(), args: CHROMIUM_ARGS, ...options});

// The site and Chromium for the tests of one file: the site is served and the browser launched
// before its first test and both are closed after its last; `shared.site` and `shared.browser`
// hold them meanwhile.
export function shareSiteAndBrowser() {
  const shared = {site: undefined, browser: undefined};
  before(async () => {
    shared.site = await serveSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.stop();
  });
  return shared;
}

// A page of the site with the given query (?locale=..., ?today=...), once the core is ready.
export async function openPage(browser, url, query = '', options = {}) {
  const context = await browser.newContext({viewport: {width: 1000, height: 700}, ...options});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  await page.goto(url + query);
  await page.waitForSelector('#Form1[data-ready="true"]');
  return {context, page, errors};
}

// How an answer is given: typed and OK clicked, typed and Enter pressed, Cancel clicked, or
// Escape pressed (the last two answer the empty text whatever is typed).
export const Answer = Object.freeze({OK: 'ok', ENTER: 'enter', CANCEL: 'cancel', ESCAPE: 'escape'});

// Presses the feature's button and answers each prompt it shows, in order. Returns the prompts
// asked ({title, text}) and the box then shown: its text exactly as the page holds it, its
// outcome, whether it is red and its font size in CSS pixels.
export async function press(page, command, answers, ways = []) {
  await page.$eval('#Text1', (box) => {
    box.dataset.outcome = 'pressed';
  });
  await page.click(buttonOf(command));
  const asked = [];
  const state = () => page.evaluate(() => ({
    open: document.getElementById('Prompt').open,
    outcome: document.getElementById('Text1').dataset.outcome,
  }));
  const settled = () => page.waitForFunction(() => document.getElementById('Prompt').open ||
      !['pressed', 'prompt'].includes(document.getElementById('Text1').dataset.outcome));
  for (const [index, answer] of answers.entries()) {
    await settled();
    if (!(await state()).open) {
      break;  // the run ended before this answer was asked for
    }
    asked.push(await page.evaluate(() => ({
      title: document.getElementById('PromptTitle').textContent,
      text: document.getElementById('PromptText').textContent,
    })));
    await page.fill('#Answer', answer);
    const way = ways[index] ?? Answer.OK;
    if (way === Answer.OK) {
      await page.click('#OK');
    } else if (way === Answer.ENTER) {
      await page.press('#Answer', 'Enter');
    } else if (way === Answer.CANCEL) {
      await page.click('#Cancel');
    } else {
      await page.press('#Answer', 'Escape');
    }
  }
  await settled();
  const box = await page.evaluate(() => {
    const view = document.getElementById('Text1View');
    const style = getComputedStyle(view);
    return {
      open: document.getElementById('Prompt').open,
      text: view.textContent,
      outcome: document.getElementById('Text1').dataset.outcome,
      red: style.color === 'rgb(255, 0, 0)',
      fontSize: parseFloat(style.fontSize),
    };
  });
  return {asked, ...box};
}

// What tallimere-cli --raw shows for the same answers, locale and today: the box's text (the
// message for an error) and whether it is a message.
export function cli(command, answers, {locale = 'en_GB', today = '1996-06-15'} = {}) {
  const run = spawnSync(CLI, ['--raw', '--locale', locale, '--today', today, command, ...answers],
      {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 8 << 20});
  if (run.error) {
    throw run.error;
  }
  if (run.status === 1) {
    return {text: run.stderr.replace(/\n$/, ''), message: true};
  }
  if (run.status !== 0) {
    throw new Error(`tallimere-cli ${command} ${answers.join(' ')}: ${run.status} ${run.stderr}`);
  }
  return {text: run.stdout, message: false};
}

// The pixels of a PNG as Playwright writes its screenshots (8 bits a channel, RGB or RGBA, not
// interlaced): {width, height, at(x, y) -> [r, g, b]}.
export function decodePng(png) {
  const chunks = [];
  let header = null;
  for (let offset = 8; offset < png.length;) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = {width: data.readUInt32BE(0), height: data.readUInt32BE(4), depth: data[8],
        colourType: data[9], interlace: data[12]};
    } else if (type === 'IDAT') {
      chunks.push(data);
    }
    offset += 12 + length;
  }
  const channels = {2: 3, 6: 4}[header?.colourType];
  if (!channels || header.depth !== 8 || header.interlace !== 0) {
    throw new Error(`a PNG of a kind these tests do not read: ${JSON.stringify(header)}`);
  }
  const {width, height} = header;
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  // Each row: a filter byte, then the row filtered against the pixel to its left (a), the one
  // above (b) and the one above that to the left (c).
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      const paeth = () => {
        const p = a + b - c;
        const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      };
      const predictor = [0, a, b, (a + b) >> 1, paeth()][filter];
      pixels[y * stride + i] = (row[i] + predictor) & 0xff;
    }
  }
  return {
    width,
    height,
    at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)],
  };
}

// The pixels of a rectangle of the page, in CSS pixels (the tests' pages have one device pixel
// to the CSS pixel).
export async function pixelsOf(page, clip) {
  return decodePng(await page.screenshot({clip}));
}
