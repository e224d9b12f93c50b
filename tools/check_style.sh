#!/usr/bin/env bash
# Fails on any finding of the checked-in .clang-format and .clang-tidy in the project's own C++
# sources: clang-format on every source and header, clang-tidy on every source a build compiles,
# with that build's flags: the main build's (GENLESME_BUILD_DIR, built here for its generated
# headers) and, for fuzz/, the fuzz build's (GENLESME_FUZZ_BUILD_DIR, only configured).
# And of ESLint over the page's scripts and their tests (tests/web/eslint.config.mjs).
# Run by test.sh, or alone: tools/check_style.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" \
    "${STYLE_PACKAGES[@]}"
root=$PWD
# The project's own C++ folders, as .clang-tidy's HeaderFilterRegex names them; web/ holds the
# module's sources, which clang-tidy reads below against emscripten's headers.
mapfile -t own < <(sed -n "s/^HeaderFilterRegex: '[^(]*(\([^)]*\)).*/\1/p" .clang-tidy |
    tr '|' '\n')
if [ "${#own[@]}" -lt 2 ]; then
    echo "check_style: no folders in .clang-tidy's HeaderFilterRegex" >&2
    exit 1
fi
folders=("${own[@]}" web)

# Tracked files and new ones not yet added, without anything git ignores (the build folders).
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}" 2>/dev/null ||
    find "${folders[@]}" -name '*.cpp' -o -name '*.h')

echo "clang-format: ${#files[@]} files"
clang-format --dry-run --Werror "${files[@]}"

build_dir=${GENLESME_BUILD_DIR:-build/test}
fuzz_dir=${GENLESME_FUZZ_BUILD_DIR:-build/fuzz}
# Everything the main build can compile, the benchmarks included.
cmake --preset style -B "$build_dir" >/dev/null
# Generated headers (the layout class, moc) must exist before clang-tidy reads the sources.
cmake --build "$build_dir" -j 2
if [ ! -f "$fuzz_dir/compile_commands.json" ]; then
    cmake --preset fuzz -B "$fuzz_dir" >/dev/null
fi

# One command per source: the fuzz build's for fuzz/, the main build's for the rest; generated
# sources in the build folders are not ours to check.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$root" "$build_dir/compile_commands.json" "$fuzz_dir/compile_commands.json" \
    "${own[@]}" >"$work/compile_commands.json" <<'PY'
import json, os, sys
root, main_db, fuzz_db, *folders = sys.argv[1:]
own = tuple(folder for folder in folders if folder != "fuzz")
chosen = {}
for db, folders in ((main_db, own), (fuzz_db, ("fuzz",))):
    for entry in json.load(open(db)):
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, root)
        if relative.split(os.sep)[0] in folders:
            chosen.setdefault(path, entry)
json.dump(list(chosen.values()), sys.stdout, indent=1)
PY
count=$(grep -c '"file"' "$work/compile_commands.json")
echo "clang-tidy: $count sources"
# -header-filter: the project's own headers, not the generated ones in the build folders.
run-clang-tidy -quiet -j 2 -p "$work" -extra-arg=-fno-color-diagnostics \
    -header-filter="^$root/($(IFS='|'; echo "${own[*]}"))/" >"$work/tidy.log" 2>&1 || {
    # clang-tidy colours its findings whatever the terminal; the plain text is easier to read.
    sed 's/\x1b\[[0-9;]*m//g' "$work/tidy.log" | grep -E -A3 '(warning|error):' ||
        cat "$work/tidy.log"
    echo "clang-tidy found the problems above" >&2
    exit 1
}
echo "clang-tidy: no findings"

# The web page's module is built by emscripten in a tree of its own: clang-tidy reads it
# against emscripten's headers, for its WebAssembly target.
sysroot=/usr/share/emscripten/cache/sysroot
if [ -d "$sysroot" ]; then
    for source in web/wasm/*.cpp; do
        clang-tidy --quiet "$source" -- -std=c++20 --target=wasm32-unknown-emscripten \
            -D__EMSCRIPTEN__ -fno-exceptions --sysroot="$sysroot" \
            -isystem "$sysroot/include/c++/v1" -isystem "$sysroot/include" \
            -Icalc/numbers -Icalc/sizing -Icalc/editing -Icli \
            >"$work/tidy-web.log" 2>&1 || {
            sed 's/\x1b\[[0-9;]*m//g' "$work/tidy-web.log" | grep -E -A3 '(warning|error):' ||
                cat "$work/tidy-web.log"
            echo "clang-tidy found the problems above in $source" >&2
            exit 1
        }
    done
    echo "clang-tidy: web/wasm without findings"
fi

# The page's scripts, their tests and benchmark: ESLint's rules that catch faults, from the web
# tests' lock file.
ensure_packages nodejs
ensure_npm
npm_ci tests/web
tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs web tools/web tests/web \
    bench/web
echo "eslint: no findings"
