// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The three browser engines the page is tested in, each from Debian, behind the same verbs
// (support.mjs lists them): Chromium through playwright-core; Firefox ESR through puppeteer-core
// over WebDriver BiDi; WebKitGTK's MiniBrowser through its WebDriver (WebKitWebDriver), driven
// by selenium-webdriver, on an X server of its own (Xvfb). Every process started here is ended
// when its browser is closed, and when this process ends, whichever way it ends.
import {spawnSync} from 'node:child_process';
import {accessSync, constants, mkdtempSync, readFileSync, readdirSync, rmSync,
  statSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import puppeteer from 'puppeteer-core';
import {Builder, Key, Origin} from 'selenium-webdriver';
import {decodePng} from './png.mjs';
import {startProcess} from './processes.mjs';

export const ENGINES = Object.freeze(['chromium', 'firefox', 'webkit']);

// What each engine's browser is, where Debian installs it.
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const PROGRAMS = {
  chromium: () => onPath(process.env.TALLIMERE_CHROMIUM, 'chromium'),
  firefox: () => onPath(process.env.TALLIMERE_FIREFOX, 'firefox-esr'),
  webkit: () => onPath(process.env.TALLIMERE_WEBKIT_DRIVER, 'WebKitWebDriver'),
};

function onPath(given, name) {
  const candidates = [given, ...(process.env.PATH ?? '').split(':').map((dir) =>
    path.join(dir, name))];
  for (const candidate of candidates.filter(Boolean)) {
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not this one
    }
  }
  throw new Error(`no ${name} on PATH: run scripts/install-deps --web`);
}

// Each process started here (WebKitWebDriver with its MiniBrowser, Xvfb) leads a process group
// of its own, ended when this process exits at the latest (processes.mjs).
const startGroup = startProcess;

// Ends a group and resolves once its leader has gone.
function stopGroup(child) {
  if (child.exitCode !== null || child.signalCode !== null) {
    return Promise.resolve();
  }
  const gone = new Promise((resolve) => child.once('exit', resolve));
  try {
    process.kill(-child.pid, 'SIGTERM');
  } catch {
    // already gone
  }
  const hard = setTimeout(() => {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // gone meanwhile
    }
  }, 5000);
  return gone.finally(() => clearTimeout(hard));
}

