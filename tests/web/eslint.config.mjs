// ESLint over the page's modules (web/), their build (tools/web/), and their tests and benchmark
// (tests/web/, bench/web/): a few rules that catch faults (a name never defined, a variable
// never used, == where === is meant, code that cannot run), not taste. Run from the repository's root:
//   tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs
import globals from 'globals';

const faults = {
  'no-undef': 'error',
  'no-unused-vars': ['error', { caughtErrors: 'none' }],
  eqeqeq: 'error',
  'no-dupe-keys': 'error',
  'no-dupe-class-members': 'error',
  'no-duplicate-case': 'error',
  'no-unreachable': 'error',
  'no-self-assign': 'error',
  'no-self-compare': 'error',
  'no-const-assign': 'error',
  'no-redeclare': 'error',
  'no-fallthrough': 'error',
  'use-isnan': 'error',
  'valid-typeof': 'error',
};

export default [
  { linterOptions: { reportUnusedDisableDirectives: 'error' } },
  {
    files: ['web/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
    rules: faults,
  },
  {
    // The build, the tests and the benchmark run in node; the tests hand functions to the
    // browser's page.
    files: ['tools/web/**/*.mjs', 'tests/web/**/*.mjs', 'bench/web/**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
    rules: faults,
  },
];
