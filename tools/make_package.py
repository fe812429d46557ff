#!/usr/bin/python3
"""Makes the user's package: the deliverables without symbol table and debug sections, and the
guides as Windows Notepad reads them on every system locale (UTF-8 with a byte-order mark,
CR LF line ends), in one zip file with every file at its root.
usage: make_package.py --strip TOOL --guides DIR --zip OUT.zip BINARY..."""
import argparse
import os
import subprocess
import sys
import tempfile
import zipfile

BOM = "\ufeff"


def notepad_text(source):
    """The guide's text (UTF-8, LF line ends in the repository) as the bytes shipped."""
    with open(source, encoding="utf-8", newline="") as f:
        text = f.read()
    if text.startswith(BOM) or "\r" in text:
        raise SystemExit(f"{source}: keep the guide as UTF-8 without BOM, with LF line ends")
    return (BOM + text.replace("\n", "\r\n")).encode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--strip", required=True)
    parser.add_argument("--guides", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()

    os.makedirs(os.path.dirname(os.path.abspath(args.zip)), exist_ok=True)
    with tempfile.TemporaryDirectory() as staging:
        members = []
        for binary in args.binaries:
            shipped = os.path.join(staging, os.path.basename(binary))
            subprocess.run([args.strip, "--strip-all", "-o", shipped, binary], check=True)
            members.append(shipped)
        for name in sorted(os.listdir(args.guides)):
            if name.endswith(".txt"):
                shipped = os.path.join(staging, name)
                with open(shipped, "wb") as f:
                    f.write(notepad_text(os.path.join(args.guides, name)))
                members.append(shipped)
        # Written aside and renamed, so a failed run leaves no half-made package.
        partial = args.zip + ".partial"
        with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as package:
            for member in members:
                package.write(member, os.path.basename(member))
        os.replace(partial, args.zip)
    print(f"{args.zip}: {', '.join(os.path.basename(m) for m in members)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
