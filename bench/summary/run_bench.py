#!/usr/bin/python3
"""Times `formsift-cli summary` on 200, 2,000 and 20,000 generated forms, beside the
careful Python peer (zipfile + lxml + openpyxl) in the same run.

Usage:  /usr/bin/python3 run_bench.py FORMSIFT_CLI WORK_DIR [--runs R] [--sizes 200,2000,20000]
                                      [--python-docx] [--labelled]

Generates 2,000 forms once into WORK_DIR/forms2000 (../shared/bench/gen_forms.py, with
its 20-cell template and expected.json); the 200-set is its first 200 documents, the
20,000-set ten hard-linked copies of it under other names. Each command runs once to
warm the page cache, then R times; the best wall time counts, end to end (process start,
listing, reading every document, writing result.xlsx), and the peak resident memory
comes from /usr/bin/time -v. Every result is checked against expected.json.
--python-docx also times the python-docx peer on the 200- and 2,000-sets (slow).
--labelled also times formsift-cli with a labelled template: the template with the form's
labels put back (template-labelled.docx, made once beside it), so that every document's
rows are matched by their labels; its result has a header row, which the check leaves out.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.join(HERE, "..", "..", "..", "shared", "bench")
GENERATOR = os.path.join(SHARED, "gen_forms.py")
PEER_LXML = os.path.join(SHARED, "peer_summary_lxml.py")
PEER_DOCX = os.path.join(SHARED, "peer_summary.py")
CHECK_SHOWN = os.path.join(HERE, "check_shown.py")
CHECK = os.path.join(SHARED, "check_result.py")
BASE = 2000
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def generate(work):
    base = os.path.join(work, "forms2000")
    if not os.path.exists(os.path.join(base, "expected.json")):
        shutil.rmtree(base, ignore_errors=True)
        subprocess.run(["/usr/bin/python3", GENERATOR, base, str(BASE)], check=True,
                       stdout=subprocess.DEVNULL)
    return base


def derive(work, base, size):
    """The folder of size documents: the base's first ones, or copies of all of it."""
    if size == BASE:
        return base
    folder = os.path.join(work, f"forms{size}")
    expected_path = os.path.join(folder, "expected.json")
    if os.path.exists(expected_path):
        return folder
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "docs"))
    expected = json.load(open(os.path.join(base, "expected.json"), encoding="utf-8"))
    names = sorted(expected["docs"])
    docs = {}
    if size < BASE:
        copies = [(name, name) for name in names[:size]]
    else:
        copies = [(f"{k:02d}-{name}", name) for k in range(size // BASE) for name in names]
    for new, old in copies:
        os.link(os.path.join(base, "docs", old), os.path.join(folder, "docs", new))
        docs[new] = expected["docs"][old]
    os.link(os.path.join(base, "template.docx"), os.path.join(folder, "template.docx"))
    json.dump({**expected, "docs": docs}, open(expected_path, "w", encoding="utf-8"), ensure_ascii=False)
    return folder


def labelled_template(folder):
    """The folder's template with the labels of its first document put back: each cell that
    the document writes in bold (the generator's labels) replaces the template's cell."""
    path = os.path.join(folder, "template-labelled.docx")
    if os.path.exists(path):
        return path
    template = os.path.join(folder, "template.docx")
    first = os.path.join(folder, "docs", sorted(n for n in os.listdir(os.path.join(folder, "docs"))
                                                if n.endswith(".docx"))[0])
    with zipfile.ZipFile(template) as z:
        parts = {info: z.read(info.filename) for info in z.infolist()}
    with zipfile.ZipFile(first) as z:
        filled = etree.fromstring(z.read("word/document.xml"))
    name = next(info for info in parts if info.filename == "word/document.xml")
    body = etree.fromstring(parts[name])
    cells, labels = list(body.iter(W + "tc")), list(filled.iter(W + "tc"))
    if len(cells) != len(labels):
        sys.exit(f"{first} and {template} have different cells")
    for cell, label in zip(cells, labels):
        runs = list(label.iter(W + "r"))
        if runs and all(r.find(f"{W}rPr/{W}b") is not None for r in runs):
            cell.getparent().replace(cell, label)
    parts[name] = etree.tostring(body, xml_declaration=True, encoding="UTF-8", standalone=True)
    with zipfile.ZipFile(path + ".part", "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in parts.items():
            z.writestr(info, data)
    os.replace(path + ".part", path)
    return path


def timed(command):
    """Wall seconds, processor seconds (user + system) and peak resident MB of one run."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stdout}{done.stderr}")
    field = lambda name: re.search(name + r": ([\d.]+)", done.stderr).group(1)
    processor = float(field(r"User time \(seconds\)")) + float(field(r"System time \(seconds\)"))
    peak = int(field(r"Maximum resident set size \(kbytes\)")) / 1024
    return elapsed, processor, peak


def best(command, runs):
    timed(command)
    results = [timed(command) for _ in range(runs)]
    return min(r[0] for r in results), min(r[1] for r in results), max(r[2] for r in results)


def check(script, result, expected, options=()):
    done = subprocess.run(["/usr/bin/python3", script, result, expected, *options], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{result} does not match {expected}:\n{done.stdout}{done.stderr}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("cli")
    ap.add_argument("work")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--sizes", default="200,2000,20000")
    ap.add_argument("--python-docx", action="store_true")
    ap.add_argument("--labelled", action="store_true")
    a = ap.parse_args()
    cli = os.path.abspath(a.cli)
    base = generate(a.work)
    rows = []
    for size in (int(s) for s in a.sizes.split(",")):
        folder = derive(a.work, base, size)
        docs = os.path.join(folder, "docs")
        template = os.path.join(folder, "template.docx")
        expected = os.path.join(folder, "expected.json")
        ours = best([cli, "summary", docs, "--template", template], a.runs)
        check(CHECK_SHOWN, os.path.join(docs, "result.xlsx"), expected)
        peer_out = os.path.join(folder, "peer", "result.xlsx")
        os.makedirs(os.path.dirname(peer_out), exist_ok=True)
        lxml = best(["/usr/bin/python3", PEER_LXML, docs, template, peer_out], a.runs)
        check(CHECK, peer_out, expected)
        row = [size, ours, lxml, None, None]
        if a.python_docx and size <= BASE:
            row[3] = timed(["/usr/bin/python3", PEER_DOCX, docs, template, peer_out])
        if a.labelled:
            row[4] = best([cli, "summary", docs, "--template", labelled_template(folder)], a.runs)
            check(CHECK_SHOWN, os.path.join(docs, "result.xlsx"), expected, ["--header"])
        rows.append(row)

    ms = lambda seconds, size: seconds / size * 1000
    print("ms per document, wall (processor), best run; peak resident MB; ratio = lxml peer wall / formsift-cli wall")
    print("| documents | formsift-cli | peak MB | lxml peer | peak MB | ratio | python-docx peer |"
          + (" labelled template | peak MB | ratio |" if a.labelled else ""))
    print("|---|---|---|---|---|---|---|" + ("---|---|---|" if a.labelled else ""))
    for size, ours, lxml, docx, labelled in rows:
        cell = lambda r: f"{ms(r[0], size):.3f} ({ms(r[1], size):.3f})"
        docx_text = cell(docx) if docx else "-"
        labelled_text = f" {cell(labelled)} | {labelled[2]:.1f} | {lxml[0] / labelled[0]:.1f} |" if labelled else ""
        print(f"| {size} | {cell(ours)} | {ours[2]:.1f} | {cell(lxml)} | {lxml[2]:.1f} | {lxml[0] / ours[0]:.2f} "
              f"| {docx_text} |{labelled_text}")
    if len(rows) > 1:
        (n0, o0, l0, _, _), (n1, o1, l1, _, _) = rows[0], rows[1]
        marginal = lambda a, b: ms(b[0] - a[0], n1 - n0)
        print(f"marginal wall cost {n0} -> {n1}: formsift-cli {marginal(o0, o1):.3f} ms/doc, "
              f"lxml peer {marginal(l0, l1):.3f} ms/doc")


if __name__ == "__main__":
    main()
