#!/usr/bin/env python3
"""Checks a long autoplay run for income that drifts.

Reads the per-minute timeline (--report) and the summary line of a run of
`cornermart --autoplay` and prints, for every whole hour after the last buy zone was bought
(the last mart the scripted player reached is finished), the coins earned per customer
served. It fails when an hour is more than the allowed share away from the first such hour,
when the marts were not finished within the hours allowed, or when fewer whole hours than
asked for followed.

    soak-check.py TIMELINE.csv SUMMARY.json [--finish-hours 4] [--hours N] [--tolerance 0.2]
"""

import argparse
import csv
import json
import math
import sys

MINUTES_PER_HOUR = 60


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


def hourly_income(rows, start):
    """(hour, coins, served) for every whole hour of the timeline from minute `start`."""
    hours = []
    begin = start
    while begin in rows and begin + MINUTES_PER_HOUR in rows:
        end = begin + MINUTES_PER_HOUR
        coins = rows[end][0] - rows[begin][0]
        served = rows[end][1] - rows[begin][1]
        hours.append((len(hours) + 1, coins, served))
        begin = end
    return hours


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("timeline")
    parser.add_argument("summary")
    parser.add_argument("--finish-hours", type=int, default=4,
                        help="hours within which the last zone must be bought")
    parser.add_argument("--hours", type=int, default=4, help="whole hours the check needs")
    parser.add_argument("--tolerance", type=float, default=0.2)
    args = parser.parse_args()

    rows = read_timeline(args.timeline)
    with open(args.summary) as summary_file:
        summary = json.loads(summary_file.readline())
    start = finished_minute(summary)
    if start is None or start > args.finish_hours * MINUTES_PER_HOUR:
        print(f"soak: the marts were not finished within {args.finish_hours} hours (last "
              f"purchase at minute {start})")
        return 1

    hours = hourly_income(rows, start)
    if len(hours) < args.hours or hours[0][2] == 0:
        print(f"soak: {len(hours)} whole hours with customers after minute {start}; "
              f"{args.hours} are needed")
        return 1
    first = hours[0][1] / hours[0][2]
    failed = False
    print(f"soak: the marts were finished by minute {start}; coins per served customer:")
    for hour, coins, served in hours:
        income = coins / served if served else 0.0
        drift = income / first - 1.0
        within = abs(drift) <= args.tolerance
        failed = failed or not within
        print(f"  hour {hour}: {coins} coins / {served} customers = {income:.2f} "
              f"({drift:+.0%}){'' if within else '  OUT OF BOUNDS'}")
    if failed:
        print(f"soak: FAILED: income per customer drifted more than {args.tolerance:.0%} "
              f"from the first hour")
        return 1
    print(f"soak: passed: every hour within {args.tolerance:.0%} of the first")
    return 0


if __name__ == "__main__":
    sys.exit(main())
