// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's first script, a classic one deferred (it runs once the page is parsed, before the
// page's own modules, and holds up neither the parser nor the first paint; it comes beside the
// style sheet and the faces, and runs before the page is first painted in every engine tested).
// It starts what the page's own script (tallimere.js, a module, which runs once all its modules
// are in) would start later:
//  - the WebAssembly core's download, compiled while it streams in (the way of compiling whose
//    code a browser may keep for the next visit, as Chromium does for modules large enough;
//    this was not measured), and made ready
//    with its loader (tallimere_core.js) while the page's own modules still come in;
//  - a press of a feature's button before tallimere.js has wired the buttons: the first such
//    press is held, and tallimere.js runs it once it takes over, so that no press is lost and
//    none runs twice.
// tallimere.js takes both from window.tallimereStart; without it (this script not loaded) the
// core's own loader fetches the core.
(() => {
  'use strict';
  const CORE = 'tallimere_core.wasm';

  const bytes = (response) => {
    if (!response.ok) {
      throw new Error(`${CORE}: HTTP ${response.status}`);
    }
    return response.arrayBuffer();
  };
  // A host that sends the core under another type than application/wasm cannot stream it: it
  // is then compiled from its bytes, as the browser's cache hands them over again.
  const compiled = fetch(CORE, {credentials: 'same-origin'}).then((response) => {
    if (!response.ok || typeof WebAssembly.compileStreaming !== 'function') {
      return bytes(response).then((wasm) => WebAssembly.compile(wasm));
    }
    return WebAssembly.compileStreaming(response).catch(() =>
      fetch(CORE, {credentials: 'same-origin'}).then(bytes)
        .then((wasm) => WebAssembly.compile(wasm)));
  });
  // The core's module, made from the compiled code as soon as its loader (an ES module) is in.
  const core = import('./tallimere_core.js').then((loaded) => new Promise((resolve, reject) => {
    compiled.catch(reject);
    loaded.default({
      instantiateWasm(imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports)
          .then((instance) => receive(instance, module))).catch(reject);
        return {};
      },
    }).then(resolve, reject);
  }));
  // tallimere.js says what a failure was; until it takes the promise, that is no unhandled one.
  compiled.catch(() => {});
  core.catch(() => {});

  let held = null;  // the feature number of the first press, until tallimere.js takes it
  const hold = (event) => {
    const button = event.target instanceof Element ?
      event.target.closest('button[data-feature]') : null;
    if (button !== null && held === null) {
      held = Number(button.dataset.feature);
    }
  };
  document.addEventListener('click', hold, true);

  Object.defineProperty(window, 'tallimereStart', {value: Object.freeze({
    // The core's module (what createTallimereCore resolves to), or the reason it is not there.
    core,
    // The feature number of the press held (null for none); the buttons answer for themselves
    // from now on.
    takePress() {
      document.removeEventListener('click', hold, true);
      const feature = held;
      held = null;
      return feature;
    },
  })});
})();
