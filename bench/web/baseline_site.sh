#!/usr/bin/env bash
# Builds the web page of an earlier commit, for the benchmark to measure today's page against,
# and prints its site folder. The commit is checked out in a detached git worktree and its web
# page built as that commit's own ./run.sh --web built it (Release, no window, no tests, the
# target genlesme_web); the site is then kept in OUT_DIR/site with the commit it came from, and
# the worktree and its build removed. A site already kept for the same commit is printed
# without building anything.
#
# Usage: bench/web/baseline_site.sh COMMIT OUT_DIR
#   progress goes to standard error; standard output is the site folder alone.
#   GENLESME_JOBS  the build's parallel jobs (default 2)
#   A commit that cannot be found or built ends the script with a line that says so and the
#   status 1.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 COMMIT OUT_DIR" >&2
    exit 2
fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
if ! commit=$(git -C "$repo" rev-parse --verify --quiet "$1^{commit}"); then
    echo "baseline_site.sh: no commit $1 in $repo" >&2
    exit 1
fi
mkdir -p "$2"
out=$(realpath "$2")
site=$out/site

if [ -f "$site/index.html" ] && [ "$(cat "$out/commit" 2>/dev/null)" = "$commit" ]; then
    echo "$site"
    exit 0
fi

source=$out/source
build=$out/build
# What an earlier run left behind (interrupted, or another commit's) goes first.
cleanup() {
    git -C "$repo" worktree remove --force "$source" >/dev/null 2>&1 || rm -rf "$source"
    rm -rf "$build"
}
cleanup
rm -rf "$site" "$out/commit"
trap cleanup EXIT

echo "Building the web page of ${commit:0:12} in $out (once; kept for the next runs)" >&2
git -C "$repo" worktree add --force --detach --quiet "$source" "$commit" >&2
# The old commit's build of the web page, configured as its run.sh did it. Its output goes to
# standard error, and a failure shows the end of it.
log=$out/build.log
if ! { cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGENLESME_BUILD_GUI=OFF -DGENLESME_BUILD_TESTS=OFF -DGENLESME_BUILD_WEB=ON &&
    cmake --build "$build" --target genlesme_web -j "${GENLESME_JOBS:-2}"; } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "baseline_site.sh: the web page of ${commit:0:12} could not be built (log: $log)" >&2
    exit 1
fi
if [ ! -f "$build/wasm/web/site/index.html" ]; then
    echo "baseline_site.sh: the build of ${commit:0:12} made no site in wasm/web/site" >&2
    exit 1
fi
cp -r "$build/wasm/web/site" "$site"
echo "$commit" >"$out/commit"
echo "$site"
