#!/usr/bin/env python3
"""Checks the resources of Windows programs (PE files):
    pe_resources.py VERSION PROGRAM...
Each program must carry an icon, version information whose file and product version are
VERSION, and one application manifest (id 1) that declares long paths, per-monitor DPI
awareness and the common controls 6. Prints what it finds; fails on the first program that
lacks any of it."""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def resources(path):
    """{type id: [(name id, bytes)]} of the PE file at path."""
    with open(path, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: 不是 PE 文件")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva, rsrc_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if rsrc_size == 0:
        return {}
    table = [struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8) for i in range(sections)]

    def offset(rva):
        for virtual_size, virtual_address, raw_size, raw_pointer in table:
            if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
                return raw_pointer + rva - virtual_address
        raise ValueError(f"{path}: 地址 {rva:#x} 不在任何节中")

    base = offset(rsrc_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            yield struct.unpack_from("<II", data, base + directory + 16 + 8 * i)

    found = {}
    for kind, names in entries(0):
        for name, languages in entries(names & 0x7FFFFFFF):
            for _, leaf in entries(languages & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found.setdefault(kind, []).append((name, data[offset(rva):offset(rva) + size]))
    return found


def fixed_version(block):
    """The file and product versions of a VS_VERSIONINFO block, as "a.b.c.d"."""
    at = block.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None, None
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", block, at + 8)
    def text(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    return text(file_ms, file_ls), text(product_ms, product_ls)


def check(path, version):
    found = resources(path)
    problems = []
    if not found.get(RT_GROUP_ICON) or not found.get(RT_ICON):
        problems.append("没有图标资源")
    versions = found.get(RT_VERSION, [])
    if len(versions) != 1:
        problems.append(f"{len(versions)} 个版本信息")
    else:
        block = versions[0][1]
        numbers = fixed_version(block)
        if numbers != (version + ".0", version + ".0"):
            problems.append(f"版本号 {numbers}")
        for key in ("FileVersion", "ProductVersion"):
            if (key + "\0").encode("utf-16-le") not in block or \
                    (version + "\0").encode("utf-16-le") not in block:
                problems.append(f"没有 {key} {version}")
    manifests = found.get(RT_MANIFEST, [])
    if [name for name, _ in manifests] != [1]:
        problems.append(f"清单资源: {[name for name, _ in manifests]}")
    else:
        manifest = manifests[0][1].decode("utf-8")
        for needed in (">true</longPathAware>", ">PerMonitorV2", "Microsoft.Windows.Common-Controls"):
            if needed not in manifest:
                problems.append(f"清单中没有 {needed}")
    print(path, "：", "；".join(problems) if problems else "图标、版本、清单齐全")
    return not problems


if __name__ == "__main__":
    version = sys.argv[1]
    sys.exit(0 if all([check(path, version) for path in sys.argv[2:]]) else 1)
