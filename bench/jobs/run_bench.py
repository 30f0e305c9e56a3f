#!/usr/bin/python3
"""Times `formsift-cli summary` and `classify` reading on one thread and on several,
beside the floor probe, in one run.

Usage:  /usr/bin/python3 run_bench.py FORMSIFT_CLI WORK_DIR [--runs R] [--jobs 1,2]
                                      [--baseline OTHER_CLI] [--large]

Generates 2,000 forms once into WORK_DIR/forms2000 (../shared/bench/gen_forms.py) and
builds the floor probe (../shared/bench/limit_probe_pugi.cpp: inflate, parse and every
row, cell and text, one thread) into WORK_DIR. Then, round after round, in turn:
the probe, `summary --jobs J` for each J, and `classify --jobs J` for each J (with
"_cate" removed before each, so every copy is new). --baseline also times another
formsift-cli's summary (one without --jobs, say) in the same rounds. The best wall time
of the rounds counts. A classification's reading phase is the time from the start of the
process to the first copy it writes (the copies keep the time they were written). --large
adds the peak resident memory of a summary of 20,000 forms (ten hard-linked copies of the
2,000) for each J. Each round also runs the probe as two processes at once, each on half the
forms, beside one process on all of them: the ratio of their wall times is what this machine
gives two threads of the same work, the ceiling for any --jobs 2 figure.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.join(HERE, "..", "..", "..", "shared", "bench")
BASE = 2000


def generate(work):
    base = os.path.join(work, "forms2000")
    if not os.path.exists(os.path.join(base, "expected.json")):
        shutil.rmtree(base, ignore_errors=True)
        subprocess.run(["/usr/bin/python3", os.path.join(SHARED, "gen_forms.py"), base, str(BASE)], check=True,
                       stdout=subprocess.DEVNULL)
    return base


def large_folder(work, base):
    folder = os.path.join(work, "forms20000")
    if not os.path.exists(os.path.join(folder, "template.docx")):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "docs"))
        for k in range(10):
            for path in glob.glob(os.path.join(base, "docs", "*.docx")):
                os.link(path, os.path.join(folder, "docs", f"{k:02d}-{os.path.basename(path)}"))
        os.link(os.path.join(base, "template.docx"), os.path.join(folder, "template.docx"))
    return folder


def probe(work):
    binary = os.path.join(work, "limit_probe_pugi")
    source = os.path.join(SHARED, "limit_probe_pugi.cpp")
    if not os.path.exists(binary) or os.path.getmtime(source) > os.path.getmtime(binary):
        subprocess.run(["g++", "-O2", "-std=c++17", "-o", binary, source, "-lzip", "-lpugixml"], check=True)
    return binary


def run(command):
    """Wall seconds from start to end, the start time, and the completed process."""
    started = time.time()
    begin = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=True)
    elapsed = time.perf_counter() - begin
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}): {done.stdout}{done.stderr}")
    return elapsed, started, done


def peak_mb(command):
    done = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}): {done.stderr}")
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1)) / 1024


def halves(base):
    """Two folders of half the forms each, hard-linked."""
    folders = [os.path.join(base, f"half{k}") for k in range(2)]
    if not all(os.path.isdir(f) for f in folders):
        names = sorted(glob.glob(os.path.join(base, "docs", "*.docx")))
        for k, folder in enumerate(folders):
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            for path in names[k::2]:
                os.link(path, os.path.join(folder, os.path.basename(path)))
    return folders


def floor_wall(binary, folders):
    """Wall seconds of one probe process per folder, all started at once."""
    begin = time.perf_counter()
    processes = [subprocess.Popen([binary, "cells", f], stdout=subprocess.DEVNULL) for f in folders]
    if any(p.wait() != 0 for p in processes):
        sys.exit(f"{binary} failed")
    return time.perf_counter() - begin


def floor_time(binary, docs):
    _, _, done = run([binary, "cells", docs])
    return float(re.search(r"= ([\d.]+) ms/doc", done.stdout).group(1)) / 1000 * BASE


def classify_reading(cli, docs, jobs):
    cate = os.path.join(docs, "_cate")
    shutil.rmtree(cate, ignore_errors=True)
    elapsed, started, _ = run([cli, "classify", docs, "--jobs", str(jobs)])
    first_copy = min(os.stat(p).st_mtime for p in glob.glob(os.path.join(cate, "*", "*.docx")))
    return first_copy - started, elapsed


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("cli")
    ap.add_argument("work")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--jobs", default="1,2")
    ap.add_argument("--baseline")
    ap.add_argument("--large", action="store_true")
    a = ap.parse_args()
    jobs = [int(j) for j in a.jobs.split(",")]
    base = generate(a.work)
    docs = os.path.join(base, "docs")
    template = os.path.join(base, "template.docx")
    binary = probe(a.work)
    half = halves(base)

    times = {}
    note = lambda key, seconds: times.setdefault(key, []).append(seconds)
    for _ in range(a.runs + 1):  # the first round warms the page cache and is not counted
        note("floor", floor_time(binary, docs))
        note("floor, one process (wall)", floor_wall(binary, [docs]))
        note("floor, two processes on half each (wall)", floor_wall(binary, half))
        if a.baseline:
            note("baseline summary", run([a.baseline, "summary", docs, "--template", template])[0])
        for j in jobs:
            note(f"summary --jobs {j}", run([a.cli, "summary", docs, "--template", template, "--jobs", str(j)])[0])
        for j in jobs:
            reading, whole = classify_reading(a.cli, docs, j)
            note(f"classify reading --jobs {j}", reading)
            note(f"classify --jobs {j}", whole)
    shutil.rmtree(os.path.join(docs, "_cate"), ignore_errors=True)
    best = {key: min(values[1:]) for key, values in times.items()}

    ms = lambda seconds: seconds / BASE * 1000
    print(f"{BASE} documents, best of {a.runs} rounds, ms per document (wall); ratios in the same run")
    print("| what | ms/doc | / floor | / --jobs 1 |")
    print("|---|---|---|---|")
    for key, seconds in best.items():
        single = re.sub(r"--jobs \d+", "--jobs 1", key).replace("two processes on half each", "one process")
        to_single = f"{seconds / best[single]:.2f}" if single in best and single != key else "-"
        print(f"| {key} | {ms(seconds):.3f} | {seconds / best['floor']:.2f} | {to_single} |")
    if a.large:
        folder = large_folder(a.work, base)
        for j in jobs:
            mb = peak_mb([a.cli, "summary", os.path.join(folder, "docs"), "--template",
                          os.path.join(folder, "template.docx"), "--jobs", str(j)])
            print(f"20,000 documents, summary --jobs {j}: peak {mb:.1f} MB")
        if a.baseline:
            mb = peak_mb([a.baseline, "summary", os.path.join(folder, "docs"), "--template",
                          os.path.join(folder, "template.docx")])
            print(f"20,000 documents, baseline summary: peak {mb:.1f} MB")


if __name__ == "__main__":
    main()
