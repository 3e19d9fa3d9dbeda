// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ESLint over every script of the repository (scripts/test runs `npx eslint`): the page's
// modules in the browser, its service worker's template, and the Node programs (the browser
// tests, the benchmark, the screenshot script, this file), whose callbacks for page.evaluate()
// and the like run in the page and see the browser's globals too. The recommended rules find
// mistakes; the style rules beside them hold the layout every script already has (two-space
// blocks, continuation lines left to the writer as clang-format leaves them in C++, single
// quotes, semicolons, no spaces inside braces, 100 columns).
import js from '@eslint/js';
import stylistic from '@stylistic/eslint-plugin';
import globals from 'globals';

export default [
  {ignores: ['build/', 'node_modules/']},
  js.configs.recommended,
  {
    linterOptions: {reportUnusedDisableDirectives: 'error'},
    rules: {
      // Every name that is never used, including caught errors and destructured siblings.
      'no-unused-vars': ['error', {caughtErrors: 'all', ignoreRestSiblings: false}],
      'curly': 'error',
      'eqeqeq': 'error',
      'no-var': 'error',
      'object-shorthand': 'error',
      'prefer-const': 'error',
      'prefer-template': 'error',
    },
  },
  {
    plugins: {'@stylistic': stylistic},
    rules: {
      '@stylistic/arrow-parens': ['error', 'always'],
      '@stylistic/arrow-spacing': 'error',
      '@stylistic/brace-style': ['error', '1tbs'],
      '@stylistic/comma-dangle': ['error', 'always-multiline'],
      '@stylistic/comma-spacing': 'error',
      '@stylistic/eol-last': 'error',
      '@stylistic/key-spacing': 'error',
      '@stylistic/keyword-spacing': 'error',
      '@stylistic/max-len': ['error', {code: 100, ignoreUrls: true}],
      '@stylistic/no-multiple-empty-lines': ['error', {max: 1}],
      '@stylistic/no-trailing-spaces': 'error',
      '@stylistic/quotes': ['error', 'single', {avoidEscape: true}],
      '@stylistic/semi': 'error',
      '@stylistic/semi-spacing': 'error',
      '@stylistic/space-before-blocks': 'error',
      '@stylistic/space-before-function-paren':
          ['error', {anonymous: 'always', named: 'never', asyncArrow: 'always'}],
      '@stylistic/space-infix-ops': 'error',
      '@stylistic/template-curly-spacing': 'error',
    },
  },
  {
    files: ['web/**/*.js'],
    languageOptions: {sourceType: 'module', globals: globals.browser},
  },
  {
    // The page's one classic script, deferred, run before its modules.
    files: ['web/start.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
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
