#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk, the Shell Link binary format) and prints
three lines: the target's local path, the icon's file and the icon's index.
Strings written with their terminating NUL, as Wine writes them, are cut
there."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
# The optional strings, in the order they follow the link info.
STRING_FLAGS = (0x4, 0x8, 0x10, 0x20, 0x40)
HAS_ICON_LOCATION = 0x40


def until_nul(text):
    return text.split("\0", 1)[0]


def local_path(data, start):
    size, header_size, info_flags, _, base_offset = struct.unpack_from("<5I", data, start)
    if not info_flags & 0x1:  # no VolumeIDAndLocalBasePath
        return "", size
    if header_size >= 0x24:  # the Unicode path is there as well
        offset = struct.unpack_from("<I", data, start + 28)[0]
        raw = data[start + offset :]
        return until_nul(raw[: len(raw) - len(raw) % 2].decode("utf-16-le")), size
    raw = data[start + base_offset :]
    return until_nul(raw.decode("latin-1")), size


def main(path):
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    icon_index = struct.unpack_from("<i", data, 0x38)[0]
    pos = 0x4C
    if flags & HAS_ID_LIST:
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        target, size = local_path(data, pos)
        pos += size
    icon = ""
    for bit in STRING_FLAGS:
        if not flags & bit:
            continue
        count = struct.unpack_from("<H", data, pos)[0]
        pos += 2
        width = 2 if flags & IS_UNICODE else 1
        raw = data[pos : pos + width * count]
        pos += width * count
        if bit == HAS_ICON_LOCATION:
            icon = until_nul(raw.decode("utf-16-le" if width == 2 else "latin-1"))
    print(target)
    print(icon)
    print(icon_index)


if __name__ == "__main__":
    main(sys.argv[1])
