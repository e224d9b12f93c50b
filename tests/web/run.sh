#!/usr/bin/env bash
# The web page's tests: its pure modules and the module's exactness against the native tool in
# node, the history's spreadsheet file read back by Debian's LibreOffice, and the page in
# Debian's headless chromium driven by Playwright; or, given an engine, the page in Debian's
# Firefox ESR or WebKitGTK (tests/web/engines.mjs). Installs the test packages from the
# committed lock file (npm ci) when they are missing or out of date.
#
# Usage: tests/web/run.sh SITE_FOLDER NATIVE_GENLESME_CLI
#            [firefox | webkit | screenshots OUTPUT_FOLDER | measure]
#   "firefox" and "webkit" run engines.test.mjs in that engine; an engine that cannot start
#   fails the run with one line that says which and why;
#   "screenshots" takes the README's pictures (into docs/ by default) instead of testing;
#   "measure" runs bench/web/measure.mjs, which prints sizes and timings against baselines and
#   Lighthouse's scores (its packages from bench/web/package-lock.json).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(realpath "$1")
cli=$(realpath "$2")

# The packages from the committed lock file (npm_ci).
source "$here/../../tools/deps.sh"
npm_ci "$here"

export GENLESME_WEB_SITE=$site GENLESME_CLI=$cli
cd "$here"
case ${3:-} in
firefox | webkit)
    node engines.mjs "$3"
    GENLESME_ENGINE=$3 exec node --test engines.test.mjs
    ;;
screenshots) exec node screenshots.mjs "$(realpath "${4:-$here/../../docs}")" ;;
# The benchmark has a package of its own (Lighthouse), which the tests do without.
measure)
    npm_ci "$here/../../bench/web"
    exec node ../../bench/web/measure.mjs
    ;;
esac
# One file at a time (the browser test starts its own chromium and server); node 18's runner
# has no switch for that, so each file gets its own run.
status=0
node --test sizing.test.mjs || status=1
node --test csv.test.mjs || status=1
node --test spreadsheet.test.mjs || status=1
node --test exactness.test.mjs || status=1
node --test module.test.mjs || status=1
node --test browser.test.mjs || status=1
node --test update.test.mjs || status=1
node --test server.test.mjs || status=1
node --test phone.test.mjs || status=1
node --test history.test.mjs || status=1
node --test tank.test.mjs || status=1
exit "$status"
