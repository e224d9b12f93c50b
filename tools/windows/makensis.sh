#!/bin/sh
# makensis as CPack runs it for the Windows installer:
# - under the C locale, since makensis fails when run under a Turkish one;
# - with the 64-bit Unicode stubs that Debian's nsis ships, so that the installer is a 64-bit
#   program (CPack's default is a 32-bit one, which 64-bit-only wine cannot run).
exec env LC_ALL=C makensis '-XTarget amd64-unicode' "$@"
