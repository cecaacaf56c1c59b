#!/usr/bin/env python3
"""Checks that a screenshot shows a colour in a region: counts the pixels of the rectangle
X Y W H (origin top left) within TOLERANCE of R G B on every channel, and fails unless there
are at least MIN of them (and at most MAX when given, e.g. 0 for "must not appear").

usage: check_region.py FILE X Y W H R G B TOLERANCE MIN [MAX]
"""
import sys

from check_png import read_png, rows


def main():
    path = sys.argv[1]
    x, y, w, h, r, g, b, tolerance, least = (int(v) for v in sys.argv[2:11])
    most = int(sys.argv[11]) if len(sys.argv) > 11 else None
    width, height, bpp, raw = read_png(path)
    count = 0
    for row, line in enumerate(rows(width, height, bpp, raw)):
        if not y <= row < y + h:
            continue
        for col in range(max(x, 0), min(x + w, width)):
            p = line[col * bpp:col * bpp + 3]
            if abs(p[0] - r) <= tolerance and abs(p[1] - g) <= tolerance and abs(p[2] - b) <= tolerance:
                count += 1
    label = f"{path}: {count} pixels near ({r},{g},{b}) in {w}x{h} at ({x},{y})"
    if count < least or (most is not None and count > most):
        sys.exit(f"{label}, expected {least}..{most if most is not None else 'any'}")
    print(label)


if __name__ == "__main__":
    main()
