#!/usr/bin/env python3
"""Reads the Windows resources back from a built program and checks them.

Usage: check_resources.py PROGRAM.exe VERSION [--manifest] [--icon ICON.ico]

The version record must give VERSION (four numbers) as file and product version, both in its
fixed part and in its US-English / code page 1252 strings, with the product and file
descriptions; with --manifest, the embedded application manifest must ask for version 6 of the
common controls and run the program as the invoking user without UI access, and carry no DPI
awareness entry; with --icon, the program's first icon group, the one Windows shows for the
file, must hold exactly the images of ICON.ico. Prints what it found. Needs wrestool (icoutils).
"""

import argparse
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24


def fail(message):
    print(f"check_resources: {message}", file=sys.stderr)
    sys.exit(1)


def resource(program, rtype, name):
    result = subprocess.run(
        ["wrestool", "-x", "--raw", f"--type={rtype}", f"--name={name}", program],
        capture_output=True, check=False)
    if result.returncode != 0 or not result.stdout:
        fail(f"{program}: no resource of type {rtype} named {name}")
    return result.stdout


def parse_block(data, offset):
    """One VS_VERSIONINFO-style block: (key, value bytes, value type, children, end)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    # Text values count UTF-16 code units, binary values bytes.
    value_size = value_length * 2 if value_type == 1 else value_length
    value = data[position:position + value_size]
    position = (position + value_size + 3) & ~3
    children = []
    while position < end:
        child = parse_block(data, position)
        children.append(child)
        position = (child[4] + 3) & ~3
    return key, value, value_type, children, end


def version_of(ms, ls):
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def check_version(program, expected):
    key, fixed, _, children, _ = parse_block(resource(program, RT_VERSION, 1), 0)
    if key != "VS_VERSION_INFO":
        fail(f"{program}: version record named {key!r}")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    if signature != 0xFEEF04BD:
        fail(f"{program}: the version record has no fixed part")
    fixed_versions = (version_of(file_ms, file_ls), version_of(product_ms, product_ls))
    if fixed_versions != (expected, expected):
        fail(f"{program}: fixed file and product versions {fixed_versions}, not {expected}")
    strings = {}
    translations = []
    for child in children:
        if child[0] == "StringFileInfo":
            for table in child[3]:
                if table[0].upper() != "040904E4":
                    fail(f"{program}: string table {table[0]}, not US English / 1252")
                for entry in table[3]:
                    strings[entry[0]] = entry[1].decode("utf-16-le").rstrip("\0")
        elif child[0] == "VarFileInfo":
            for var in child[3]:
                translations += struct.unpack(f"<{len(var[1]) // 2}H", var[1])
    if translations != [0x0409, 1252]:
        fail(f"{program}: translation {translations}, not US English with code page 1252")
    for name in ("FileVersion", "ProductVersion"):
        if strings.get(name) != expected:
            fail(f"{program}: {name} is {strings.get(name)!r}, not {expected}")
    for name in ("ProductName", "FileDescription"):
        if not strings.get(name):
            fail(f"{program}: no {name}")
    print(f"{program}: version {expected}; " +
          "; ".join(f"{name} {value!r}" for name, value in sorted(strings.items())))


def check_manifest(program):
    text = resource(program, RT_MANIFEST, 1)
    root = ElementTree.fromstring(text)
    v1 = "{urn:schemas-microsoft-com:asm.v1}"
    v3 = "{urn:schemas-microsoft-com:asm.v3}"
    identities = [element.attrib for element in root.iter(f"{v1}assemblyIdentity")]
    controls = {"type": "win32", "name": "Microsoft.Windows.Common-Controls",
                "version": "6.0.0.0", "publicKeyToken": "6595b64144ccf1df",
                "language": "*", "processorArchitecture": "*"}
    if controls not in identities:
        fail(f"{program}: the manifest asks for no common controls 6.0.0.0: {identities}")
    levels = [element.attrib for element in root.iter(f"{v3}requestedExecutionLevel")]
    if levels != [{"level": "asInvoker", "uiAccess": "false"}]:
        fail(f"{program}: execution level {levels}")
    if b"dpiAware" in text:
        fail(f"{program}: the manifest has a DPI-awareness entry")
    print(f"{program}: manifest: common controls 6.0.0.0, asInvoker, uiAccess false "
          f"({len(text)} bytes)")


def icon_images(data):
    """The images of an icon file: (width, height, bits per pixel, image bytes), sorted."""
    reserved, kind, count = struct.unpack_from("<3H", data)
    if reserved != 0 or kind != 1:
        fail("not an icon file")
    images = []
    for index in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from(
            "<4B2H2I", data, 6 + 16 * index)
        images.append((width or 256, height or 256, bits, data[offset:offset + size]))
    return sorted(images)


def check_icon(program, icon_file):
    listing = subprocess.run(["wrestool", "-l", f"--type={RT_GROUP_ICON}", program],
                             capture_output=True, text=True, check=False).stdout
    # Names are quoted ('MAINICON'), numbers not.
    groups = [line.split("--name=")[1].split()[0].strip("'") for line in listing.splitlines()
              if "--name=" in line]
    if not groups:
        fail(f"{program}: no icon")
    shown = subprocess.run(["wrestool", "-x", f"--type={RT_GROUP_ICON}", f"--name={groups[0]}",
                            program], capture_output=True, check=False).stdout
    with open(icon_file, "rb") as file:
        expected = icon_images(file.read())
    found = icon_images(shown)
    sizes = [f"{width}x{height}x{bits}" for width, height, bits, _ in found]
    if found != expected:
        fail(f"{program}: the icon {groups[0]} holds {sizes}, not the images of {icon_file} "
             f"{[f'{width}x{height}x{bits}' for width, height, bits, _ in expected]}")
    print(f"{program}: icon {groups[0]}, the images of {icon_file}: {' '.join(sizes)}")


def main():
    usage = __doc__.strip().splitlines()[2]
    parser = argparse.ArgumentParser(usage=usage.removeprefix("Usage: "))
    parser.add_argument("program")
    parser.add_argument("version")
    parser.add_argument("--manifest", action="store_true")
    parser.add_argument("--icon")
    arguments = parser.parse_args()
    check_version(arguments.program, arguments.version)
    if arguments.manifest:
        check_manifest(arguments.program)
    if arguments.icon:
        check_icon(arguments.program, arguments.icon)


if __name__ == "__main__":
    main()
