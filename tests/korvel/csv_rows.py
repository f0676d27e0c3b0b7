"""Reads a file of comma-separated rows (code page 936) with Python's csv module, as a spreadsheet or GIS
reader would, and prints one line per row: the number of fields, a blank, then the fields joined by '|'."""
import csv
import sys

with open(sys.argv[1], encoding="gbk", newline="") as f:
    for row in csv.reader(f):
        print(len(row), "|".join(row))
