#!/usr/bin/env python3
"""Fails when Tarsio.dll, apart from its debug information, holds a path below a build folder.

    no_build_paths.py --library Tarsio.dll --strip i686-w64-mingw32-strip --work DIR FOLDER...

OpenSSL compiles in the places of its configuration file, engines and provider modules; built
the default way they lie below the install prefix in the build machine's cache, a folder that a
Windows program would look for on its current drive.
"""
import argparse
import os
import re
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--library", required=True)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    stripped = os.path.join(args.work, "Tarsio-without-debug-information.dll")
    subprocess.run([args.strip, "--strip-debug", "-o", stripped, args.library], check=True)
    with open(stripped, "rb") as library:
        content = library.read()
    texts = set()
    for folder in args.folders:
        pattern = re.escape(folder.rstrip("/").encode()) + rb"[\x20-\x7e]*"
        texts.update(found.group().decode() for found in re.finditer(pattern, content))
    if texts:
        print("Tarsio.dll names folders of the build machine:\n  " + "\n  ".join(sorted(texts)))
        return 1
    print("no text of Tarsio.dll lies below %s" % ", ".join(args.folders))
    return 0


if __name__ == "__main__":
    sys.exit(main())
