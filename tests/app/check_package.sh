#!/usr/bin/env bash
# Checks the Debian package built by cpack: the version, the files in their standard places (the
# web page's site among them), the Qt run-time packages among its dependencies, manual pages that
# show the options, and Debian's own package checker, lintian, with no error and no warning.
# Usage: check_package.sh path/to/genlesme_<version>_<arch>.deb expected-version
set -euo pipefail

deb=$1
version=$2

fail() {
    echo "check_package: $*" >&2
    exit 1
}

actual=$(dpkg-deb --field "$deb" Version)
[ "$actual" = "$version" ] || fail "version is $actual, not $version"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/genlesme ./usr/bin/genlesme-cli \
    ./usr/share/applications/org.genlesme.genlesme.desktop \
    ./usr/share/metainfo/org.genlesme.genlesme.metainfo.xml \
    ./usr/share/doc/genlesme/copyright ./usr/share/doc/genlesme/changelog.gz \
    ./usr/share/man/man1/genlesme.1.gz ./usr/share/man/man1/genlesme-cli.1.gz \
    ./usr/share/genlesme/web/index.html ./usr/share/genlesme/web/calculator.wasm \
    ./usr/share/genlesme/web/sw.js; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done

depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | awk '{print $1}')
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -qxF "$package" <<<"$depends" || fail "$package is not among the dependencies"
done
# Each extended description line is one space and at most 80 characters, with nothing left of
# a list that CMake joined into the text.
dpkg-deb --field "$deb" Description | awk 'NR > 1 && (length($0) > 80 || /^ ;/) { bad = 1 }
    END { exit bad }' || fail "the description has a line over 80 characters or a stray ';'"

# The manual pages as man shows them once the package is installed.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
page=$(MANWIDTH=80 man -l "$unpacked/usr/share/man/man1/genlesme-cli.1.gz" 2>&1)
for option in --batch --explain --separator --help --version; do
    grep -q -- "$option" <<<"$page" || fail "genlesme-cli(1) does not show $option"
done
# Each example command stands on a line of its own, not run together into one paragraph.
lines=$(sed 's/^ *//' <<<"$page")
for example in 'genlesme-cli --separator , 100 3 5 panel' \
    'genlesme-cli --separator . --explain -- 100 3 -10 dokum'; do
    grep -Fxq -- "$example" <<<"$lines" ||
        fail "genlesme-cli(1): the example '$example' is not on a line of its own"
done
grep -Eq '^printf .* \| genlesme-cli --batch --separator ,$' <<<"$lines" ||
    fail "genlesme-cli(1): the batch example is not on a line of its own"
MANWIDTH=80 man -l "$unpacked/usr/share/man/man1/genlesme.1.gz" 2>&1 |
    grep -q 'takes no arguments' || fail "genlesme(1) does not say that it takes no arguments"

# Informational tags may stay; lintian's own note about running as root is not a finding.
status=0
findings=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$findings" || true
[ "$status" -eq 0 ] || fail "lintian reports an error or a warning"
echo "check_package: $(basename "$deb"): files, dependencies, manual pages and lintian as expected"
