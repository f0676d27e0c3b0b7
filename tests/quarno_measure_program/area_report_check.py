"""Reads an area report (HTML, code page 936) with Python's own HTML parser and prints two lines: the
area of the corners its first table lists, by the shoelace formula, and the area its second table states,
both as "%.4f". Usage: area_report_check.py REPORT"""
import sys
from html.parser import HTMLParser


class Tables(HTMLParser):
    def __init__(self):
        super().__init__()
        self.tables, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.tables[-1].append([])
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.tables[-1][-1].append(self.cell.strip())
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


page = Tables()
page.feed(open(sys.argv[1], "rb").read().decode("gbk"))
corners, results = page.tables
points = [(float(row[1]), float(row[2])) for row in corners[1:]]
twice = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
print("%.4f" % (abs(twice) / 2 if len(points) >= 3 else 0.0))
print(results[0][1])
