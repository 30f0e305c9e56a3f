#!/usr/bin/python3
"""Times formsift-cli's .doc step against one `soffice --convert-to docx` call on the same
files, alternating in one run.

Usage:  /usr/bin/python3 run_bench.py FORMSIFT_CLI WORK_DIR [--forms N] [--runs R]
                                      [--jobs J,J,...] [--baseline OTHER_CLI] [--split N,N,...]

Generates N forms (24 unless told) once into WORK_DIR/formsN (../shared/bench/gen_forms.py)
and saves them as .doc with LibreOffice once (WORK_DIR/formsN/doc). Then, round after round,
in turn, each on a fresh copy of the .doc files:
  - `formsift-cli classify`, once for each --jobs J when they are given;
  - one `soffice --headless --convert-to docx` call on all the files, with a fresh profile of
    its own, as every Formsift run has (a first start, which costs more than later ones);
  - the same call with a profile kept from round to round (a LibreOffice started before);
  - `formsift-cli summary` with the forms' template (with the last J);
  - --baseline: another formsift-cli's classify (the one that converted one file per call).
The best wall time of the rounds counts (R = 2 unless told).

--split times, for each number of files, one soffice call on all of them against two calls at
once on half each, every call with a fresh profile: where a second converter begins to pay.
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.join(HERE, "..", "..", "..", "shared", "bench")
SOFFICE = "soffice"


def soffice(files, out, profile, target="docx:MS Word 2007 XML"):
    return subprocess.Popen([SOFFICE, f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
                             "--convert-to", target, "--outdir", out] + files,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def forms(work, count):
    """The folder of `count` generated forms saved as .doc, and their template."""
    base = os.path.join(work, f"forms{count}")
    docs = os.path.join(base, "doc")
    if len(glob.glob(os.path.join(docs, "*.doc"))) != count:
        shutil.rmtree(base, ignore_errors=True)
        subprocess.run(["/usr/bin/python3", os.path.join(SHARED, "gen_forms.py"), base, str(count)], check=True,
                       stdout=subprocess.DEVNULL)
        with tempfile.TemporaryDirectory(dir=work) as profile:
            if soffice(sorted(glob.glob(os.path.join(base, "docs", "*.docx"))), docs, profile, "doc").wait() != 0:
                sys.exit("LibreOffice could not save the forms as .doc")
        if len(glob.glob(os.path.join(docs, "*.doc"))) != count:
            sys.exit("LibreOffice did not save every form as .doc")
    return docs, os.path.join(base, "template.docx")


def fresh_copy(docs, work, name):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(docs, folder)
    return folder


def timed(command):
    begin = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=True)
    elapsed = time.perf_counter() - begin
    if done.returncode not in (0, 1):
        sys.exit(f"{' '.join(command)} failed ({done.returncode}): {done.stdout}{done.stderr}")
    return elapsed


def expect_converted(folder, count):
    converted = len(glob.glob(os.path.join(folder, "*.docx")))
    left = len(glob.glob(os.path.join(folder, "*.doc")))
    if converted < count or left:
        sys.exit(f"{folder}: {converted} .docx and {left} .doc after the run, {count} forms")


def one_call(docs, work, profile):
    folder = fresh_copy(docs, work, "run-soffice")
    out = os.path.join(folder, "out")
    begin = time.perf_counter()
    soffice(sorted(glob.glob(os.path.join(folder, "*.doc"))), out, profile).wait()
    elapsed = time.perf_counter() - begin
    expect_converted(out, len(glob.glob(os.path.join(docs, "*.doc"))))
    return elapsed


def calls_at_once(files, work, parts):
    """Wall seconds of `parts` soffice calls started at once on the files, cut in order."""
    with tempfile.TemporaryDirectory(dir=work) as scratch:
        begin = time.perf_counter()
        cuts = [files[len(files) * k // parts:len(files) * (k + 1) // parts] for k in range(parts)]
        processes = [soffice(cut, os.path.join(scratch, f"out{k}"), os.path.join(scratch, f"profile{k}"))
                     for k, cut in enumerate(cuts)]
        for process in processes:
            process.wait()
        elapsed = time.perf_counter() - begin
        if len(glob.glob(os.path.join(scratch, "out*", "*.docx"))) != len(files):
            sys.exit("a split call did not convert every file")
    return elapsed


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("cli")
    ap.add_argument("work")
    ap.add_argument("--forms", type=int, default=24)
    ap.add_argument("--runs", type=int, default=2)
    ap.add_argument("--jobs")
    ap.add_argument("--baseline")
    ap.add_argument("--split")
    a = ap.parse_args()
    # LibreOffice takes only an absolute file URL for its profile.
    a.work = os.path.abspath(a.work)
    os.makedirs(a.work, exist_ok=True)
    jobs = [["--jobs", j] for j in a.jobs.split(",")] if a.jobs else [[]]

    if a.split:
        for count in [int(n) for n in a.split.split(",")]:
            files = sorted(glob.glob(os.path.join(forms(a.work, count)[0], "*.doc")))
            one, two = [], []
            for _ in range(a.runs):
                one.append(calls_at_once(files, a.work, 1))
                two.append(calls_at_once(files, a.work, 2))
            print(f"{count} files: one call {min(one):.2f} s, two calls at once {min(two):.2f} s, "
                  f"ratio {min(two) / min(one):.2f}  (rounds: {' '.join(f'{t:.2f}' for t in one)} | "
                  f"{' '.join(f'{t:.2f}' for t in two)})", flush=True)
        return

    docs, template = forms(a.work, a.forms)
    kept_profile = os.path.join(a.work, "kept-profile")
    times = {}
    note = lambda key, seconds: times.setdefault(key, []).append(seconds)
    for _ in range(a.runs):
        for j in jobs:
            folder = fresh_copy(docs, a.work, "run-classify")
            note(" ".join(["formsift-cli classify"] + j), timed([a.cli, "classify", folder] + j))
            expect_converted(folder, a.forms)
        with tempfile.TemporaryDirectory(dir=a.work) as profile:
            note("soffice, one call, fresh profile", one_call(docs, a.work, profile))
        note("soffice, one call, kept profile", one_call(docs, a.work, kept_profile))
        folder = fresh_copy(docs, a.work, "run-summary")
        note(" ".join(["formsift-cli summary"] + jobs[-1]),
             timed([a.cli, "summary", folder, "--template", template] + jobs[-1]))
        expect_converted(folder, a.forms)
        if a.baseline:
            folder = fresh_copy(docs, a.work, "run-baseline")
            note("baseline classify", timed([a.baseline, "classify", folder]))
            expect_converted(folder, a.forms)

    best = {key: min(values) for key, values in times.items()}
    anchor = best["soffice, one call, fresh profile"]
    print(f"{a.forms} forms saved as .doc, best of {a.runs} rounds (wall); ratios in the same run")
    print("| what | s | s per file | / one call, fresh profile | / one call, kept profile | rounds |")
    print("|---|---|---|---|---|---|")
    for key, seconds in best.items():
        rounds = " ".join(f"{t:.2f}" for t in times[key])
        print(f"| {key} | {seconds:.2f} | {seconds / a.forms:.3f} | {seconds / anchor:.2f} | "
              f"{seconds / best['soffice, one call, kept profile']:.2f} | {rounds} |")


if __name__ == "__main__":
    main()
