#!/usr/bin/python3
"""Checks the user's package: the zip holds exactly the three deliverables and the two guides;
no shipped binary (in the zip, and any further file named) carries a symbol table or debug
sections; each guide is UTF-8 with a byte-order mark and CR LF line ends, and states the
figures the user needs.
usage: check_package.py PACKAGE.zip [SHIPPED_BINARY...]   (exit code 1 on any failure)"""
import os
import sys
import zipfile

import pefile

BINARIES = {"Dalvex.dll", "Vornet.exe", "Installer.exe"}
GUIDES = {"Readme-ja.txt", "Readme-en.txt"}
# What both guides must say: the size limit, the name limit, the library Installer.exe needs,
# the port of the network HotSync.
FACTS = ["61439", "31", "CONDMGR.dll", "Installer.exe", "14238", "hotsync serve"]
JAPANESE_FACTS = ["いいえ", "HotSync"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def section_names(pe, data):
    """The sections' names; a name longer than 8 bytes is kept as "/n", an offset into the
    string table that follows the (here empty) COFF symbol table."""
    strings = pe.FILE_HEADER.PointerToSymbolTable + 18 * pe.FILE_HEADER.NumberOfSymbols
    names = []
    for section in pe.sections:
        name = section.Name.rstrip(b"\0")
        if name.startswith(b"/") and name[1:].isdigit():
            start = strings + int(name[1:])
            name = data[start:data.index(b"\0", start)]
        names.append(name.decode("latin-1"))
    return names


def check_binary(name, data):
    pe = pefile.PE(data=data, fast_load=True)
    symbols = pe.FILE_HEADER.NumberOfSymbols
    check(symbols == 0, f"{name}: symbol table of {symbols} symbols")
    debug = [s for s in section_names(pe, data) if s.startswith(".debug")]
    check(not debug, f"{name}: debug sections {debug}")


def check_guide(name, data):
    check(data.startswith(b"\xef\xbb\xbf"), f"{name}: no UTF-8 byte-order mark")
    try:
        text = data[3:].decode("utf-8")
    except UnicodeDecodeError as error:
        failures.append(f"{name}: not UTF-8: {error}")
        return
    lines = text.split("\r\n")
    check(all("\r" not in line and "\n" not in line for line in lines),
          f"{name}: a line end other than CR LF")
    check(text.endswith("\r\n"), f"{name}: the last line has no CR LF")
    facts = FACTS + (JAPANESE_FACTS if name.endswith("-ja.txt") else [])
    missing = [fact for fact in facts if fact not in text]
    check(not missing, f"{name}: does not mention {missing}")


def main(package, shipped):
    with zipfile.ZipFile(package) as archive:
        check(archive.testzip() is None, f"{package}: a damaged member")
        names = archive.namelist()
        check(sorted(names) == sorted(BINARIES | GUIDES), f"{package}: holds {sorted(names)}")
        for name in names:
            data = archive.read(name)
            if name in BINARIES:
                check_binary(name, data)
            elif name in GUIDES:
                check_guide(name, data)
    for path in shipped:
        with open(path, "rb") as f:
            check_binary(path, f.read())
    for failure in failures:
        print("FAILED:", failure)
    print(f"{package} and {len(shipped)} shipped files checked, {len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
