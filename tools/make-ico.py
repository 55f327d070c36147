#!/usr/bin/env python3
"""Packs the rendered PNG icons into one Windows .ico (PNG-compressed entries,
which Windows reads from Vista on): the executable's icon in Explorer, the
Start menu and Apps & features.

    python3 tools/make-ico.py resources/icons/hicolor packaging/windows/aq7316-logger.ico
"""
import struct
import sys
from pathlib import Path

SIZES = (16, 24, 32, 48, 64, 128, 256)


def main(icons: Path, out: Path) -> None:
    images = [(s, (icons / f"{s}x{s}" / "apps" / "aq7316-logger.png").read_bytes()) for s in SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        # A width or height of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset)
        data += png
        offset += len(png)
    out.write_bytes(header + entries + data)


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
