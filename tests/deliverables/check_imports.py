#!/usr/bin/python3
"""Reads the import tables of Windows binaries and fails on every function that is not on the
list of what they may import (functions that Windows XP SP3 exports), and on a binary whose
header asks for a newer Windows than XP (subsystem version above 5.1).
usage: check_imports.py LIST BINARY...   (prints each refused import; exit code 1 if any)
The list has a [DLL] line before that DLL's functions, one a line; an ordinal is @N."""
import sys

import pefile

XP_SUBSYSTEM_VERSION = (5, 1)


def read_list(path):
    allowed = {}
    dll = None
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.split(";", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                dll = line[1:-1].lower()
                allowed.setdefault(dll, set())
            elif dll is None:
                raise SystemExit(f"{path}:{number}: a function before the first [DLL] line")
            else:
                allowed[dll].add(line)
    return allowed


def imports(pe):
    """Yields (DLL name, function name or @ordinal) of every import, delay-loaded ones too."""
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]])
    for table in ("DIRECTORY_ENTRY_IMPORT", "DIRECTORY_ENTRY_DELAY_IMPORT"):
        for entry in getattr(pe, table, []):
            for function in entry.imports:
                name = function.name.decode() if function.name else f"@{function.ordinal}"
                yield entry.dll.decode(), name


def main(list_path, binaries):
    allowed = read_list(list_path)
    refused = []
    for binary in binaries:
        pe = pefile.PE(binary, fast_load=True)
        header = pe.OPTIONAL_HEADER
        needs = (header.MajorSubsystemVersion, header.MinorSubsystemVersion)
        if needs > XP_SUBSYSTEM_VERSION:
            refused.append(f"{binary}: its header asks for Windows {needs[0]}.{needs[1]}")
        for dll, function in imports(pe):
            if function not in allowed.get(dll.lower(), ()):
                refused.append(f"{binary}: {dll}!{function} is not on {list_path}")
    for line in refused:
        print("REFUSED:", line)
    print(f"{len(binaries)} binaries checked, {len(refused)} imports refused")
    return 1 if refused else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
