"""Reads a file of comma-separated rows (code page 936) with Python's csv module, as a spreadsheet or GIS
reader would, and prints one line per row: the number of fields, a blank, then the fields joined by '|'.
With a second argument "blanks" the rows are blank-separated columns, split at any run of white space as a
reader of such columns (str.split) would."""
import csv
import sys

with open(sys.argv[1], encoding="gbk", newline="") as f:
    if len(sys.argv) > 2 and sys.argv[2] == "blanks":
        rows = [line.split() for line in f.read().splitlines()]
    else:
        rows = csv.reader(f)
    for row in rows:
        print(len(row), "|".join(row))
