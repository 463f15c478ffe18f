#!/usr/bin/env python3
"""Compares the engine's results of two builds of simrun.

engine_compare.py BEFORE_SIMRUN AFTER_SIMRUN DEMO.vlr FIXTURE_DIR [--ddx D ...] [--keep DIR]

Runs both builds over the simulation cases of the demo database and of the
generated humps in FIXTURE_DIR (the cases their README lists), in the three
run modes, and with every --ddx given once more in the normal run, each with
--dump-full, and compares every number of the dumps:

  strict  |a - b| <= 1e-12 max(|a|, |b|) for every value;
  scaled  the same with max(|a|, |b|, s), s the largest magnitude of the value's
          column in that run's row table: a value formed as a difference, such
          as the acceleration where gradient and resistances balance, is judged
          by the size of its terms, not by its own nearness to zero.

Texts, line counts and run outcomes must agree exactly. Prints the worst
relative difference and the count of values over 1e-12 for both measures;
exit code 1 when the scaled check or the structure fails.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

DEMO_CASES = [82, 86, 90, 101]
HUMPS = [("h173", 127), ("h21", 122), ("h73", 133), ("h2012", 120), ("h2082", 127), ("h2095", 132),
         ("h1061", 131)]
LIMIT = 1e-12


def runs(demo, fixtures, ddxs):
    files = [(demo, c, f"demo_{c}") for c in DEMO_CASES]
    files += [(os.path.join(fixtures, f"{name}.vlr"), c, f"{name}_{c}") for name, c in HUMPS]
    for path, case, tag in files:
        for mode in (0, 1, 2):
            yield f"{tag}_m{mode}", [path, "--case", str(case), "--mode", str(mode)]
        for d in ddxs:
            yield f"{tag}_d{d}", [path, "--case", str(case), "--mode", "0", "--ddx", d]


def dump(simrun, args, out):
    p = subprocess.run([simrun, *args, "--dump-full", out], capture_output=True, text=True)
    # The first line carries the time per run; the rest is the run's outcome.
    return p.returncode, p.stdout.split("\n")[1:]


def number(u):
    try:
        return float(u)
    except ValueError:
        return None


def is_header(line):
    return "," in line and not re.search(r"\d", line)


def column_scales(lines):
    scales, header = {}, None
    for line in lines:
        if is_header(line):
            header = line
        elif header is not None and "," in line:
            for c, u in enumerate(line.split(",")):
                x = number(u)
                if x is not None:
                    scales[(header, c)] = max(scales.get((header, c), 0.0), abs(x))
    return scales


def compare(tag, la, lb, report):
    if len(la) != len(lb):
        report["structure"].append(f"{tag}: {len(la)} against {len(lb)} lines")
        return
    scales, header = column_scales(la), None
    for i, (a, b) in enumerate(zip(la, lb)):
        if is_header(a):
            header = a
        if a == b:
            continue
        table = header is not None and "," in a
        fa = a.split(",") if table else re.split(r'([ :"])', a)
        fb = b.split(",") if table else re.split(r'([ :"])', b)
        if len(fa) != len(fb):
            report["structure"].append(f"{tag} line {i + 1}: fields differ")
            continue
        for c, (u, v) in enumerate(zip(fa, fb)):
            if u == v:
                continue
            x, y = number(u), number(v)
            if x is None or y is None:
                report["structure"].append(f"{tag} line {i + 1}: {u!r} against {v!r}")
                continue
            m, d = max(abs(x), abs(y)), abs(x - y)
            strict = d / m
            scaled = d / max(m, scales.get((header, c), 0.0)) if table else strict
            report["strict"] = max(report["strict"], strict)
            report["scaled"] = max(report["scaled"], scaled)
            report["strict over"] += strict > LIMIT
            if scaled > LIMIT:
                report["scaled over"] += 1
                report["worst lines"].append(f"{tag} line {i + 1}: {u} against {v} ({scaled:.3g})")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("demo")
    ap.add_argument("fixtures")
    ap.add_argument("--ddx", action="append", default=[])
    ap.add_argument("--keep", help="directory to keep the dumps in")
    o = ap.parse_args()
    work = o.keep or tempfile.mkdtemp(prefix="engine_compare_")
    os.makedirs(work, exist_ok=True)
    report = {"strict": 0.0, "scaled": 0.0, "strict over": 0, "scaled over": 0, "structure": [],
              "worst lines": []}
    count = 0
    for tag, args in runs(o.demo, o.fixtures, o.ddx):
        fa, fb = os.path.join(work, f"{tag}.before.txt"), os.path.join(work, f"{tag}.after.txt")
        ra, oa = dump(o.before, args, fa)
        rb, ob = dump(o.after, args, fb)
        count += 1
        if ra != rb or oa != ob:
            report["structure"].append(f"{tag}: outcome {ra} {oa[:1]} against {rb} {ob[:1]}")
            continue
        if ra == 0:
            with open(fa) as a, open(fb) as b:
                compare(tag, a.read().split("\n"), b.read().split("\n"), report)
    for line in report["structure"] + report["worst lines"][:20]:
        print(line)
    print(f"runs {count} | strict: worst {report['strict']:.3g}, values over {LIMIT:g}: {report['strict over']}"
          f" | scaled: worst {report['scaled']:.3g}, values over {LIMIT:g}: {report['scaled over']}"
          f" | structure differences {len(report['structure'])}")
    return 1 if report["scaled over"] or report["structure"] else 0


if __name__ == "__main__":
    sys.exit(main())
