#!/usr/bin/python3
"""Checks the Windows metadata of the deliverables: a Japanese (Unicode) version resource with
the project's version, the GUI subsystem, and for programs a manifest that runs them as the
invoking user on the Windows versions from Vista to 10; a library has no manifest.
usage: check_metadata.py VERSION BINARY...   (prints each failed check; exit code 1 if any)"""
import os
import sys
import xml.etree.ElementTree as ElementTree

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from windows_metadata import fixed_versions, manifests, translations, version_tables  # noqa: E402

JAPANESE_UNICODE_BLOCK = "041104b0"
GUI_SUBSYSTEM = 2
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10",
}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def check_version(name, pe, version):
    numbers = tuple(int(part) for part in version.split("."))
    check(fixed_versions(pe) == (numbers, numbers),
          f"{name}: file and product version {fixed_versions(pe)}, want {version}")
    tables = version_tables(pe)
    check(list(tables) == [JAPANESE_UNICODE_BLOCK], f"{name}: version blocks {list(tables)}")
    strings = tables.get(JAPANESE_UNICODE_BLOCK, {})
    for key in ("FileVersion", "ProductVersion"):
        check(strings.get(key) == version, f"{name}: {key} {strings.get(key)!r}, want {version}")
    for key in ("FileDescription", "InternalName", "ProductName"):
        check(bool(strings.get(key)), f"{name}: {key} missing")
    check(translations(pe) == [(0x411, 1200)], f"{name}: translations {translations(pe)}")


def check_manifest(name, pe, is_library):
    found = manifests(pe)
    if is_library:
        check(found == [], f"{name}: a library with a manifest")
        return
    check([i for i, _, _ in found] == [1], f"{name}: manifest ids {[i for i, _, _ in found]}, want 1")
    if not found:
        return
    try:
        root = ElementTree.fromstring(found[0][2].encode("utf-8"))
    except ElementTree.ParseError as error:
        failures.append(f"{name}: manifest is not XML: {error}")
        return
    check(root.tag == ASM_V1 + "assembly", f"{name}: manifest root {root.tag}")
    levels = root.findall(f"{ASM_V3}trustInfo/{ASM_V3}security/{ASM_V3}requestedPrivileges/"
                          f"{ASM_V3}requestedExecutionLevel")
    check([(e.get("level"), e.get("uiAccess")) for e in levels] == [("asInvoker", "false")],
          f"{name}: execution levels {[e.attrib for e in levels]}")
    named = [e.get("Id").lower() for e in
             root.findall(f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/{COMPATIBILITY}supportedOS")]
    check(sorted(named) == sorted(SUPPORTED_OS),
          f"{name}: supported systems {[SUPPORTED_OS.get(i, i) for i in named]}")


def main(version, binaries):
    for path in binaries:
        name = os.path.basename(path)
        pe = pefile.PE(path)
        is_library = pe.is_dll()
        check(pe.OPTIONAL_HEADER.Subsystem == GUI_SUBSYSTEM,
              f"{name}: subsystem {pe.OPTIONAL_HEADER.Subsystem}, want {GUI_SUBSYSTEM} (GUI)")
        check_version(name, pe, version)
        check_manifest(name, pe, is_library)
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(binaries)} binaries checked, {len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