const freePort = () => new Promise((resolve, reject) => {
  const server = createServer();
  server.once('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const {port} = server.address();
    server.close(() => resolve(port));
  });
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A key as the tests write it ('Enter', 'Alt+KeyK', 'Control+C', 'Shift+End'): its modifiers
// and the key itself.
function splitKey(key) {
  const parts = key === '+' ? ['+'] : key.split('+');
  return {modifiers: parts.slice(0, -1), key: parts.at(-1)};
}

// How long a page may take to reach what a test waits for.
const WAIT_MS = 30_000;

// The source of a function for the page that evaluates `predicate` (a function's source) until
// it gives a truthy value, and gives that; it fails after `timeout` ms. (Written out whole: the
// page's policy lets no script make a function of text.)
const pollingSource = (predicate, timeout) => `async (arg) => {
  const predicate = (${predicate});
  const started = Date.now();
  for (;;) {
    const value = await predicate(arg);
    if (value) {
      return value;
    }
    if (Date.now() - started > ${timeout}) {
      throw new Error('waited ${timeout} ms for ' + ${JSON.stringify(predicate)});
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}`;

// ---- Chromium -------------------------------------------------------------------------------

// The closed network here refuses Chromium's background connections, so they are switched off;
// Playwright itself passes --no-sandbox.
export const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-gpu', '--disable-quic'];

class ChromiumPage {
  engine = 'chromium';
  #seen = [];
  #page;

  constructor(page) {
    this.#page = page;
    page.on('pageerror', (error) => this.#seen.push(error.message));
    page.on('console', (message) => {
      if (['error', 'warning'].includes(message.type())) {
        this.#seen.push(`${message.type()}: ${message.text()}`);
      }
    });
  }

  get native() {
    return this.#page;
  }

  async errors() {
    return [...this.#seen];
  }

  async goto(url) {
    await this.#page.goto(url);
  }
  async url() {
    return this.#page.url();
  }
  async back() {
    await this.#page.goBack();
  }
  async forward() {
    await this.#page.goForward();
  }
  async reload() {
    await this.#page.reload();
  }
  evaluate(fn, arg) {
    return this.#page.evaluate(fn, arg);
  }
  async waitFor(fn, arg, {timeout = WAIT_MS} = {}) {
    return (await this.#page.waitForFunction(fn, arg, {timeout})).jsonValue();
  }
  click(selector) {
    return this.#page.click(selector);
  }
  hover(selector) {
    return this.#page.hover(selector);
  }
  async clickAt(x, y) {
    await this.#page.mouse.click(x, y);
  }
  async moveTo(x, y, steps = 1) {
    await this.#page.mouse.move(x, y, {steps});
  }
  async mouseDown() {
    await this.#page.mouse.down();
  }
  async mouseUp() {
    await this.#page.mouse.up();
  }
  async wheel(dy) {
    await this.#page.mouse.wheel(0, dy);
  }
  fill(selector, text) {
    return this.#page.fill(selector, text);
  }
  type(text) {
    return this.#page.keyboard.type(text);
  }
  press(key) {
    return this.#page.keyboard.press(key);
  }
  async pixels(clip) {
    return decodePng(await this.#page.screenshot({clip}));
  }
  screenshot() {
    return this.#page.screenshot();
  }
  pdf(paper) {
    return this.#page.pdf(paper);
  }
  async download(action) {
    const started = this.#page.waitForEvent('download');
    await action();
    const download = await started;
    return {name: download.suggestedFilename(), bytes: readFileSync(await download.path())};
  }
  async another() {
    return chromiumPage(await this.#page.context().newPage());
  }
  async setViewport(width, height) {
    await this.#page.setViewportSize({width, height});
  }
  // The page's own context ends with it; one it shares (another()'s) stays open.
  async close() {
    const context = this.#page.context();
    if (context.pages().length > 1) {
      await this.#page.close();
    } else {
      await context.close();
    }
  }
}

// A Playwright page with the verbs, the same one each time it is asked for.
const wrapped = new WeakMap();
export function chromiumPage(page) {
  if (!wrapped.has(page)) {
    wrapped.set(page, new ChromiumPage(page));
  }
  return wrapped.get(page);
}

// Debian's Chromium through Playwright; `args` beside the tests' own.
export function launchPlaywrightChromium({args = [], ...options} = {}) {
  return chromium.launch({executablePath: PROGRAMS.chromium(), args: [...CHROMIUM_ARGS, ...args],
    ...options});
}
// A Chromium with a profile of its own in the given folder (not a private window).
launchPlaywrightChromium.persistent = (profile, {args = [], ...options} = {}) =>
  chromium.launchPersistentContext(profile, {executablePath: PROGRAMS.chromium(),
    args: [...CHROMIUM_ARGS, ...args], ...options});

async function launchChromium(launch) {
  const browser = await launchPlaywrightChromium(launch);
  return {
    native: browser,
    async newPage({viewport = {width: 1000, height: 700}, locale, forcedColors, colorScheme,
      contrast} = {}) {
      const context = await browser.newContext({viewport, acceptDownloads: true,
        ...(locale ? {locale} : {}), ...(forcedColors ? {forcedColors: 'active'} : {}),
        ...(colorScheme ? {colorScheme} : {}), ...(contrast ? {contrast} : {})});
      return chromiumPage(await context.newPage());
    },
    close: () => browser.close(),
  };
}

// ---- Firefox --------------------------------------------------------------------------------

// Firefox's preferences for a test: no first-run pages or background connections, downloads
// saved into `downloads` without asking, the page's language, and forced colours or a colour
// scheme where asked for.
function firefoxPrefs({downloads, locale, forcedColors, colorScheme}) {
  return {
    'browser.download.folderList': 2,
    'browser.download.dir': downloads,
    'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.download.alwaysOpenPanel': false,
    'browser.download.panel.shown': true,
    'browser.download.start_downloads_in_tmp_dir': false,
    'browser.helperApps.neverAsk.saveToDisk':
        'text/plain,application/json,text/calendar,application/octet-stream',
    'app.update.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    ...(locale ? {'intl.accept_languages': locale} : {}),
    // Always the page's colours replaced by the system's: forced colours.
    ...(forcedColors ? {'browser.display.document_color_use': 2} : {}),
    ...(colorScheme ? {'layout.css.prefers-color-scheme.content-override':
        colorScheme === 'dark' ? 0 : 1} : {}),
  };
}

// Waits for the one file a download saves into `folder` to be whole: there, and no part file
// of Firefox's beside it. Resolves to its name and bytes, and empties the folder.
async function savedFile(folder, timeout = WAIT_MS) {
  const started = Date.now();
  for (;;) {
    const names = readdirSync(folder).filter((name) => !name.startsWith('.') &&
      statSync(path.join(folder, name)).isFile());
    const whole = names.filter((name) => !/\.(part|wkdownload)$/.test(name));
    if (whole.length > 0 && whole.length === names.length) {
      const [name] = whole;
      const file = path.join(folder, name);
      const size = statSync(file).size;
      await sleep(50);
      if (statSync(file).size === size) {
        const bytes = readFileSync(file);
        rmSync(file);
        return {name, bytes};
      }
    }
    if (Date.now() - started > timeout) {
      throw new Error(`no download in ${folder} after ${timeout} ms: ${names}`);
    }
    await sleep(50);
  }
}

// Puppeteer's key names for the tests' ones.
const PUPPETEER_KEYS = {Space: ' '};

class FirefoxPage {
  engine = 'firefox';
  #seen = [];
  #page;
  #downloads;

  constructor(page, downloads) {
    this.#page = page;
    this.#downloads = downloads;
    page.on('pageerror', (error) => this.#seen.push(error.message));
    page.on('console', (message) => {
      if (['error', 'warn', 'warning'].includes(message.type())) {
        this.#seen.push(`${message.type()}: ${message.text()}`);
      }
    });
  }

  get native() {
    return this.#page;
  }

  async errors() {
    return [...this.#seen];
  }

  async goto(url) {
    await this.#page.goto(url);
  }
  // The document's own: Puppeteer's record of the address follows a step within the
  // document only some time after.
  async url() {
    return this.#page.evaluate(() => location.href);
  }
  // Through the history, as the browser's buttons go: Puppeteer's goBack() over BiDi waits
  // for a load that a step within the document (pushState's) never makes.
  async back() {
    await this.#page.evaluate(() => history.back());
  }
  async forward() {
    await this.#page.evaluate(() => history.forward());
  }
  async reload() {
    await this.#page.reload();
  }
  evaluate(fn, arg) {
    return this.#page.evaluate(fn, arg);
  }
  async waitFor(fn, arg, {timeout = WAIT_MS} = {}) {
    return (await this.#page.waitForFunction(fn, {timeout, polling: 20}, arg)).jsonValue();
  }
  click(selector) {
    return this.#page.click(selector);
  }
  hover(selector) {
    return this.#page.hover(selector);
  }
  async clickAt(x, y) {
    await this.#page.mouse.click(x, y);
  }
  async moveTo(x, y, steps = 1) {
    await this.#page.mouse.move(x, y, {steps});
  }
  async mouseDown() {
    await this.#page.mouse.down();
  }
  async mouseUp() {
    await this.#page.mouse.up();
  }
  async wheel(dy) {
    await this.#page.mouse.wheel({deltaY: dy});
  }
  async fill(selector, text) {
    await this.#page.$eval(selector, (field) => {
      field.focus();
      field.select();
    });
    if (text === '') {
      await this.#page.keyboard.press('Backspace');
    } else {
      await this.#page.keyboard.type(text);
    }
  }
  type(text) {
    return this.#page.keyboard.type(text);
  }
  async press(key) {
    const {modifiers, key: last} = splitKey(key);
    for (const modifier of modifiers) {
      await this.#page.keyboard.down(PUPPETEER_KEYS[modifier] ?? modifier);
    }
    await this.#page.keyboard.press(PUPPETEER_KEYS[last] ?? last);
    for (const modifier of modifiers.reverse()) {
      await this.#page.keyboard.up(PUPPETEER_KEYS[modifier] ?? modifier);
    }
  }
  async pixels(clip) {
    return decodePng(Buffer.from(await this.#page.screenshot({clip})));
  }
  async screenshot() {
    return Buffer.from(await this.#page.screenshot());
  }
  async pdf(paper) {
    return Buffer.from(await this.#page.pdf(paper));
  }
  async download(action) {
    await action();
    return savedFile(this.#downloads);
  }
  async another() {
    const page = await this.#page.browserContext().newPage();
    await page.setViewport(this.#page.viewport());
    return new FirefoxPage(page, this.#downloads);
  }
  async setViewport(width, height) {
    await this.#page.setViewport({width, height});
  }
  // The page's own context ends with it; one it shares (another()'s) stays open.
  async close() {
    const context = this.#page.browserContext();
    if ((await context.pages()).length > 1) {
      await this.#page.close();
    } else {
      await context.close();
    }
  }
}

// One Firefox for each set of preferences a test asks for (its language, forced colours, a
// colour scheme), each with a profile of its own; a page is a private browser context of it.
async function launchFirefox() {
  const running = new Map();
  const folders = [];
  const browserFor = async (settings) => {
    const key = JSON.stringify(settings);
    if (!running.has(key)) {
      const profile = mkdtempSync(path.join(tmpdir(), 'tallimere-firefox-'));
      const downloads = path.join(profile, 'downloads');
      folders.push(profile);
      running.set(key, puppeteer.launch({browser: 'firefox', executablePath: PROGRAMS.firefox(),
        headless: true, userDataDir: profile, protocol: 'webDriverBiDi',
        extraPrefsFirefox: firefoxPrefs({downloads, ...settings})})
        .then((browser) => ({browser, downloads})));
    }
    return running.get(key);
  };
  await browserFor({});
  return {
    async newPage({viewport = {width: 1000, height: 700}, locale, forcedColors, colorScheme} =
    {}) {
      const {browser, downloads} = await browserFor({locale, forcedColors, colorScheme});
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      return new FirefoxPage(page, downloads);
    },
    async close() {
      for (const launched of running.values()) {
        await (await launched).browser.close();
      }
      running.clear();
      for (const folder of folders) {
        rmSync(folder, {recursive: true, force: true});
      }
    },
  };
}

// ---- WebKit ---------------------------------------------------------------------------------

// WebKitGTK's WebDriver gives no console: the tests' hook, put into each document once it has
// loaded, keeps what the page writes as an error or a warning, and what it fails with.
function installConsoleHook() {
  if (window.tallimereErrors) {
    return;
  }
  const seen = [];
  window.tallimereErrors = seen;
  for (const type of ['error', 'warn']) {
    const original = console[type].bind(console);
    console[type] = (...values) => {
      seen.push(`${type}: ${values.map(String).join(' ')}`);
      original(...values);
    };
  }
  window.addEventListener('error', (event) => seen.push(event.message));
  window.addEventListener('unhandledrejection', (event) => seen.push(String(event.reason)));
}

// Selenium's keys for the tests' names.
const SELENIUM_KEYS = {
  Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB, Backspace: Key.BACK_SPACE,
  ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT, Home: Key.HOME, End: Key.END, PageDown: Key.PAGE_DOWN,
  PageUp: Key.PAGE_UP, Space: ' ', Control: Key.CONTROL, Alt: Key.ALT, Shift: Key.SHIFT,
};
const seleniumKey = (name) => SELENIUM_KEYS[name] ??
    (/^Key[A-Z]$/.test(name) ? name.slice(3).toLowerCase() : name.length === 1 ?
      name.toLowerCase() : name);

// One WebDriver session: a MiniBrowser of its own (a fresh page), the window its pages are in.
class WebKitPage {
  engine = 'webkit';
  #session;
  #handle;
  #downloads;
  #seen = [];

  constructor(session, handle, downloads) {
    this.#session = session;
    this.#handle = handle;
    this.#downloads = downloads;
  }

  get native() {
    return this.#session.driver;
  }

  // The errors of the documents shown, the present one's as far as its hook has seen them.
  async errors() {
    return [...this.#seen, ...await this.#run('() => window.tallimereErrors ?? []')];
  }

  async #use() {
    if (this.#session.current !== this.#handle) {
      await this.#session.driver.switchTo().window(this.#handle);
      this.#session.current = this.#handle;
    }
    return this.#session.driver;
  }

  async #run(source, arg) {
    const driver = await this.#use();
    const answer = await driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${source})(arguments[0])).then(
          (value) => done({value: value === undefined ? null : value}),
          (error) => done({error: String(error) + ' ' + (error && error.stack || '')}));`,
        arg ?? null);
    if (answer.error !== undefined) {
      throw new Error(`in the page: ${answer.error}`);
    }
    return answer.value;
  }

  // Keeps the hook's findings of the document about to be left, and hooks the new one.
  async #leaving() {
    try {
      this.#seen.push(...await this.#run('() => window.tallimereErrors ?? []'));
    } catch {
      // no document yet
    }
  }
  async #arrived() {
    await this.#run(installConsoleHook.toString());
  }

  async goto(url) {
    await this.#leaving();
    await (await this.#use()).get(url);
    await this.#arrived();
  }
  async url() {
    return (await this.#use()).getCurrentUrl();
  }
  async back() {
    await this.#leaving();
    await (await this.#use()).navigate().back();
    await this.#arrived();
  }
  async forward() {
    await this.#leaving();
    await (await this.#use()).navigate().forward();
    await this.#arrived();
  }
  async reload() {
    await this.#leaving();
    await (await this.#use()).navigate().refresh();
    await this.#arrived();
  }
  async evaluate(fn, arg) {
    return this.#run(fn.toString(), arg);
  }
  async waitFor(fn, arg, {timeout = WAIT_MS} = {}) {
    return this.#run(pollingSource(fn.toString(), timeout), arg);
  }

  // The middle of the element's box, in the viewport's pixels.
  async #middleOf(selector) {
    const point = await this.evaluate((wanted) => {
      const element = document.querySelector(wanted);
      if (!element) {
        return null;
      }
      element.scrollIntoView({block: 'nearest', inline: 'nearest'});
      const box = element.getBoundingClientRect();
      return {x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2)};
    }, selector);
    if (point === null) {
      throw new Error(`no ${selector} in the page`);
    }
    return point;
  }
  async #actions() {
    return (await this.#use()).actions({async: true});
  }
  async click(selector) {
    const {x, y} = await this.#middleOf(selector);
    await this.clickAt(x, y);
  }
  // A move by a pixel first: a pointer already where it is sent moves nowhere, and the page
  // sees no pointer come over the element.
  async hover(selector) {
    const {x, y} = await this.#middleOf(selector);
    await this.moveTo(x + 1, y + 1);
    await this.moveTo(x, y);
  }
  async clickAt(x, y) {
    const actions = await this.#actions();
    await actions.move({origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y)}).press()
      .release().perform();
  }
  async moveTo(x, y, steps = 1) {
    const actions = await this.#actions();
    await actions.move({origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y),
      duration: steps > 1 ? 20 * steps : 0}).perform();
  }
  async mouseDown() {
    await (await this.#actions()).press().perform();
  }
  async mouseUp() {
    await (await this.#actions()).release().perform();
  }
  async wheel(dy) {
    await (await this.#actions()).scroll(0, 0, 0, Math.round(dy), Origin.POINTER).perform();
  }
  async fill(selector, text) {
    await this.evaluate((wanted) => {
      const field = document.querySelector(wanted);
      field.focus();
      field.select();
    }, selector);
    await this.press('Backspace');
    if (text !== '') {
      await this.type(text);
    }
  }
  async type(text) {
    const actions = await this.#actions();
    for (const character of text) {
      actions.keyDown(character).keyUp(character);
    }
    await actions.perform();
  }
  async press(key) {
    const {modifiers, key: last} = splitKey(key);
    let actions = await this.#actions();
    for (const modifier of modifiers) {
      actions = actions.keyDown(seleniumKey(modifier));
    }
    actions = actions.keyDown(seleniumKey(last)).keyUp(seleniumKey(last));
    for (const modifier of [...modifiers].reverse()) {
      actions = actions.keyUp(seleniumKey(modifier));
    }
    await actions.perform();
  }
  // Once what the page has just changed is painted: WebKit's screenshot is of the last frame
  // drawn, which may be from before the last script.
  async screenshot() {
    await this.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(resolve));
    }));
    return Buffer.from(await (await this.#use()).takeScreenshot(), 'base64');
  }
  async pixels(clip) {
    return decodePng(await this.screenshot()).crop(clip);
  }
  async pdf(paper) {
    const driver = await this.#use();
    const size = paper.format === 'A4' ? {width: 21, height: 29.7} :
      {width: parseFloat(paper.width) / 10, height: parseFloat(paper.height) / 10};
    return Buffer.from(await driver.printPage({...size, background: true}), 'base64');
  }
  // MiniBrowser saves a download into its HOME without asking.
  async download(action) {
    await action();
    return savedFile(this.#downloads);
  }
  async another() {
    const driver = await this.#use();
    await driver.switchTo().newWindow('window');
    const handle = await driver.getWindowHandle();
    this.#session.current = handle;
    this.#session.pages.add(handle);
    return new WebKitPage(this.#session, handle, this.#downloads);
  }
  async setViewport(width, height) {
    const driver = await this.#use();
    // The window's own parts (its header bar, a downloads bar) above the viewport; the window
    // takes its new size a moment after it is asked to.
    const inner = () => this.evaluate(() => [innerWidth, innerHeight]);
    for (let tries = 0; tries < 5; ++tries) {
      const [shownWidth, shownHeight] = await inner();
      if (shownWidth === width && shownHeight === height) {
        return;
      }
      const rect = await driver.manage().window().getRect();
      await driver.manage().window().setRect({width: rect.width + width - shownWidth,
        height: rect.height + height - shownHeight});
      await this.waitFor(([w, h]) => innerWidth === w && innerHeight === h, [width, height],
          {timeout: 2000}).catch(() => {});
    }
    throw new Error(`MiniBrowser's viewport is ${await inner()}, not ${width}x${height}`);
  }
  async close() {
    if (this.#session.pages.size > 1) {
      await (await this.#use()).close();
      this.#session.pages.delete(this.#handle);
      this.#session.current = null;
      return;
    }
    await this.#session.end();
  }
}

// Starts the X server WebKit draws on: a free display, which Xvfb names on the descriptor given.
async function startXvfb() {
  const display = startGroup('Xvfb', ['-displayfd', '3', '-screen', '0', '2000x1600x24',
    '-nolisten', 'tcp'], {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const number = await new Promise((resolve, reject) => {
    display.stdio[3].once('data', (chunk) => resolve(String(chunk).trim()));
    display.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
  return {display, name: `:${number}`};
}

// WebKitWebDriver on a free port, answering; its output kept for an error message.
async function startWebKitDriver(env) {
  for (let tries = 0; ; ++tries) {
    const port = await freePort();
    const driver = startGroup(PROGRAMS.webkit(), [`--port=${port}`, '--host=127.0.0.1'],
        {env, stdio: ['ignore', 'pipe', 'pipe']});
    let said = '';
    driver.stdout.on('data', (chunk) => {
      said += chunk;
    });
    driver.stderr.on('data', (chunk) => {
      said += chunk;
    });
    const url = `http://127.0.0.1:${port}`;
    for (let waited = 0; waited < 10_000 && driver.exitCode === null; waited += 50) {
      try {
        if ((await fetch(`${url}/status`)).ok) {
          return {driver, url};
        }
      } catch {
        // not listening yet
      }
      await sleep(50);
    }
    await stopGroup(driver);
    if (tries === 2) {
      throw new Error(`WebKitWebDriver did not start: ${said}`);
    }
  }
}

// A folder for LOCPATH with the C library's locale `name` (de_DE.UTF-8) compiled into it, where
// the system has not got it (a browser falls back to C in a locale the C library lacks); null
// where the system has it.
function cLibraryLocale(name) {
  const [, language, codeset = 'UTF-8'] = /^([A-Za-z_]+)(?:\.([^@]+))?/.exec(name) ?? [];
  if (!language || ['C', 'POSIX'].includes(language)) {
    return null;
  }
  const normal = (text) => text.toLowerCase().replace(/[^a-z0-9_.]/g, '');
  const installed = spawnSync('locale', ['-a'], {encoding: 'utf8'}).stdout.split('\n').map(normal);
  if (installed.includes(normal(`${language}.${codeset}`))) {
    return null;
  }
  const folder = mkdtempSync(path.join(tmpdir(), 'tallimere-locales-'));
  const made = spawnSync('localedef', ['-i', language, '-f', codeset,
    path.join(folder, `${language}.${codeset}`)], {encoding: 'utf8'});
  // localedef ends with 1 for a warning about the source even when it wrote the locale.
  if (![0, 1].includes(made.status) || readdirSync(folder).length === 0) {
    rmSync(folder, {recursive: true, force: true});
    throw new Error(`localedef made no ${name}: ${made.stderr}`);
  }
  return folder;
}

// WebKit: an X server and a WebKitWebDriver for the browser, with the environment it reads its
// language from (LANG, as a desktop session gives it) and a HOME of its own, which downloads go
// to; each page a session of its own, a fresh MiniBrowser, and each session a fresh HOME, as
// MiniBrowser shows each download in a bar that takes room from the viewport.
async function launchWebKit({lang} = {}) {
  const sessions = new Set();
  const language = lang ?? process.env.LANG ?? 'C.UTF-8';
  const locales = cLibraryLocale(language);
  let xvfb;
  try {
    xvfb = await startXvfb();
  } catch (error) {
    if (locales) {
      rmSync(locales, {recursive: true, force: true});
    }
    throw error;
  }
  const env = {...process.env, DISPLAY: xvfb.name, LANG: language, NO_AT_BRIDGE: '1',
    ...(locales ? {LOCPATH: locales} : {})};
  for (const name of ['LANGUAGE', 'LC_ALL', 'LC_TIME', 'LC_MESSAGES']) {
    delete env[name];
  }
  return {
    async newPage({viewport = {width: 1000, height: 700}, colorScheme} = {}) {
      const home = mkdtempSync(path.join(tmpdir(), 'tallimere-webkit-'));
      let driver;
      let built;
      const session = {current: null, pages: new Set(),
        end: async () => {
          sessions.delete(session);
          await built?.quit().catch(() => {});
          if (driver) {
            await stopGroup(driver.driver);
          }
          rmSync(home, {recursive: true, force: true});
        }};
      sessions.add(session);
      try {
        driver = await startWebKitDriver({...env, HOME: home});
        built = await new Builder().usingServer(driver.url).withCapabilities({
          'browserName': 'MiniBrowser',
          'webkitgtk:browserOptions': {binary: MINIBROWSER,
            args: ['--automation', ...(colorScheme === 'dark' ? ['--dark-mode'] : [])]},
        }).build();
        session.driver = built;
        await built.manage().setTimeouts({script: 5 * WAIT_MS, pageLoad: 5 * WAIT_MS});
        session.current = await built.getWindowHandle();
        session.pages.add(session.current);
        const page = new WebKitPage(session, session.current, home);
        await page.setViewport(viewport.width, viewport.height);
        return page;
      } catch (error) {
        await session.end();
        throw error;
      }
    },
    async close() {
      for (const session of [...sessions]) {
        await session.end();
      }
      await stopGroup(xvfb.display);
      if (locales) {
        rmSync(locales, {recursive: true, force: true});
      }
    },
  };
}

export const LAUNCHERS = {chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit};

// What WebKitGTK's console says while MiniBrowser, on its own (not driven: a driven MiniBrowser
// keeps its console to itself), shows `url` for `ms` milliseconds under LANG `lang`: the lines
// it writes of its console, each error, warning and message the engine itself gives (a policy
// it does not take, a preload it finds unused), which no script in the page sees.
export async function webkitConsoleOf(url, {lang = 'C.UTF-8', ms = 6000} = {}) {
  const locales = cLibraryLocale(lang);
  const home = mkdtempSync(path.join(tmpdir(), 'tallimere-webkit-'));
  let xvfb;
  let browser;
  try {
    xvfb = await startXvfb();
    const env = {...process.env, DISPLAY: xvfb.name, HOME: home, LANG: lang, NO_AT_BRIDGE: '1',
      ...(locales ? {LOCPATH: locales} : {})};
    for (const name of ['LANGUAGE', 'LC_ALL', 'LC_TIME', 'LC_MESSAGES']) {
      delete env[name];
    }
    browser = startGroup(MINIBROWSER, ['--enable-write-console-messages-to-stdout=true', url],
        {env, stdio: ['ignore', 'pipe', 'pipe']});
    // The page's console on standard output, the engine's own messages on standard error.
    let said = '';
    for (const stream of [browser.stdout, browser.stderr]) {
      stream.on('data', (chunk) => {
        said += chunk;
      });
    }
    await sleep(ms);
    return said.split('\n').filter((line) => /CONSOLE/.test(line));
  } finally {
    if (browser) {
      await stopGroup(browser);
    }
    if (xvfb) {
      await stopGroup(xvfb.display);
    }
    rmSync(home, {recursive: true, force: true});
    if (locales) {
      rmSync(locales, {recursive: true, force: true});
    }
  }
}
