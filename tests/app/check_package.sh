#!/usr/bin/env bash
# Checks the Debian package built by cpack: the version, the files in their standard places and
# the Qt run-time packages among its dependencies.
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
    ./usr/share/metainfo/org.genlesme.genlesme.metainfo.xml; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done

depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | awk '{print $1}')
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qxF "$package" <<<"$depends" || fail "$package is not among the dependencies"
done
echo "check_package: $(basename "$deb"): files and dependencies as expected"
