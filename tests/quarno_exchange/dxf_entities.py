"""Reads a DXF drawing with ezdxf and prints what a reader sees, one entity a line:
   POINT x y z | TEXT x y z height text; then AUDIT <errors> (the audit's errors, not its fixes) and
   FIXES <fixes>. With "recover" after the path the drawing is read by ezdxf's recover module, the reader
   for damaged files, which keys every entity by its handle.
Exit 2 when ezdxf refuses the file."""
import sys

import ezdxf
from ezdxf import recover

try:
    if len(sys.argv) > 2 and sys.argv[2] == "recover":
        doc, auditor = recover.readfile(sys.argv[1])
    else:
        doc = ezdxf.readfile(sys.argv[1])
        auditor = None
except Exception as error:  # any refusal is what the test reports
    print("REFUSED", type(error).__name__, error)
    sys.exit(2)
for e in doc.modelspace():
    if e.dxftype() == "POINT":
        x, y, z = e.dxf.location
        print("POINT %.4f %.4f %.4f" % (x, y, z))
    elif e.dxftype() == "TEXT":
        x, y, z = e.dxf.insert
        print("TEXT %.4f %.4f %.4f %g %s" % (x, y, z, e.dxf.height, e.dxf.text))
if auditor is None:
    auditor = doc.audit()
print("AUDIT", len(auditor.errors))
print("FIXES", len(auditor.fixes))
