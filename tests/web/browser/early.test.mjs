// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A press while the page is still coming in: the page is shown before its core is ready, and
// a press made then, even before the page's own script has wired the buttons, is answered the
// moment the core is: its prompt opens then, once, whatever else was pressed meanwhile, and
// nothing looks ready before it is. The page is served through a gate that holds the files
// named until the test lets them through.
import assert from 'node:assert/strict';
import {createServer, request as forward} from 'node:http';
import {inEngines, press, shareSite} from './support.mjs';

const shared = shareSite();

// A server on a free loopback port in front of `target` (the site's address) that passes every
// request on, but holds those for the paths in `held` until release(path). Resolves to {url,
// release(path), stop()}.
function gate(target, held) {
  const waiting = new Map(held.map((file) => [file, []]));
  const pass = (incoming, outgoing) => {
    const upstream = forward(new URL(incoming.url, target), {method: incoming.method,
      headers: incoming.headers}, (reply) => {
      outgoing.writeHead(reply.statusCode, reply.headers);
      reply.pipe(outgoing);
    });
    upstream.on('error', () => outgoing.destroy());
    incoming.pipe(upstream);
  };
  const server = createServer((incoming, outgoing) => {
    const queue = waiting.get(new URL(incoming.url, target).pathname);
    if (queue === undefined) {
      pass(incoming, outgoing);
    } else {
      queue.push(() => pass(incoming, outgoing));
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      release(file) {
        const queue = waiting.get(file) ?? [];
        waiting.delete(file);
        queue.splice(0).forEach((go) => go());
      },
      stop: () => new Promise((done) => {
        server.closeAllConnections();
        server.close(() => done());
      }),
    }));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens `url` in the page without waiting for it to load, as a link is followed (the page's
// load waits for what the gate holds), and resolves once the new page has its buttons.
async function openHeld(page, url) {
  await page.evaluate((address) => {
    setTimeout(() => {
      window.location.href = address;
    });
  }, url);
  for (const started = Date.now(); Date.now() - started < 30_000; await sleep(50)) {
    try {
      if (await page.evaluate((address) => window.location.href === address &&
          document.getElementById('Prompt') !== null, url)) {
        return;
      }
    } catch {
      // the page before is going
    }
  }
  throw new Error(`${url} did not open`);
}

// What shows whether the page is ready: its form's mark, the clock, the prompt, the output box
// and the Keep button; and how often the prompt has opened since the page counted.
const looks = (page) => page.evaluate(() => ({
  ready: document.getElementById('Form1').dataset.ready ?? null,
  clock: [document.getElementById('Text3').value, document.getElementById('Text2').value],
  prompt: document.getElementById('Prompt').open,
  outcome: document.getElementById('Text1').dataset.outcome,
  keep: document.getElementById('Keep').hidden,
  opened: window.promptsOpened ?? null,
}));

// Counts the prompt's openings from now on (window.promptsOpened).
const countPrompts = (page) => page.evaluate(() => {
  window.promptsOpened = 0;
  new MutationObserver((changes) => {
    for (const change of changes) {
      if (change.target.open && change.oldValue === null) {
        ++window.promptsOpened;
      }
    }
  }).observe(document.getElementById('Prompt'), {attributes: true, attributeFilter: ['open'],
    attributeOldValue: true});
});

const LOOKS_AT_REST = {ready: null, clock: ['', ''], prompt: false, outcome: 'hint', keep: true};

inEngines('a press before the core is ready opens its prompt once it is, once', {},
    async (t, engine) => {
      // What the same press asks and shows once the page is ready.
      const settled = await shared.open(engine, '?locale=en-GB&today=1996-06-15');
      const expected = await press(settled, 'facts', ['1990']);
      await settled.close();

      // The core and the page's own script held: the first press below comes before the
      // script has wired the buttons, and the second while the core is still on its way.
      // WebKitGTK's WebDriver answers no command while a page is loading, and the page's load
      // waits for its script: there only the core is held, and both presses wait for it.
      const held = await gate(shared.site.url, ['/tallimere_core.wasm', '/tallimere.js']);
      t.after(() => held.stop());
      const url = `${held.url}?locale=en-GB&today=1996-06-15`;
      const page = await shared.blank(engine);
      if (engine === 'webkit') {
        held.release('/tallimere.js');
        await page.goto(url);
      } else {
        await openHeld(page, url);
      }
      await page.click('#Command3D5');
      await page.click('#Command3D5');
      held.release('/tallimere.js');
      // The page's script has run, and has wired the buttons.
      await page.waitFor(() => document.getElementById('Form1').dataset.locale === 'en-GB');
      await countPrompts(page);
      await page.click('#Command3D2');
      await sleep(300);
      assert.deepEqual(await looks(page), {...LOOKS_AT_REST, opened: 0});

      // The core comes: the first press's prompt opens, and only it.
      held.release('/tallimere_core.wasm');
      await page.waitFor(() => document.getElementById('Prompt').open);
      assert.deepEqual(await page.evaluate(() => ({
        title: document.getElementById('PromptTitle').textContent,
        text: document.getElementById('PromptText').textContent,
      })), expected.asked[0]);
      await page.fill('#Answer', '1990');
      await page.click('#OK');
      await page.waitFor(() => document.getElementById('Text1').dataset.outcome === 'result');
      await sleep(300);
      const shown = await looks(page);
      assert.equal(shown.opened, 1);
      assert.equal(shown.prompt, false);
      assert.equal(shown.ready, 'true');
      assert.equal(await page.evaluate(() => document.getElementById('Text1View').textContent),
          expected.text);
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
