#!/usr/bin/env python3
"""Checks a long autoplay run: the game's own invariants, the marts finished, steady income.

Reads the standard error of a run of `cornermart --autoplay --check-invariants` (the game
checked its books, pool, bubbles and shelf demand every game minute and says how that went),
its per-minute timeline (--report) and its summary line. It fails when the game found an
invariant broken (or never said), when the marts were not finished within the hours allowed,
when fewer whole hours than asked for followed, or when the economy of the finished marts
drifts: the second half of the period after the last purchase is compared with the first
half, in customers served per hour and in coins per served customer.

The halves are long on purpose: a car pays a whole order at once and every mart's income
comes every two hours, so single hours swing by a fifth or more in a sound economy, while
two hours or more average those lumps out.

    soak-check.py LOG.txt TIMELINE.csv SUMMARY.json [--finish-hours 4] [--hours 4]
                  [--tolerance 0.2]
"""

import argparse
import csv
import json
import math
import sys

MINUTES_PER_HOUR = 60
INVARIANTS = "--check-invariants:"
HELD = "every invariant held"


def invariant_lines(path):
    """The lines the game's invariant check wrote, in order."""
    with open(path, errors="replace") as log:
        return [line.rstrip("\n") for line in log if INVARIANTS in line]


def read_timeline(path):
    """Rows by minute: (coins earned, customers served), both counted from the run's start."""
    with open(path, newline="") as timeline:
        return {
            int(row["minute"]): (int(row["coinsEarned"]), int(row["customersServed"]))
            for row in csv.DictReader(timeline)
        }


def finished_minute(summary):
    """The first whole minute after the run's last purchase; None when nothing was bought."""
    purchases = summary.get("zonesBought") or []
    if not purchases:
        return None
    return math.ceil(max(purchase["time"] for purchase in purchases) / 60.0)


def period(rows, begin, end):
    """(coins, served, hours) between two minutes of the timeline."""
    coins = rows[end][0] - rows[begin][0]
    served = rows[end][1] - rows[begin][1]
    return coins, served, (end - begin) / MINUTES_PER_HOUR


def check_invariants(log):
    lines = invariant_lines(log)
    for line in lines:
        print(f"soak: {line}")
    if not lines or HELD not in lines[-1]:
        print("soak: FAILED: the game did not find every invariant held")
        return False
    return True


def check_income(rows, start, hours_needed, tolerance):
    last = max(rows)
    if last - start < hours_needed * MINUTES_PER_HOUR:
        print(f"soak: FAILED: {(last - start) / MINUTES_PER_HOUR:.1f} hours followed the last "
              f"purchase at minute {start}; {hours_needed} are needed")
        return False
    middle = (start + last) // 2
    halves = [period(rows, start, middle), period(rows, middle, last)]
    if halves[0][1] == 0:
        print(f"soak: FAILED: nobody was served between minutes {start} and {middle}")
        return False
    print(f"soak: the marts were finished by minute {start}; after that:")
    for (begin, end), (coins, served, hours) in zip([(start, middle), (middle, last)], halves):
        per_customer = coins / served if served else 0.0
        print(f"  minutes {begin}-{end}: {served / hours:.0f} customers an hour, "
              f"{coins} coins / {served} customers = {per_customer:.2f}")
    first_rate, second_rate = (served / hours for _, served, hours in halves)
    first_income, second_income = (coins / served if served else 0.0
                                   for coins, served, _ in halves)
    held = True
    for name, first, second in (("customers served per hour", first_rate, second_rate),
                                ("coins per served customer", first_income, second_income)):
        drift = second / first - 1.0
        within = abs(drift) <= tolerance
        held = held and within
        print(f"  {name}: {drift:+.0%} from the first half"
              f"{'' if within else '  OUT OF BOUNDS'}")
    if not held:
        print(f"soak: FAILED: the second half drifted more than {tolerance:.0%} from the first")
    return held


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log")
    parser.add_argument("timeline")
    parser.add_argument("summary")
    parser.add_argument("--finish-hours", type=int, default=4,
                        help="hours within which the last zone must be bought")
    parser.add_argument("--hours", type=int, default=4,
                        help="whole hours that must follow the last purchase")
    parser.add_argument("--tolerance", type=float, default=0.2)
    args = parser.parse_args()

    held = check_invariants(args.log)
    rows = read_timeline(args.timeline)
    with open(args.summary) as summary_file:
        line = summary_file.readline()
    if not line.strip() or not rows:
        print(f"soak: FAILED: the run left no summary or timeline (its log: {args.log})")
        return 1
    summary = json.loads(line)
    start = finished_minute(summary)
    if start is None or start > args.finish_hours * MINUTES_PER_HOUR:
        print(f"soak: FAILED: the marts were not finished within {args.finish_hours} hours "
              f"(last purchase at minute {start})")
        return 1
    held = check_income(rows, start, args.hours, args.tolerance) and held
    if held:
        print("soak: passed")
    return 0 if held else 1


if __name__ == "__main__":
    sys.exit(main())
