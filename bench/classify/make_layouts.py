#!/usr/bin/python3
"""Turns a folder of generated forms into one of three table layouts.

Usage:  /usr/bin/python3 make_layouts.py DOCS_DIR

Of every five documents (in name order), the second gets one cell more in the main
table's first row and the fourth one row more at the end of the main table; the others
keep the generated layout. Prints the expected document count per layout, in the order
in which the layouts first appear.
"""
import copy
import os
import sys
import zipfile

from lxml import etree

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def main_table(root):
    return root.find(f"{W}body/{W}tbl")


def extra_cell(root):
    first_row = main_table(root).find(f"{W}tr")
    first_row.append(copy.deepcopy(first_row.findall(f"{W}tc")[-1]))


def extra_row(root):
    table = main_table(root)
    table.append(copy.deepcopy(table.findall(f"{W}tr")[-1]))


def rewrite(path, change):
    with zipfile.ZipFile(path) as package:
        entries = [(info, package.read(info.filename)) for info in package.infolist()]
    with zipfile.ZipFile(path + ".tmp", "w") as package:
        for info, data in entries:
            if info.filename == "word/document.xml":
                root = etree.fromstring(data)
                change(root)
                data = etree.tostring(root, xml_declaration=True, encoding="UTF-8", standalone=True)
            package.writestr(info, data)
    os.replace(path + ".tmp", path)


def main():
    docs = sys.argv[1]
    names = sorted(n for n in os.listdir(docs) if n.endswith(".docx"))
    counts = {"generated": 0, "extra cell": 0, "extra row": 0}
    for i, name in enumerate(names):
        if i % 5 == 1:
            rewrite(os.path.join(docs, name), extra_cell)
            counts["extra cell"] += 1
        elif i % 5 == 3:
            rewrite(os.path.join(docs, name), extra_row)
            counts["extra row"] += 1
        else:
            counts["generated"] += 1
    print(" ".join(f"{layout}={count}" for layout, count in counts.items()))


if __name__ == "__main__":
    main()
