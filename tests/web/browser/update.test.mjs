// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A new build reaches a browser that has the old one installed, whatever the host lets the
// browser's HTTP cache keep: files served with max-age=3600, or with their date alone
// (Last-Modified, as python3 -m http.server serves them), from which a browser guesses that a
// file changed a month ago is fresh for days. The service worker fills the new build's cache
// past the HTTP cache, so the next visit shows the new build.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, utimesSync,
  appendFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {ROOT, SITE, inEngines, ready, shareSite} from './support.mjs';

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8'};

// Every file of a folder, as paths from it.
function filesOf(dir, under = dir) {
  return readdirSync(dir).flatMap((name) => {
    const file = path.join(dir, name);
    return statSync(file).isDirectory() ? filesOf(file, under) : [path.relative(under, file)];
  });
}

// The built site, its files dated a month back; and a second build made from it: its script
// and style sheet changed, and its service worker written anew by the build's own step, with
// the cache name that their contents give.
function twoBuilds(work) {
  const first = path.join(work, 'first');
  const second = path.join(work, 'second');
  cpSync(SITE, first, {recursive: true});
  const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
  for (const file of filesOf(first)) {
    utimesSync(path.join(first, file), monthAgo, monthAgo);
  }
  cpSync(first, second, {recursive: true, preserveTimestamps: true});
  appendFileSync(path.join(second, 'tallimere.js'),
      '\ndocument.documentElement.dataset.build = \'second\';\n');
  appendFileSync(path.join(second, 'tallimere.css'), '\n:root { --build: second; }\n');
  const files = filesOf(second).filter((file) => file !== 'sw.js')
    .map((file) => path.join(second, file));
  const written = spawnSync('cmake', [`-DTEMPLATE=${path.join(ROOT, 'web/sw.js.in')}`,
    `-DSITE=${second}`, `-DOUTPUT=${path.join(second, 'sw.js')}`, `-DFILES=${files.join(';')}`,
    '-P', path.join(ROOT, 'web/service_worker.cmake')], {encoding: 'utf8'});
  assert.equal(written.status, 0, written.stderr);
  return {first, second};
}

// A static server of `state.folder` on a free port of the loopback address: each file with its
// date (Last-Modified, and 304 for a request that has it already), and `cacheControl` if given.
function serve(state, cacheControl) {
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost/');
    const file = path.join(state.folder, url.pathname.endsWith('/') ?
      `${url.pathname}index.html` : url.pathname);
    let stat;
    try {
      stat = statSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const headers = {'Last-Modified': modified.toUTCString(),
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream'};
    if (cacheControl) {
      headers['Cache-Control'] = cacheControl;
    }
    const since = Date.parse(request.headers['if-modified-since'] ?? '');
    if (!Number.isNaN(since) && modified.getTime() <= since) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, headers).end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://localhost:${server.address().port}/`,
      stop: () => new Promise((done) => server.close(done)),
    }));
  });
}

const shared = shareSite();
let work;
let builds;
before(() => {
  work = mkdtempSync(path.join(tmpdir(), 'tallimere-update-'));
  builds = twoBuilds(work);
});
after(() => {
  rmSync(work, {recursive: true, force: true});
});

// Resolves once a service worker controls the page.
const controlled = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true});
    });
  }
});

// Which build the page shows: its script's mark and its style sheet's.
const shownBuild = (page) => page.evaluate(() => [document.documentElement.dataset.build ?? 'first',
  getComputedStyle(document.documentElement).getPropertyValue('--build').trim() || 'first']);

for (const cacheControl of ['max-age=3600', null]) {
  const setup = cacheControl ?? 'Last-Modified alone';
  inEngines(`a new build replaces the old one, with ${setup}`,
      {timeout: 120_000, needs: ['the new build in the same tab']}, async (t, engine) => {
    const state = {folder: builds.first};
    const site = await serve(state, cacheControl);
    t.after(() => site.stop());
    const page = await shared.blank(engine);
    t.after(() => page.close());
    await page.goto(`${site.url}?locale=en_GB`);
    await ready(page);
    await controlled(page);
    assert.deepEqual(await shownBuild(page), ['first', 'first']);

    const [firstCache] = await page.evaluate(() => caches.keys());

    // The host gets the second build. The browser looks for a new service worker (as it does
    // after a visit; asked for here at once), which fills a cache of its own, drops the old one
    // and takes over.
    state.folder = builds.second;
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      await registration.update();
      const installing = registration.installing ?? registration.waiting;
      if (installing === null) {
        return 'none';
      }
      return new Promise((resolve) => {
        const settled = () => {
          if (['activated', 'redundant'].includes(installing.state)) {
            resolve(installing.state);
          }
        };
        installing.addEventListener('statechange', settled);
        settled();
      });
    });
    assert.equal(worker, 'activated');
    const names = await page.evaluate(() => caches.keys());
    assert.equal(names.length, 1);
    assert.notEqual(names[0], firstCache);
    // The visit after shows the second build, and the caches hold it alone.
    await page.goto(`${site.url}?locale=en_GB`);
    await ready(page);
    assert.deepEqual(await shownBuild(page), ['second', 'second']);
    const cached = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('tallimere-'));
      const cache = await caches.open(names[0]);
      return {names: names.length, script: await (await cache.match('tallimere.js')).text()};
    });
    assert.equal(cached.names, 1);
    assert.match(cached.script, /dataset\.build = 'second'/);
  });
}
