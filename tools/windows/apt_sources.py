#!/usr/bin/env python3
"""Turns the machine's own apt sources into source-package entries for one build's private list.

    apt_sources.py [--root DIR] [--suite SUITE ...] [--policy FILE]

Reads the `deb` (and `deb-src`) entries of DIR/etc/apt/sources.list and of the `.list` and
`.sources` files in DIR/etc/apt/sources.list.d (DIR defaults to /), in both of apt's forms: the
one-line form and the deb822 stanzas. Keeps those for the given suites, and for the suites that
`apt-cache policy` (the text in FILE, `-` for standard input) gives for the installed version of
the package it describes, and prints them as deb822 `deb-src` stanzas, keeping each entry's
Signed-By (a key file or a key written into the entry). So a machine behind a mirror or a proxy
fetches the source from where it fetches its packages, and no address lives in this repository.

Entries that apt would not use are left out as apt leaves them out: commented lines, stanzas
with `Enabled: no`, files of other extensions (`.disabled`, `.save`), and `cdrom:` entries, which
need a disc in the drive. Exits with status 1 and a line on standard error naming what is
missing when no entry is left.
"""

from __future__ import annotations

import argparse
import pathlib
import re
import sys
from dataclasses import dataclass


@dataclass(frozen=True)
class Entry:
    uri: str
    suite: str
    components: tuple[str, ...]
    signed_by: str  # a key file's path, an inline key block, or "" (the machine's trusted keys)


def _one_line_entries(text: str) -> list[Entry]:
    entries = []
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        kind, _, rest = line.partition(" ")
        if kind not in ("deb", "deb-src"):
            continue
        rest = rest.strip()
        options: dict[str, str] = {}
        if rest.startswith("["):
            inside, closing, rest = rest[1:].partition("]")
            if not closing:
                continue  # malformed: apt refuses the whole file; skip just this line
            for option in inside.split():
                key, _, value = option.partition("=")
                options[key.lower()] = value
        words = rest.split()
        if len(words) < 2:
            continue
        uri, suite, components = words[0], words[1], tuple(words[2:])
        entries.append(Entry(uri, suite, components, options.get("signed-by", "")))
    return entries


def _stanzas(text: str) -> list[dict[str, str]]:
    """deb822 paragraphs: fields with continuation lines; '#' lines are comments anywhere."""
    stanzas: list[dict[str, str]] = []
    fields: dict[str, str] = {}
    key = None
    for line in text.splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                stanzas.append(fields)
            fields, key = {}, None
            continue
        if line[0] in " \t" and key is not None:
            # A continuation line; a lone "." stands for an empty line in a key block.
            value = line.strip()
            fields[key] += "\n" + ("" if value == "." else value)
            continue
        name, colon, value = line.partition(":")
        if not colon:
            continue
        key = name.strip().lower()
        fields[key] = value.strip()
    return stanzas


def _deb822_entries(text: str) -> list[Entry]:
    entries = []
    for fields in _stanzas(text):
        if fields.get("enabled", "yes").strip().lower() == "no":
            continue
        if not {"deb", "deb-src"} & set(fields.get("types", "").split()):
            continue
        components = tuple(fields.get("components", "").split())
        signed_by = fields.get("signed-by", "").rstrip()
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                entries.append(Entry(uri, suite, components, signed_by))
    return entries


def machine_entries(root: pathlib.Path) -> list[Entry]:
    apt = root / "etc" / "apt"
    entries: list[Entry] = []
    main_list = apt / "sources.list"
    if main_list.is_file():
        entries += _one_line_entries(main_list.read_text(encoding="utf-8", errors="replace"))
    parts = apt / "sources.list.d"
    if parts.is_dir():
        for part in sorted(parts.iterdir()):
            if not part.is_file():
                continue
            text = part.read_text(encoding="utf-8", errors="replace")
            if part.suffix == ".list":
                entries += _one_line_entries(text)
            elif part.suffix == ".sources":
                entries += _deb822_entries(text)
    return [e for e in entries if not e.uri.lower().startswith("cdrom:")]


_VERSION_ROW = re.compile(r"^ (\*\*\*| {3}) (\S+) \d+$")
_ORIGIN_ROW = re.compile(r"^ {8}-?\d+ (\S+) (\S+?)/\S+ \S+ Packages$")


def policy_suites(policy: str) -> list[str]:
    """The suites `apt-cache policy` names for the installed version (the row marked ***), or,
    when that version is no longer in any archive, for the versions the archives have now."""
    installed: list[str] = []
    others: list[str] = []
    current = None
    for line in policy.splitlines():
        version = _VERSION_ROW.match(line)
        if version:
            current = installed if version.group(1) == "***" else others
            continue
        origin = _ORIGIN_ROW.match(line)
        if origin and current is not None:
            suite = origin.group(2)
            if suite not in current:
                current.append(suite)
    return installed or others


def _stanza(entry: Entry) -> str:
    lines = ["Types: deb-src", f"URIs: {entry.uri}", f"Suites: {entry.suite}"]
    if entry.components:
        lines.append("Components: " + " ".join(entry.components))
    if entry.signed_by:
        key_lines = entry.signed_by.split("\n")
        lines.append(("Signed-By: " + key_lines[0]).rstrip())
        lines += [" " + (key_line if key_line else ".") for key_line in key_lines[1:]]
    return "\n".join(lines) + "\n"


def source_stanzas(entries: list[Entry], suites: list[str]) -> list[str]:
    wanted = [e for e in entries if e.suite in suites]
    seen: set[Entry] = set()
    stanzas = []
    for entry in wanted:
        if entry not in seen:
            seen.add(entry)
            stanzas.append(_stanza(entry))
    return stanzas


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default="/", type=pathlib.Path)
    parser.add_argument("--suite", action="append", default=[])
    parser.add_argument("--policy", help="apt-cache policy's text for the package ('-': stdin)")
    args = parser.parse_args()

    suites = list(args.suite)
    if args.policy:
        text = sys.stdin.read() if args.policy == "-" else pathlib.Path(args.policy).read_text()
        suites += [s for s in policy_suites(text) if s not in suites]
    if not suites:
        print("apt_sources: no suite: apt-cache policy names no archive for the installed "
              "package", file=sys.stderr)
        return 1

    stanzas = source_stanzas(machine_entries(args.root), suites)
    if not stanzas:
        where = args.root / "etc" / "apt"
        print(f"apt_sources: {where}/sources.list and {where}/sources.list.d/*.list|*.sources "
              f"have no enabled deb entry for the suite {', '.join(suites)}; add the archive "
              "the machine installs from (or its mirror) there", file=sys.stderr)
        return 1
    sys.stdout.write("\n".join(stanzas))
    return 0


if __name__ == "__main__":
    sys.exit(main())
