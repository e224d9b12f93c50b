#!/usr/bin/env bash
# The web page's tests: its pure modules and the module's exactness against the native tool in
# node, the history's spreadsheet file read back by Debian's LibreOffice, and the page in
# Debian's headless chromium driven by Playwright; or, given an engine, the page in Debian's
# Firefox ESR or WebKitGTK (tests/web/engines.mjs). Installs the test packages from the
# committed lock file (npm ci) when they are missing or out of date.
#
# Usage: tests/web/run.sh SITE_FOLDER NATIVE_GENLESME_CLI
#            [firefox | webkit | screenshots OUTPUT_FOLDER | measure [EARLIER_SITE_FOLDER]]
#   "firefox" and "webkit" run engines.test.mjs in that engine; an engine that cannot start
#   fails the run with one line that says which and why;
#   "screenshots" takes the README's pictures (into docs/ by default) instead of testing;
#   "measure" runs bench/web/measure.mjs, which prints the page's first result against its floor
#   and an earlier commit's page (GENLESME_WEB_BASELINE, 8a86009 unless set, built once with
#   bench/web/baseline_site.sh; empty: none), a trace's split of it, sizes and Lighthouse's
#   scores (its packages from bench/web/package-lock.json).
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
# The benchmark has a package of its own (Lighthouse), which the tests do without. The earlier
# page it measures against is built once into build/web-baseline/ (bench/web/baseline_site.sh),
# unless its site is given; one that cannot be built is said, and the rest measured.
measure)
    npm_ci "$here/../../bench/web"
    if [ -n "${4:-}" ]; then
        GENLESME_WEB_BASELINE_SITE=$(realpath "$4") GENLESME_WEB_BASELINE=${GENLESME_WEB_BASELINE:-}
    elif [ -n "${GENLESME_WEB_BASELINE_SITE:-}" ]; then
        # A site given by its folder is named only if its commit is given too.
        GENLESME_WEB_BASELINE=${GENLESME_WEB_BASELINE:-}
    else
        GENLESME_WEB_BASELINE=${GENLESME_WEB_BASELINE-8a86009}
        if [ -z "${GENLESME_WEB_BASELINE_SITE:-}" ] && [ -n "$GENLESME_WEB_BASELINE" ]; then
            GENLESME_WEB_BASELINE_SITE=$("$here/../../bench/web/baseline_site.sh" \
                "$GENLESME_WEB_BASELINE" "$here/../../build/web-baseline/$GENLESME_WEB_BASELINE") ||
                GENLESME_WEB_BASELINE_SITE=
        fi
    fi
    export GENLESME_WEB_BASELINE GENLESME_WEB_BASELINE_SITE
    exec node ../../bench/web/measure.mjs
    ;;
esac
# Every test file but the engines' (above), one at a time: the browser tests each start their
# own chromium and server, and node 18's runner has no switch for that (npm test, package.json).
exec npm test --silent
