"""Reads a dBASE level 7 table (48-byte field descriptors; long integers big-endian with the sign bit
flipped) and prints what a reader sees: HEADER version records header-length record-length driver, one
FIELD name type length line per field, then one RECORD line per record with its fields separated by '|'
(texts decoded from code page 936 and stripped of trailing blanks, integers as numbers, all-zero fields
empty). GDAL's and dbfread's dBASE readers take 32-byte descriptors only and cannot read this level."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
version = data[0]
count, header_length, record_length = struct.unpack_from("<IHH", data, 4)
driver = data[32:64].split(b"\0")[0].decode("ascii")
print("HEADER", version, count, header_length, record_length, driver)
fields = []
at = 68
while data[at] != 0x0D:
    name = data[at:at + 32].split(b"\0")[0].decode("ascii")
    kind = chr(data[at + 32])
    length = data[at + 33]
    fields.append((name, kind, length))
    print("FIELD", name, kind, length)
    at += 48
assert at + 1 == header_length, "descriptors end at %d, header says %d" % (at + 1, header_length)
for r in range(count):
    record = data[header_length + r * record_length:header_length + (r + 1) * record_length]
    assert record[0:1] == b" ", "record %d is marked deleted" % r
    values, pos = [], 1
    for name, kind, length in fields:
        raw = record[pos:pos + length]
        pos += length
        if kind == "I":
            values.append(str(struct.unpack(">I", raw)[0] ^ 0x80000000))
        elif raw == bytes(length):
            values.append("")
        else:
            values.append(raw.decode("gbk").rstrip(" "))
    assert pos == record_length
    print("RECORD " + "|".join(values))
print("TAIL", data[header_length + count * record_length:].hex())
