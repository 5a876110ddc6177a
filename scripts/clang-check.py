#!/usr/bin/env python3
"""Checks that every source of a build compiles with clang as it does with GCC.

  scripts/clang-check.py BUILD_DIR

Each compile command of BUILD_DIR/compile_commands.json (each unity batch, each source
compiled on its own, the program, the tools, the tests and the benchmarks) runs again with
clang++ ($CLANGXX if set) and -fsyntax-only: the whole of the compiler's checks, template
instantiations and warnings as errors included, without code generation. The build must be
made first (the unity batches and Qt's generated sources are then in place). One command
at a time per core this process may use; exit status 1 when a source does not compile.
"""
import json
import os
import pathlib
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def clang_command(entry, clang):
    """The entry's command for clang, checking only: no object file, no precompiled header."""
    args = entry.get("arguments") or shlex.split(entry["command"])
    out = [clang]
    skip = False
    for i, a in enumerate(args[1:], 1):
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a == "-c":
            out.append("-fsyntax-only")
        elif a in ("-fpch-preprocess", "-Winvalid-pch"):
            pass
        elif a == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            skip = True
        else:
            out.append(a)
    return out


def check(entry, clang):
    r = subprocess.run(clang_command(entry, clang), cwd=entry["directory"],
                       capture_output=True, text=True, errors="backslashreplace")
    return entry["file"], r.returncode, r.stderr


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    commands = pathlib.Path(argv[1]) / "compile_commands.json"
    if not commands.is_file():
        print(f"{commands} is missing: configure and build first", file=sys.stderr)
        return 2
    entries = json.loads(commands.read_text())
    clang = os.environ.get("CLANGXX", "clang++")
    failed = 0
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        for source, code, errors in pool.map(lambda e: check(e, clang), entries):
            if code != 0:
                failed += 1
                print(f"{source}: does not compile with {clang}\n{errors}", flush=True)
    if failed:
        print(f"{failed} of {len(entries)} compile commands fail with {clang}")
        return 1
    print(f"{len(entries)} compile commands compile with {clang}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
