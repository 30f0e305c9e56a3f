#!/usr/bin/env python3
"""Checks what the installer left in a Wine prefix for the Windows folder it installed into:
    installation.py ZIP FOLDER WINDOWS_FOLDER VERSION REGISTRY_EXPORT SHORTCUT...
FOLDER (WINDOWS_FOLDER under Wine) must hold the zip's files, byte for byte, with the uninstaller
and nothing else; REGISTRY_EXPORT (reg export of the uninstall key, UTF-16) must hold the values
Apps and Features reads, with the staged files' size; each SHORTCUT (.lnk) must start the installed
formsift.exe in that folder, with its icon. Prints what differs; fails when anything does."""
import os
import re
import struct
import sys
import zipfile

UNINSTALLER = "uninstall.exe"


def files_differ(archive, folder):
    """What differs between the zip's Formsift folder and FOLDER, and the zip's size in KiB."""
    zipped = {info.filename[len("Formsift/"):]: info for info in archive.infolist() if not info.is_dir()}
    installed = {os.path.relpath(os.path.join(parent, name), folder).replace(os.sep, "/")
                 for parent, _, names in os.walk(folder) for name in names}
    problems = []
    if installed != set(zipped) | {UNINSTALLER}:
        problems.append(f"多出 {sorted(installed - set(zipped) - {UNINSTALLER})}，"
                        f"缺少 {sorted(set(zipped) | {UNINSTALLER} - installed)}")
    for name in sorted(installed & set(zipped)):
        with open(os.path.join(folder, name), "rb") as f:
            if f.read() != archive.read(zipped[name]):
                problems.append(f"{name} 与 zip 中的不同")
    size = sum(info.file_size for info in zipped.values())
    return problems, (size + 1023) // 1024


def registry_values(path):
    """{name: value} of the one key in a .reg file: text for strings, int for DWORDs."""
    with open(path, encoding="utf-16") as f:
        text = f.read()
    unescape = lambda s: re.sub(r"\\(.)", r"\1", s)
    values = {}
    for name, string, dword in re.findall(r'^"((?:[^"\\]|\\.)*)"=(?:"((?:[^"\\]|\\.)*)"|dword:([0-9a-f]{8}))$',
                                          text, re.MULTILINE):
        values[unescape(name)] = int(dword, 16) if dword else unescape(string)
    return values


def entry_differs(path, windows_folder, version, size):
    expected = {
        "DisplayName": "Formsift 表格汇总",
        "DisplayVersion": version,
        "Publisher": "Formsift 开发者",
        "DisplayIcon": windows_folder + "\\formsift.exe,0",
        "InstallLocation": windows_folder,
        "UninstallString": f'"{windows_folder}\\{UNINSTALLER}"',
        "QuietUninstallString": f'"{windows_folder}\\{UNINSTALLER}" /S',
        "EstimatedSize": size,
        "NoModify": 1,
        "NoRepair": 1,
    }
    values = registry_values(path)
    return [f"{name}: {values.get(name)!r}，应为 {value!r}" for name, value in expected.items()
            if values.get(name) != value] + [f"多出 {name}" for name in values if name not in expected]


def shortcut(path):
    """The target, working folder and icon of a .lnk file (MS-SHLLINK), and the icon's index. The
    target is the link's local path, in the ANSI code page: the tests' English one reads each
    Chinese character as "?"."""
    with open(path, "rb") as f:
        data = f.read()
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    at = 0x4C
    if flags & 0x1:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:
        size, _, _, _, base_path, _, suffix = struct.unpack_from("<IIIIIII", data, at)
        text = lambda offset: data[at + offset:data.index(b"\0", at + offset)].decode("latin-1")
        target = text(base_path) + text(suffix)
        at += size
    strings = {}
    for bit, key in ((0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count, = struct.unpack_from("<H", data, at)
            strings[key] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
            at += 2 + 2 * count
    return target, strings.get("folder"), strings.get("icon"), icon_index


def shortcut_differs(path, windows_folder):
    program = windows_folder + "\\formsift.exe"
    as_ansi = "".join(c if c.isascii() else "?" for c in program)
    found = shortcut(path)
    expected = (as_ansi, windows_folder, program, 0)
    return [] if found == expected else [f"{os.path.basename(path)}: {found}，应为 {expected}"]


def main(archive, folder, windows_folder, version, export, *shortcuts):
    problems, size = files_differ(zipfile.ZipFile(archive), folder)
    problems += entry_differs(export, windows_folder, version, size)
    for path in shortcuts:
        problems += shortcut_differs(path, windows_folder)
    print("\n".join(problems) if problems else f"{windows_folder}：文件、卸载信息、快捷方式齐全")
    return not problems


if __name__ == "__main__":
    sys.exit(0 if main(*sys.argv[1:]) else 1)
