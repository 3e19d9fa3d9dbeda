// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the browser tests share: the site served by scripts/web on a free port, the page in the
// three engines it is tested in (engines.mjs), a driver that presses a button and answers its
// prompts as a user does, and the built tallimere-cli to compare with.
//
// The engines: 'chromium' (Debian's Chromium through playwright-core), 'firefox' (Debian's
// Firefox ESR through puppeteer-core over WebDriver BiDi) and 'webkit' (WebKitGTK's MiniBrowser
// through Debian's WebKitWebDriver and selenium-webdriver, on an Xvfb of its own). Every test
// file runs its tests in each engine of TALLIMERE_ENGINES (a comma-separated list; all three
// unless told), each test named after its engine; what an engine cannot do for a test is said
// in CANNOT below, the one place a test is left out of an engine.
//
// A page (`await shared.open(engine, query, options)`) has the same verbs in every engine, all
// async (await them), coordinates in CSS pixels of the viewport:
//   goto(url), url(), back(), forward(), reload()    the address and the history
//   evaluate(fn, arg)        runs fn(arg) in the page (fn may be async) and gives its value,
//                            which must survive JSON
//   waitFor(fn, arg)         evaluates fn(arg) until it gives a truthy value, and gives that
//   click(selector), hover(selector)
//                            the pointer to the middle of the element, pressed there or not
//   clickAt(x, y), moveTo(x, y, steps), mouseDown(), mouseUp(), wheel(dy)
//   fill(selector, text)     the field's text selected and `text` typed over it
//   type(text)               typed into the focused element
//   press(key)               one key, with modifiers before it: 'Enter', 'Alt+KeyK',
//                            'Control+C', 'Shift+End', 'ArrowDown', 'Space'
//   pixels({x, y, width, height})
//                            the rectangle's pixels: {width, height, at(x, y) -> [r, g, b]}
//   screenshot()             the viewport as PNG bytes
//   pdf(paper)               the page printed to PDF ({format: 'A4'} or {width, height}), bytes
//   download(action)         runs action() and gives the download it starts: {name, bytes}
//   another()                another page in the same browser profile (its service worker,
//                            caches and history's origin shared)
//   setViewport(width, height), errors() (what the page wrote to its console as an error or a
//   warning, and what failed in it), close()
// and `engine`, its name, and `native`, the engine's own object (Playwright's page, Puppeteer's
// page, Selenium's driver) for what only one engine does.
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {CHROMIUM_ARGS, ENGINES, LAUNCHERS, chromiumPage, launchPlaywrightChromium} from
  './engines.mjs';
import {decodePng} from './png.mjs';
import {startProcess} from './processes.mjs';

export {CHROMIUM_ARGS, ENGINES, decodePng};

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const SITE = path.join(ROOT, 'build/web/site');
export const CLI = process.env.TALLIMERE_CLI ?? path.join(ROOT, 'build/ci/src/cli/tallimere-cli');

// The engines this run tests the page in.
export const TESTED = (() => {
  const named = (process.env.TALLIMERE_ENGINES ?? ENGINES.join(',')).split(',')
    .map((name) => name.trim()).filter(Boolean);
  for (const name of named) {
    if (!ENGINES.includes(name)) {
      throw new Error(`TALLIMERE_ENGINES: no engine ${name} (${ENGINES.join(', ')})`);
    }
  }
  return named;
})();

