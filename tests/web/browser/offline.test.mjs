// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as an installable app that works offline and talks to nothing but its own origin.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {appendFileSync, copyFileSync, cpSync, mkdtempSync, readdirSync, renameSync, rmSync,
  statSync, symlinkSync, utimesSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {ROOT, SITE, cli, inEngines, launchBrowser, press, ready, serveSite, shareSite} from
  './support.mjs';

// The browsers; each test serves the site itself, as one stops its server.
const shared = shareSite();

// Every file of the built site (or another), as paths from its root.
function siteFiles(dir = SITE, root = dir) {
  return readdirSync(dir).flatMap((name) => {
    const file = path.join(dir, name);
    return statSync(file).isDirectory() ? siteFiles(file, root) : [path.relative(root, file)];
  });
}

// Resolves once a service worker controls the page.
const controlled = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true});
    });
  }
});

inEngines('after the first visit the page works with the server gone', {timeout: 120_000},
    async (t, engine) => {
  const site = await serveSite();
  t.after(() => site.stop());
  const page = await shared.blank(engine);
  t.after(() => page.close());
  await page.goto(`${site.url}?locale=en_GB`);
  await ready(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => {
        navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true});
      });
    }
  });
  // The cache holds the whole site, the service worker itself aside.
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith('tallimere-')));
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  });
  const expected = siteFiles().filter((file) => file !== 'sw.js').map((file) => `/${file}`);
  assert.deepEqual(cached.filter((file) => file !== '/').sort(), expected.sort());
  assert.ok(cached.includes('/'));

  await site.stop();
  for (const [locale, answer] of [['en_GB', '25/12/1998'], ['de_DE', '12.5.1960']]) {
    await page.goto(`${site.url}?locale=${locale}&today=1996-06-15`);
    await ready(page);
    const command = locale === 'en_GB' ? 'day-of-week' : 'life';
    const shown = await press(page, command, [answer]);
    assert.equal(shown.text, cli(command, [answer], {locale}).text, locale);
  }
  await page.waitFor(() => document.getElementById('Text2').value !== '');
  assert.deepEqual(await page.errors(), []);
});

inEngines('the page can be installed as an app', {needs: ['devtools']}, async (t) => {
  const site = await serveSite();
  t.after(() => site.stop());
  // A profile of its own: a browser does not install apps from a private window.
  const profile = mkdtempSync(path.join(tmpdir(), 'tallimere-profile-'));
  t.after(() => rmSync(profile, {recursive: true, force: true}));
  const context = await launchBrowser.persistent(profile);
  const page = context.pages()[0] ?? await context.newPage();
  await page.goto(site.url);
  await page.waitForSelector('#Form1[data-ready="true"]');
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.name, 'Tallimere');
  assert.equal(parsed.display, 'standalone');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await context.close();
});

inEngines('the page loads nothing from elsewhere, and its policy forbids it', {},
    async (t, engine) => {
  const site = await serveSite();
  t.after(() => site.stop());
  const page = await shared.blank(engine);
  t.after(() => page.close());
  await page.goto(`${site.url}?locale=en_GB`);
  await ready(page);
  await press(page, 'facts', ['2000']);
  await page.waitFor(() => document.getElementById('Text2').value !== '');
  // Every file the page fetched, as the browser's own record of them gives it.
  const fetched = await page.evaluate(() => [location.href,
    ...performance.getEntriesByType('resource').map((entry) => entry.name)]);
  assert.ok(fetched.length > 5, fetched.join(' '));
  for (const url of fetched) {
    assert.ok(url.startsWith(site.url), url);
  }
  // The same policy in the page and from the server, which adds what only a header can say.
  const policies = await page.evaluate(async () => ({
    meta: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
    header: (await fetch(location.href)).headers.get('content-security-policy'),
  }));
  assert.equal(policies.header, `${policies.meta}; frame-ancestors 'none'`);
  // Nothing but the page's own origin, and no plug-in, media or frame at all.
  const directives = Object.fromEntries(policies.meta.split(';').map((part) =>
    part.trim().split(/\s+/)).map(([name, ...sources]) => [name, sources.join(' ')]));
  for (const [name, sources] of Object.entries(directives)) {
    assert.match(sources, /^('self'|'none')( 'wasm-unsafe-eval')?$/, name);
  }
  assert.deepEqual(['object-src', 'media-src', 'child-src', 'base-uri', 'form-action'].map(
      (name) => directives[name]), Array(5).fill("'none'"));
  assert.equal(directives['default-src'], "'self'");
  // Nothing on the console so far: every engine takes the policy as it is.
  assert.deepEqual(await page.errors(), []);
  // What the policy stops: a script put in by hand, a request to another host.
  const stopped = await page.evaluate(async () => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      violations.push(event.effectiveDirective);
    });
    const script = document.createElement('script');
    script.textContent = 'window.injected = true;';
    document.head.append(script);
    let fetched = 'yes';
    try {
      await fetch('http://127.0.0.1:1/');  // another origin on this machine
    } catch {
      fetched = 'no';
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
    // Each is stopped twice: by the page's policy and by the server's.
    return {
      injected: window.injected === true, fetched, violations: [...new Set(violations)].sort(),
    };
  });
  assert.deepEqual(stopped, {injected: false, fetched: 'no',
    violations: ['connect-src', 'script-src-elem']});
});

