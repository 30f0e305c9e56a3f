#!/usr/bin/env python3
"""Writes what formsift.nsi installs and removes, from the staged folder the zip is packed from:
    installer-files.py STAGE OUTPUT.nsh
FORMSIFT_INSTALL_FILES puts every file of STAGE into $INSTDIR, each in its own subfolder.
FORMSIFT_REMOVE_FILES deletes those files by their names and then their subfolders, the deepest
first, each only once it is empty, so that a file the user put there stays with its folder.
FORMSIFT_SIZE_KB is their size in KiB, as Apps and Features shows it."""
import os
import sys


def quoted(text):
    """text as an NSIS string in double quotes, with no variable in it: a path on Windows."""
    return '"' + text.replace("$", "$$") + '"'


def source(path):
    """The path of a file to pack, which makensis reads as it stands."""
    if '"' in path:
        sys.exit(f"{path}: 名称中有双引号")
    return '"' + path + '"'


def installed(relative):
    """The installed path of a file or folder given relative to STAGE."""
    return '"$INSTDIR\\' + quoted(relative.replace("/", "\\"))[1:]


def main(stage, output):
    folders, files, size = [], [], 0
    for parent, subfolders, names in os.walk(stage):
        subfolders.sort()
        relative = os.path.relpath(parent, stage)
        if relative != ".":
            folders.append(relative)
        for name in sorted(names):
            path = os.path.join(parent, name)
            files.append((relative, path, os.path.normpath(os.path.join(relative, name))))
            size += os.path.getsize(path)
    if not files:
        sys.exit(f"{stage}: 文件夹是空的")
    lines = ["; Made by installer-files.py from " + stage + "; do not edit.", "!macro FORMSIFT_INSTALL_FILES"]
    current = None
    for relative, path, _ in files:
        if relative != current:
            lines.append("  SetOutPath " + ('"$INSTDIR"' if relative == "." else installed(relative)))
            current = relative
        lines.append("  File " + source(path))
    lines += ["!macroend", "", "!macro FORMSIFT_REMOVE_FILES"]
    lines += ["  Delete " + installed(name) for _, _, name in files]
    lines += ["  RMDir " + installed(folder) for folder in sorted(folders, key=lambda f: -f.count("/"))]
    lines += ["!macroend", "", f"!define FORMSIFT_SIZE_KB {(size + 1023) // 1024}", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main(*sys.argv[1:3])