// What a test may need that not every engine gives it, and why not: the one place where a test
// is left out of an engine. A test names what it needs (inEngines' `needs`); in an engine that
// cannot, it is skipped with the reason given here.
export const CANNOT = Object.freeze({
  firefox: Object.freeze({
    'devtools': 'Firefox has no Chrome DevTools Protocol, which reads the manifest\'s ' +
        'installability, the accessibility tree and touches',
    'fixed clock': 'the window\'s pixels are compared at a fixed moment, and only Playwright ' +
        'holds a page\'s clock still',
    'system faces\' pixels': 'Firefox hints a web font and a system font apart, so the same ' +
        'glyphs differ by shades of a pixel (pitch.test.mjs compares their ink instead)',
    'clipboard': 'Firefox lets a page read the clipboard only after the user has chosen Paste ' +
        'in a menu of its own, which WebDriver BiDi cannot grant beforehand',
    'forced colours later': 'Firefox reads forced colours from its preferences when it starts, ' +
        'and its WebDriver BiDi cannot emulate them in a page already open',
    'the new build in the same tab': 'Firefox ESR, once the new build\'s service worker has ' +
        'taken over, shows the old build again in the tab that had it (a new tab shows the new ' +
        'one), which is not yet understood',
    'more contrast': 'Firefox has no preference or emulation that makes prefers-contrast: more ' +
        'match, short of the desktop\'s own high-contrast theme',
  }),
  webkit: Object.freeze({
    'devtools': 'WebKitGTK has no Chrome DevTools Protocol, which reads the manifest\'s ' +
        'installability, the accessibility tree and touches',
    'fixed clock': 'the window\'s pixels are compared at a fixed moment, and only Playwright ' +
        'holds a page\'s clock still',
    'system faces\' pixels': 'WebKitGTK hints a web font and a system font apart, so the same ' +
        'glyphs differ by shades of a pixel (pitch.test.mjs compares their ink instead)',
    'clipboard': 'WebKitGTK\'s WebDriver grants a page no permission to read the clipboard',
    'forced colours': 'WebKitGTK has no forced colours: forced-colors: active never matches',
    'forced colours later': 'WebKitGTK has no forced colours',
    'more contrast': 'WebKitGTK has no way to ask a page for more contrast',
    'print to PDF': 'WebKitGTK\'s WebDriver has no Print Page command, and MiniBrowser prints ' +
        'only through its print dialog',
    'rectangles after an empty line': 'WebKitGTK gives a character after an empty line of a ' +
        'text node a rectangle a row above where it draws it; the view\'s lines are nodes of ' +
        'their own, but the text box a screen reader reads is one node (its offsets are the ' +
        'reader\'s), so there its rows are placed, and measured here, a row off the view\'s',
  }),
});

// Why `engine` cannot run a test that needs `needs`, or false.
export function cannot(engine, needs = []) {
  const reasons = needs.filter((need) => CANNOT[engine]?.[need] !== undefined)
    .map((need) => `${engine}: ${CANNOT[engine][need]}`);
  return reasons.length > 0 ? reasons.join('; ') : false;
}

// The test `name` in each engine tested, as "engine: name": body(t, engine), skipped where the
// engine cannot do what `needs` names. The other options are node:test's.
export function inEngines(name, {needs = [], ...options}, body) {
  for (const engine of TESTED) {
    test(`${engine}: ${name}`, {...options, skip: cannot(engine, needs)},
        (t) => body(t, engine));
  }
}

// node:test's test() for a file of tests that run in Chromium alone, through Playwright, for
// what they need (`needs`, each said in CANNOT for the other engines): in each other engine
// tested, the same test is skipped with the reasons.
export function chromiumOnly(...needs) {
  return (name, ...rest) => {
    for (const engine of TESTED) {
      if (engine === 'chromium') {
        test(`chromium: ${name}`, ...rest);
      } else {
        test(`${engine}: ${name}`, {skip: cannot(engine, needs) || `${engine}: not ported`},
            () => {});
      }
    }
  };
}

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

// WebKitGTK takes the browser's language from the environment, as a desktop session sets it
// (LANG): a page in another language needs a browser of its own.
function launchFor(engine, {locale}, launch) {
  if (engine !== 'webkit' || !locale) {
    return launch;
  }
  return {...launch, lang: `${locale.replace('-', '_')}.UTF-8`};
}

// The site and the browsers of one test file: the site served before its first test and
// stopped after its last; each engine's browser launched when a test first asks for it (one
// for each set of `launch` settings: WebKit's LANG, Chromium's extra flags) and closed after
// the last test.
//   shared.site                      {url, stop()}
//   shared.browser(engine, launch)   the engine's browser: {newPage(options), close()}
//   shared.open(engine, query, options)
//                                    a page of the site with the query (?locale=..., ...),
//                                    once the core is ready. options: viewport {width, height}
//                                    (1000 by 700 unless told), locale (the browser's language,
//                                    a BCP 47 tag), forcedColors (true), colorScheme ('light',
//                                    'dark'), contrast ('more', 'no-preference'), launch
//   shared.blank(engine, options)    a page that has opened nothing yet
export function shareSite() {
  const browsers = new Map();
  const shared = {
    site: undefined,
    browser(engine, launch = {}) {
      const key = `${engine} ${JSON.stringify(launch)}`;
      if (!browsers.has(key)) {
        browsers.set(key, LAUNCHERS[engine](launch));
      }
      return browsers.get(key);
    },
    async blank(engine, {launch = {}, ...options} = {}) {
      return (await shared.browser(engine, launchFor(engine, options, launch))).newPage(options);
    },
    async open(engine, query = '', options = {}) {
      const page = await shared.blank(engine, options);
      await page.goto(shared.site.url + query);
      await ready(page);
      return page;
    },
  };
  before(async () => {
    shared.site = await serveSite();
  });
  after(async () => {
    for (const launched of browsers.values()) {
      await (await launched.catch(() => null))?.close();
    }
    await shared.site?.stop();
  });
  return shared;
}

