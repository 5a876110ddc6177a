#!/usr/bin/env python3
"""Checks that no window keeps the whole project.

A window reads and changes what its context gives (OptWindowContext, LanguageContext,
DialogContext, ...), made from the project where the program builds the window; it never
keeps the project (DocumentState) itself. This check reads the headers of the window
folders and lists every class member whose declaration names DocumentState: a reference,
a pointer or any other holder of it. Functions that take the project (the ...ContextOf
makers) and forward declarations are not members and pass.

The Solve menu's commands (SolveCommands) are no window: they prepare and run the whole
project (PrepareRun, RunPrepared) and hand each run window what it shows.

Usage: window-context-check.py SOURCE_DIR    (exit status 1 when a window keeps the project)
"""
import pathlib
import re
import sys

FOLDERS = ["optwindow", "infotools", "runwindows", "layout/windows", "studywindows"]
NOT_WINDOWS = {"SolveCommands"}

COMMENT = re.compile(r"//.*?$|/\*.*?\*/", re.S | re.M)
FORWARD = re.compile(r"^\s*(?:class|struct)\s+DocumentState\s*;")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b[^;]*$")


def members_holding_project(text):
    """(line number, class, line) of each member declaration that names DocumentState."""
    found = []
    classes = []  # (name, brace depth inside its body) of the classes open at a line
    pending = None  # a class whose body has not opened yet
    depth = 0
    for number, line in enumerate(COMMENT.sub(lambda m: "\n" * m.group().count("\n"), text)
                                  .splitlines(), 1):
        m = CLASS.match(line)
        if m:
            pending = m.group(1)
        owner = classes[-1][0] if classes else None
        if "DocumentState" in line and not FORWARD.match(line):
            # A member ends its line with ';' and names no parameters: a function taking
            # the project has parentheses, and a parameter line of a longer one ends with
            # ',' or ')'.
            stripped = line.strip()
            if stripped.endswith(";") and "(" not in stripped and ")" not in stripped:
                found.append((number, owner, stripped))
        for c in line:
            if c == "{":
                depth += 1
                if pending:
                    classes.append((pending, depth))
                    pending = None
            elif c == "}":
                if classes and classes[-1][1] == depth:
                    classes.pop()
                depth -= 1
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[1])
    faults = []
    for folder in FOLDERS:
        for header in sorted((root / folder).glob("*.h")):
            for number, owner, line in members_holding_project(header.read_text()):
                if owner in NOT_WINDOWS:
                    continue
                faults.append(f"{header.relative_to(root)}:{number}: {owner} keeps the project: "
                              f"{line}")
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} window member(s) keep the whole project; give the window a "
              "context of what it reads and changes instead.")
        return 1
    print("No window keeps the whole project.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
