#!/usr/bin/env python3
"""Applies slips (small wrong changes to the game's code) one at a time and runs the tests that
cover them: a slip the tests let pass is a rule no test holds.

    tools/mutation/slips.py [--build build-test] [--jobs N] [--only NAME] [--list] FILE...

A slips file is INI-like. An optional [default] section gives `tests`, a ctest regular expression
used by every slip that names none. Each [slip NAME] section gives:
    rule:    what the game must do (one line, for the report)
    file:    the source file, relative to the repository's top
    find:    a Python string literal ("..."), found exactly once in the file (or `occurrence`)
    replace: a Python string literal put in its place
    tests:   the ctest regular expression of the covering tests (optional)
    occurrence: which match to replace, 1-based, when `find` matches more than once

Each slip is written, the build folder is built (only the test programs its expression names,
"scenes:..." being test_scenes, when it names no other kind of test; a slip that does not build
is reported as such, not counted), the covering tests run until the first failure, and the file is put back
byte for byte, also on Ctrl-C. The report goes to standard output and, as a Markdown table, to
<build>/slips-<file name>.md.
"""
import argparse
import ast
import configparser
import os
import pathlib
import re
import signal
import subprocess
import sys
import time

TOP = pathlib.Path(__file__).resolve().parents[2]


def read_slips(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    default_tests = parser.get("default", "tests", fallback=None)
    slips = []
    for section in parser.sections():
        if not section.startswith("slip "):
            continue
        s = parser[section]
        slips.append({
            "name": section[5:].strip(),
            "rule": s.get("rule", ""),
            "file": s["file"],
            "find": ast.literal_eval(s["find"]),
            "replace": ast.literal_eval(s["replace"]),
            "tests": s.get("tests", default_tests),
            "occurrence": int(s.get("occurrence", "0")),
        })
    return slips


def mutate(text, slip):
    count = text.count(slip["find"])
    k = slip["occurrence"]
    if k == 0 and count != 1:
        return None, f"find matches {count} times"
    if k > count:
        return None, f"find matches {count} times, occurrence {k} asked"
    index = -1
    for _ in range(max(k, 1)):
        index = text.index(slip["find"], index + 1)
    return text[:index] + slip["replace"] + text[index + len(slip["find"]):], None


def run(cmd, log):
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"$ {' '.join(cmd)}\n")
        out.flush()
        return subprocess.run(cmd, cwd=TOP, stdout=out, stderr=subprocess.STDOUT).returncode


def failed_tests(log):
    names = []
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.search(r"Test +#\d+: (\S+) .*\*\*\*(Failed|Exception|Timeout)", line)
            if m:
                names.append(m.group(1))
    return names


def no_tests(log):
    with open(log, encoding="utf-8", errors="replace") as f:
        return "No tests were found" in f.read()


def targets_for(build, tests):
    """The test programs a slip's test expression names ("scenes:..." is test_scenes), or None
    (build everything) when it names another kind of test. The end-to-end tests run the game's
    own binary, so they build everything."""
    prefixes = set(re.findall(r"(?<![A-Za-z_])([a-z][a-z0-9_]*):", tests))
    if not prefixes or "e2e" in prefixes or not all((build / "tests" / f"test_{p}").exists() for p in prefixes):
        return None
    return [f"test_{p}" for p in sorted(prefixes)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("files", nargs="+")
    ap.add_argument("--build", default="build-test")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--only", action="append", help="run only the slips of this name")
    ap.add_argument("--list", action="store_true", help="check that each slip applies; run none")
    ap.add_argument("--timeout", type=int, default=1200, help="seconds a test may take")
    args = ap.parse_args()
    build = (TOP / args.build).resolve()
    logs = build / "slips"
    logs.mkdir(parents=True, exist_ok=True)

    restore = {}

    def put_back(*_):
        for path, text in restore.items():
            path.write_bytes(text)
        restore.clear()

    signal.signal(signal.SIGINT, lambda *a: (put_back(), sys.exit(130)))
    signal.signal(signal.SIGTERM, lambda *a: (put_back(), sys.exit(143)))

    for slips_file in args.files:
        slips = read_slips(slips_file)
        if args.only:
            slips = [s for s in slips if s["name"] in args.only]
        rows = []
        for slip in slips:
            path = TOP / slip["file"]
            original = path.read_bytes()
            mutated, problem = mutate(original.decode("utf-8"), slip)
            if problem is None and not slip["tests"]:
                problem = "no tests named"
            if problem or args.list:
                rows.append((slip, problem or "applies", 0.0, []))
                print(f"{slip['name']}: {problem or 'applies'}", flush=True)
                continue
            log = logs / f"{pathlib.Path(slips_file).stem}-{slip['name']}.log"
            log.write_text("")
            start = time.monotonic()
            restore[path] = original
            try:
                path.write_text(mutated, encoding="utf-8")
                targets = targets_for(build, slip["tests"])
                command = ["cmake", "--build", str(build), f"-j{args.jobs}"]
                if targets:
                    command += ["--target", *targets]
                if run(command, log) != 0:
                    result, failures = "does not build", []
                else:
                    status = run(["ctest", "--test-dir", str(build), "-R", slip["tests"],
                                  f"-j{args.jobs}", "--timeout", str(args.timeout),
                                  "--stop-on-failure", "--output-on-failure"], log)
                    failures = failed_tests(log)
                    if no_tests(log):
                        result = "no such tests"
                    else:
                        result = "caught" if status != 0 else "SURVIVED"
            finally:
                put_back()
            seconds = time.monotonic() - start
            rows.append((slip, result, seconds, failures))
            print(f"{slip['name']}: {result} ({seconds:.0f} s) {' '.join(failures[:3])}", flush=True)

        counted = [r for r in rows if r[1] in ("caught", "SURVIVED")]
        caught = sum(1 for r in counted if r[1] == "caught")
        summary = f"{caught} of {len(counted)} caught" if counted else "nothing run"
        print(f"{slips_file}: {summary}", flush=True)
        report = build / f"slips-{pathlib.Path(slips_file).stem}.md"
        with open(report, "w", encoding="utf-8") as out:
            out.write(f"# {pathlib.Path(slips_file).name}: {summary}\n\n")
            out.write("| slip | rule | file | result | caught by |\n|---|---|---|---|---|\n")
            for slip, result, seconds, failures in rows:
                out.write(f"| {slip['name']} | {slip['rule']} | {slip['file']} | {result} | "
                          f"{' '.join(failures[:3])} |\n")
    # The build folder follows the restored sources again.
    if not args.list:
        subprocess.run(["cmake", "--build", str(build), f"-j{args.jobs}"], cwd=TOP,
                       stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
