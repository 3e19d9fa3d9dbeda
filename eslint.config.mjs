// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ESLint's recommended rules over every script of the repository (scripts/test runs
// `npx eslint`): the page's modules in the browser, its service worker's template, and the
// Node programs (the browser tests, the benchmark, the screenshot script, this file), whose
// callbacks for page.evaluate() and the like run in the page and see the browser's globals too.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {ignores: ['build/', 'node_modules/']},
  js.configs.recommended,
  {
    linterOptions: {reportUnusedDisableDirectives: 'error'},
    rules: {
      // Every name that is never used, including caught errors and destructured siblings.
      'no-unused-vars': ['error', {caughtErrors: 'all', ignoreRestSiblings: false}],
    },
  },
  {
    files: ['web/**/*.js'],
    languageOptions: {sourceType: 'module', globals: globals.browser},
  },
  {
    // A classic script (registered without type: 'module'), with the build's @NAME@ parts
    // inside strings.
    files: ['web/sw.js.in'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    files: ['**/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser}},
  },
];
