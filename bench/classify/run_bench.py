#!/usr/bin/python3
"""Times `formsift-cli classify` on 2,000 generated forms of three layouts.

Usage:  /usr/bin/python3 run_bench.py FORMSIFT_CLI WORK_DIR [--runs R]

Generates the forms once into WORK_DIR (../shared/bench/gen_forms.py, then
make_layouts.py), then runs the command R times on WORK_DIR/docs: each run first
with "_cate" removed (every copy new), then once more over the copies it left
(every copy replacing a file). Prints the best wall time and CPU time per document of
each kind, end to end (process start, listing, reading, copies), and checks the
categories. On a shared machine the CPU time shows what the wall time would be alone.
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "..", "..", "shared", "bench", "gen_forms.py")
COUNT = 2000
EXPECTED = [1200, 400, 400]  # generated, one cell more, one row more (make_layouts.py)


def prepare(work):
    docs = os.path.join(work, "docs")
    marker = os.path.join(work, "layouts.done")
    if os.path.exists(marker):
        return docs
    shutil.rmtree(work, ignore_errors=True)
    subprocess.run(["/usr/bin/python3", GENERATOR, work, str(COUNT)], check=True)
    subprocess.run(["/usr/bin/python3", os.path.join(HERE, "make_layouts.py"), docs], check=True)
    open(marker, "w").close()
    return docs


def cpu_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def classify(cli, docs):
    cpu = cpu_of_children()
    start = time.perf_counter()
    done = subprocess.run([cli, "classify", docs], capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    cpu = cpu_of_children() - cpu
    if done.returncode != 0:
        sys.exit(f"classify failed ({done.returncode}): {done.stderr}")
    counts = [int(line.split("\t")[1]) for line in done.stdout.splitlines()]
    if counts != EXPECTED:
        sys.exit(f"unexpected categories: {done.stdout}")
    return elapsed, cpu


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("cli")
    ap.add_argument("work")
    ap.add_argument("--runs", type=int, default=5)
    a = ap.parse_args()
    docs = prepare(a.work)
    fresh, replacing = [], []
    for _ in range(a.runs):
        shutil.rmtree(os.path.join(docs, "_cate"), ignore_errors=True)
        fresh.append(classify(a.cli, docs))
        replacing.append(classify(a.cli, docs))
    print(f"{COUNT} documents, categories {EXPECTED}, best of {a.runs}, per document:")
    for kind, runs in (("new copies", fresh), ("replacing copies", replacing)):
        wall = min(elapsed for elapsed, _ in runs) / COUNT * 1000
        cpu = min(cpu for _, cpu in runs) / COUNT * 1000
        print(f"  {kind + ':':18} {wall:.3f} ms wall, {cpu:.3f} ms CPU (user + system)")


if __name__ == "__main__":
    main()
