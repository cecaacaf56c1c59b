#!/usr/bin/env python3
"""Reads a balancing report and says what each purchase did to the income.

usage: payback.py REPORT_DIR

For every unlock and bought tier in unlocks.csv: its price, the income per minute before it
(the mean of income_per_min over the minute before), the income after it (the mean over the
second and third minutes after, when income_per_min counts only money earned since), the rise
and the payback time, price over rise. Purchases close together share their rise, so read the
column as a guide, not a measurement of one purchase alone. Standard library only.
"""
import csv
import sys


def read(path):
    with open(path, newline="") as f:
        return [row for row in csv.DictReader(line for line in f if not line.startswith("#"))]


def mean_income(samples, start, end):
    values = [float(s["income_per_min"]) for s in samples if start <= float(s["time_s"]) < end]
    return sum(values) / len(values) if values else None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    folder = sys.argv[1]
    samples = read(folder + "/report.csv")
    moments = read(folder + "/unlocks.csv")
    print(f"{'time':>6}  {'what':<28} {'price':>6} {'before':>7} {'after':>7} {'rise':>6} {'payback':>8}")
    for m in moments:
        t = float(m["time_s"])
        what = m["id"] + (f" {m['tier']}" if m["kind"] == "upgrade" else "")
        price = int(m["price"] or 0)
        before, after = mean_income(samples, t - 60, t), mean_income(samples, t + 60, t + 180)
        rise = after - before if before is not None and after is not None else None
        payback = f"{price / rise:6.1f} m" if rise and rise > 0 and price else "-"
        cells = [f"{v:7.0f}" if v is not None else "      -" for v in (before, after)]
        rise_cell = f"{rise:6.0f}" if rise is not None else "     -"
        print(f"{int(t) // 60:3d}:{int(t) % 60:02d}  {what:<28} {price:>6} {cells[0]} {cells[1]} {rise_cell} {payback:>8}")


if __name__ == "__main__":
    main()
