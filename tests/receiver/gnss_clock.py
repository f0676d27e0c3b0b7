#!/usr/bin/env python3
"""Local date and time of a receiver epoch, worked out with Python's datetime alone: the reference of the
receiver time tests.

Reads one question a line from standard input and prints one answer a line, "YYYY-MM-DD HH:MM:SS":

    gps WEEK SECONDS ZONE        GPS week and seconds of the week (as a BESTPOSA log gives them)
    utc YYYY-MM-DD HH:MM:SS ZONE a UTC date and time (as ZDA and GGA give them; HHMMSS also reads)

ZONE is the job's time zone in hours (whole hours and, for a fraction, whole minutes). GPS time runs ahead
of UTC by the leap seconds inserted since the GPS epoch 1980-01-06; the table below is the IERS list of
those insertions (the UTC date from which each count of seconds holds).
"""
import sys
from datetime import datetime, timedelta

GPS_EPOCH = datetime(1980, 1, 6)
LEAP_SECONDS = [
    (datetime(1981, 7, 1), 1), (datetime(1982, 7, 1), 2), (datetime(1983, 7, 1), 3),
    (datetime(1985, 7, 1), 4), (datetime(1988, 1, 1), 5), (datetime(1990, 1, 1), 6),
    (datetime(1991, 1, 1), 7), (datetime(1992, 7, 1), 8), (datetime(1993, 7, 1), 9),
    (datetime(1994, 7, 1), 10), (datetime(1996, 1, 1), 11), (datetime(1997, 7, 1), 12),
    (datetime(1999, 1, 1), 13), (datetime(2006, 1, 1), 14), (datetime(2009, 1, 1), 15),
    (datetime(2012, 7, 1), 16), (datetime(2015, 7, 1), 17), (datetime(2017, 1, 1), 18),
]


def gps_to_utc(gps):
    """The UTC time of a GPS time: a count holds from its date on, reached in GPS time that many seconds
    after the date's UTC midnight."""
    leap = 0
    for start, seconds in LEAP_SECONDS:
        if gps >= start + timedelta(seconds=seconds):
            leap = seconds
    return gps - timedelta(seconds=leap)


def zone_delta(zone):
    hours = int(zone)  # towards zero, as the zone's whole hours
    minutes = int((zone - hours) * 60)
    return timedelta(hours=hours, minutes=minutes)


def answer(words):
    if words[0] == "gps":
        week, seconds, zone = int(words[1]), float(words[2]), float(words[3])
        gps = GPS_EPOCH + timedelta(weeks=week, seconds=int(seconds))
        return gps_to_utc(gps) + zone_delta(zone)
    if words[0] == "utc":
        clock = words[2].split(".")[0].replace(":", "")
        utc = datetime.strptime(words[1] + " " + clock, "%Y-%m-%d %H%M%S")
        return utc + zone_delta(float(words[3]))
    raise ValueError("unknown question: " + " ".join(words))


for line in sys.stdin:
    if line.strip():
        print(answer(line.split()).strftime("%Y-%m-%d %H:%M:%S"))
