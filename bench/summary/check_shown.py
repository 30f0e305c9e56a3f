#!/usr/bin/python3
"""Checks a result.xlsx against gen_forms.py's expected.json by what each cell shows,
through ../shared/bench/check_result.py: a number cell becomes the text its number
format shows ("2013.10" for 2013.1 shown with two decimals), and the line feeds between
paragraphs are taken out, since formsift keeps each paragraph of a cell on a line of its
own while the expected values run them together.

Usage:  /usr/bin/python3 check_shown.py RESULT.xlsx EXPECTED.json [--header]

--header leaves out the first row, the header row of a labelled template's result.
"""
import os
import re
import subprocess
import sys
import tempfile

from openpyxl import load_workbook

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "..", "shared", "bench", "check_result.py")
FIXED = re.compile(r"^0(?:\.(0+))?$")


def shown(cell):
    if isinstance(cell.value, str):
        return cell.value.replace("\n", "")
    fixed = FIXED.match(cell.number_format or "")
    if isinstance(cell.value, (int, float)) and not isinstance(cell.value, bool) and fixed:
        return f"{cell.value:.{len(fixed.group(1) or '')}f}"
    return cell.value


def main():
    args = [a for a in sys.argv[1:] if a != "--header"]
    if len(args) != 2:
        sys.exit(__doc__)
    workbook = load_workbook(args[0])
    if "--header" in sys.argv:
        workbook.active.delete_rows(1)
    for row in workbook.active.iter_rows():
        for cell in row:
            cell.value = shown(cell)
    with tempfile.TemporaryDirectory() as work:
        flat = os.path.join(work, "shown.xlsx")
        workbook.save(flat)
        sys.exit(subprocess.run(["/usr/bin/python3", CHECK, flat, args[1]]).returncode)


if __name__ == "__main__":
    main()