// Resolves once the page's core is ready and its buttons run their features.
export const ready = (page) =>
  page.waitFor(() => document.querySelector('#Form1[data-ready="true"]') !== null);

// Chromium through Playwright, for the tests that use what only it has (the DevTools protocol,
// touch, emulated media switched later, a fixed clock).
export const launchBrowser = (options = {}) => launchPlaywrightChromium(options);
launchBrowser.persistent = (profile, options = {}) => launchPlaywrightChromium.persistent(profile,
    options);

// The site and Chromium for the tests of one file that run in Chromium alone: the site is
// served and the browser launched before its first test and both are closed after its last;
// `shared.site` and `shared.browser` hold them meanwhile.
export function shareSiteAndBrowser() {
  const shared = {site: undefined, browser: undefined};
  before(async () => {
    if (!TESTED.includes('chromium')) {
      return;
    }
    shared.site = await serveSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.stop();
  });
  return shared;
}

// A Playwright page of the site in Chromium with the given query, once the core is ready.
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

// A page of any engine with the verbs above; a Playwright page (the Chromium-only tests') is
// given them.
const driven = (page) => (typeof page.waitFor === 'function' && page.engine ? page :
  chromiumPage(page));

// Presses the feature's button and answers each prompt it shows, in order. Returns the prompts
// asked ({title, text}) and the box then shown: its text exactly as the page holds it, its
// outcome, whether it is red and its font size in CSS pixels.
export async function press(anyPage, command, answers, ways = []) {
  const page = driven(anyPage);
  await page.evaluate(() => {
    document.getElementById('Text1').dataset.outcome = 'pressed';
  });
  await page.click(buttonOf(command));
  const asked = [];
  const settled = () => page.waitFor(() => document.getElementById('Prompt').open ||
      !['pressed', 'prompt'].includes(document.getElementById('Text1').dataset.outcome));
  for (const [index, answer] of answers.entries()) {
    await settled();
    if (!(await page.evaluate(() => document.getElementById('Prompt').open))) {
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
      await page.press('Enter');
    } else if (way === Answer.CANCEL) {
      await page.click('#Cancel');
    } else {
      await page.press('Escape');
    }
  }
  await settled();
  // A result is shown whole with its Keep button, which waits for the module that makes the
  // files at the first result.
  await page.waitFor(() => document.getElementById('Text1').dataset.outcome !== 'result' ||
      !document.getElementById('Keep').hidden);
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

// The pixels of a rectangle of a page (any engine's, or a Playwright page), in CSS pixels (the
// tests' pages have one device pixel to the CSS pixel).
export function pixelsOf(page, clip) {
  return driven(page).pixels(clip);
}

// The output box's text box, which the keyboard and a screen reader use: the line of its text
// that the caret is at the start of, from the caret to the line's end; null without a caret
// there, and what is before the caret where it is not at a line's start. `page` is an engine's
// page or Playwright's.
export function caretRow(page) {
  return page.evaluate(() => {
    const selection = document.getSelection();
    const rows = document.getElementById('Text1Rows');
    if (!selection.isCollapsed || !rows.contains(selection.anchorNode)) {
      return null;
    }
    const text = selection.anchorNode.textContent;
    const offset = selection.anchorOffset;
    const start = text.lastIndexOf('\n', offset - 1) + 1;
    if (offset !== start) {
      return `caret after ${JSON.stringify(text.slice(start, offset))}`;
    }
    const end = text.indexOf('\n', start);
    return text.slice(start, end < 0 ? undefined : end);
  });
}