// The browser looks for a new service worker (as it does on a visit; asked for here at once)
// when the host has a new one: how the new one ends, 'activated', or 'redundant' when its
// install failed (which may be over before update() is).
const lookForUpdate = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  const installing = await new Promise((resolve) => {
    registration.addEventListener('updatefound', () => resolve(registration.installing),
        {once: true});
    registration.update();
  });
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

// Each cache of the page's origin, with the build its tallimere.js is of.
const cachedBuilds = (page) => page.evaluate(async () => Object.fromEntries(
    await Promise.all((await caches.keys()).map(async (name) => {
      const script = await (await caches.open(name)).match('tallimere.js');
      return [name, /dataset\.build = 'second'/.test(await script.text()) ? 'second' : 'first'];
    }))));

// A host copying a new build over the old one in name order, as rsync does, serves for a while
// the new sw.js beside the old tallimere.css, tallimere.js and tallimere_core.*. A browser that
// looks for an update then must not keep those old files under the new build's cache name (it
// would never look again: sw.js does not change any more): the install fails, the old build
// stays, and once the upload is done the next look installs the new build whole.
inEngines('a host half-way through an upload never gets the old files cached as the new build',
    {timeout: 120_000, needs: ['the new build in the same tab']}, async (t, engine) => {
      const work = mkdtempSync(path.join(tmpdir(), 'tallimere-upload-'));
      t.after(() => rmSync(work, {recursive: true, force: true}));
      const [first, second, half] = ['first', 'second', 'half'].map((name) => path.join(work,
          name));
      // The old build's files dated a month back, as a host holds them; what is uploaded is
      // dated now (the server answers a revalidation by the files' dates).
      cpSync(SITE, first, {recursive: true});
      const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
      for (const file of siteFiles(first)) {
        utimesSync(path.join(first, file), monthAgo, monthAgo);
      }
      cpSync(first, second, {recursive: true, preserveTimestamps: true});
      appendFileSync(path.join(second, 'tallimere.js'),
          '\ndocument.documentElement.dataset.build = \'second\';\n');
      const files = siteFiles(second).filter((file) => file !== 'sw.js')
        .map((file) => path.join(second, file));
      const written = spawnSync('cmake', [`-DTEMPLATE=${path.join(ROOT, 'web/sw.js.in')}`,
        `-DSITE=${second}`, `-DOUTPUT=${path.join(second, 'sw.js')}`, `-DFILES=${files.join(';')}`,
        '-P', path.join(ROOT, 'web/service_worker.cmake')], {encoding: 'utf8'});
      assert.equal(written.status, 0, written.stderr);
      cpSync(first, half, {recursive: true, preserveTimestamps: true});
      copyFileSync(path.join(second, 'sw.js'), path.join(half, 'sw.js'));

      // What the host serves: a link to one of the three, replaced at once by another.
      const served = path.join(work, 'served');
      const host = (folder) => {
        symlinkSync(folder, `${served}.next`);
        renameSync(`${served}.next`, served);
      };
      host(first);
      const site = await serveSite(served);
      t.after(() => site.stop());
      const page = await shared.blank(engine);
      t.after(() => page.close());
      await page.goto(`${site.url}?locale=en_GB`);
      await ready(page);
      await controlled(page);
      const oldCaches = await cachedBuilds(page);
      assert.deepEqual(Object.values(oldCaches), ['first']);

      host(half);
      assert.equal(await lookForUpdate(page), 'redundant');
      assert.deepEqual(await cachedBuilds(page), oldCaches);
      await page.reload();
      await ready(page);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.build ?? 'first'),
          'first');

      host(second);
      assert.equal(await lookForUpdate(page), 'activated');
      const newCaches = await cachedBuilds(page);
      assert.deepEqual(Object.values(newCaches), ['second']);
      assert.notDeepEqual(Object.keys(newCaches), Object.keys(oldCaches));
      await page.reload();
      await ready(page);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.build), 'second');
    });
