#!/usr/bin/env python3
"""Compares what jyxrun prints and writes for the projects of tests/data/jyxrun with the
outputs kept in tests/data/golden, or makes every kept output again after an intended change.

  scripts/golden.py check BUILD_DIR     (exit status 1 on a difference; run as a test)
  scripts/golden.py update BUILD_DIR    (after a change of a result made on purpose)

update makes the outputs of tests/data/golden again, and then runs the build's tests (but the
benchmarks and the comparison above) with JYX_RECORD_KEPT=1: each test that compares what it
makes with a file kept in tests/data (the project files, the design reports, the
optimisation list) writes that file anew instead. The one way to make kept outputs again.

Both run scripts/jyxrun-golden.sh with the build's jyxrun into BUILD_DIR/golden-runs. What is
kept of a run is its printed results, its messages and its report files, except the hourly
fluid temperature series (219 000 lines a run): of it a twelfth of a year at a time is kept,
its first hour and its lowest, mean and highest temperature (tfluid-months.txt).

The runs of monthly projects must match byte for byte. The runs of hourly projects (named
HOURLY*) convolve by FFT, in AVX2 where the processor has it, and are compared number by
number: the text around the numbers must be the same, a whole number the same, and any
other number may differ from the kept one by one unit in the last digit of the finer of the
two or by a millionth of its value, whichever is more.
"""
import decimal
import os
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
KEPT = ROOT / "tests" / "data" / "golden"
HOURS_A_BLOCK = 730  # a twelfth of a year
NUMBER = re.compile(r"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)")
RELATIVE = decimal.Decimal("1e-6")


def hourly_run(name):
    return name.startswith("HOURLY")


def reduced_series(text):
    """A twelfth of a year at a time: first hour, lowest, mean and highest temperature."""
    lines = text.splitlines()
    rows = [line.split() for line in lines[1:] if line.strip()]
    out = ["hour         Tmin        Tmean         Tmax"]
    for start in range(0, len(rows), HOURS_A_BLOCK):
        block = rows[start:start + HOURS_A_BLOCK]
        temps = [float(r[1]) for r in block]
        out.append("%6s %12.3f %12.3f %12.3f" %
                   (block[0][0], min(temps), sum(temps) / len(temps), max(temps)))
    return "\n".join(out) + "\n"


def reduce_runs(runs):
    """What is kept of the runs: {relative path: bytes}."""
    kept = {}
    for run in sorted(p for p in runs.iterdir() if p.is_dir()):
        for f in sorted(p for p in run.iterdir() if p.is_file()):
            data = f.read_bytes()
            if f.name == "tfluid.out" and data.startswith(b"hour"):
                kept[f"{run.name}/tfluid-months.txt"] = reduced_series(data.decode()).encode()
            else:
                kept[f"{run.name}/{f.name}"] = data
    return kept


def read_kept():
    return {str(p.relative_to(KEPT)): p.read_bytes() for p in sorted(KEPT.rglob("*")) if p.is_file()}


def unit(number):
    """One unit in the last digit of a number as printed."""
    mantissa, _, exponent = number.lower().partition("e")
    decimals = len(mantissa.partition(".")[2])
    return decimal.Decimal(1).scaleb(int(exponent or 0) - decimals)


def numbers_match(a, b):
    if a == b:
        return True
    if not any(c in x for x in (a, b) for c in ".eE"):
        return False  # whole numbers: counts, hours, exit codes
    da, db = decimal.Decimal(a), decimal.Decimal(b)
    tolerance = max(min(unit(a), unit(b)), RELATIVE * max(abs(da), abs(db)))
    return abs(da - db) <= tolerance


def lines_match(a, b):
    pa, pb = NUMBER.split(a), NUMBER.split(b)
    if len(pa) != len(pb):
        return False
    # Text and numbers alternate: even places text, odd places numbers.
    return all(x == y if i % 2 == 0 else numbers_match(x, y)
               for i, (x, y) in enumerate(zip(pa, pb)))


def differing_lines(kept, now, hourly):
    """The lines (number, kept, now) that differ, at most five, and whether any does."""
    if kept == now:
        return []
    a = kept.decode(errors="surrogateescape").splitlines()
    b = now.decode(errors="surrogateescape").splitlines()
    same = (lambda x, y: lines_match(x, y)) if hourly else (lambda x, y: x == y)
    found = [(i + 1, x, y) for i, (x, y) in enumerate(zip(a, b)) if not same(x, y)]
    if len(a) != len(b):
        found.append((min(len(a), len(b)) + 1, f"({len(a)} lines)", f"({len(b)} lines)"))
    if not found and kept.endswith(b"\n") != now.endswith(b"\n"):
        found.append((len(a), "(last line ends)", "(last line does not end)"))
    return found


def compare(kept, now):
    problems = 0
    for path in sorted(kept.keys() | now.keys()):
        if path not in now:
            print(f"{path}: kept, but the run made no such file")
        elif path not in kept:
            print(f"{path}: made by the run, but not kept")
        else:
            found = differing_lines(kept[path], now[path], hourly_run(path.split("/")[0]))
            if not found:
                continue
            print(f"{path}: {len(found)} lines differ")
            for line, x, y in found[:5]:
                print(f"  line {line}\n    kept: {x}\n    now:  {y}")
        problems += 1
    return problems


def run_golden(build):
    runs = build / "golden-runs"
    subprocess.run([str(ROOT / "scripts" / "jyxrun-golden.sh"), str(build), str(runs)],
                   check=True, stdout=subprocess.DEVNULL)
    return runs


def record_tests(build):
    """The build's tests, each writing the files of tests/data it compares with."""
    env = dict(os.environ, JYX_RECORD_KEPT="1", QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    jobs = str(len(os.sched_getaffinity(0)))
    r = subprocess.run(["ctest", "--test-dir", str(build), "-j", jobs, "-LE", "bench", "-E",
                        "^jyxrun_golden_outputs$"], env=env, capture_output=True, text=True,
                       errors="backslashreplace")
    if r.returncode != 0:
        summary = r.stdout[r.stdout.rfind("tests passed"):]
        print(f"Tests failed while they recorded (their kept files may be unwritten): {summary}"
              f"{r.stderr}")
        return 1
    print("The tests wrote their kept files in tests/data (git status shows the changed ones).")
    return 0


def main(argv):
    if len(argv) != 3 or argv[1] not in ("check", "update"):
        print(__doc__, file=sys.stderr)
        return 2
    sys.stdout.reconfigure(errors="backslashreplace")
    build = pathlib.Path(argv[2]).resolve()
    now = reduce_runs(run_golden(build))
    if argv[1] == "update":
        shutil.rmtree(KEPT, ignore_errors=True)
        for path, data in now.items():
            (KEPT / path).parent.mkdir(parents=True, exist_ok=True)
            (KEPT / path).write_bytes(data)
        print(f"{len(now)} files kept in {KEPT.relative_to(ROOT)}")
        return record_tests(build)
    problems = compare(read_kept(), now)
    if problems:
        print(f"{problems} files differ from tests/data/golden. If the change is intended: "
              f"scripts/golden.py update {argv[2]}")
        return 1
    print(f"{len(now)} files as kept in tests/data/golden")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
