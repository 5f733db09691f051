#!/usr/bin/env python3
"""Lists where the workbench's Big5 (the web's Encoding Standard) differs from Python's codecs.

Run once by hand, not by the build:

    python3 tools/big5_vs_python.py /usr/share/javascript/text-encoding/encoding-indexes.js \
        > tests/core/codec/Big5VsPython.inc

Every two-byte sequence (lead 0x81-0xFE, trail 0x40-0x7E or 0xA1-0xFE) is decoded, and every
code point from U+0080 to U+2FFFF encoded, by the Encoding Standard's rules over its index-big5 and by
Python's "big5" and "cp950" codecs; the items where they differ become rows of a C++ table that
tests/core/codec/Big5Test.cpp checks the workbench against:

    {"decode", "group", "first", "last", "ours", "big5", "cp950"},

Decode items are byte pairs (in pointer order), encode items code points; but characters that
only the Encoding Standard writes are listed by the bytes it writes for them ("the character the index
gives FA40"), as they lie side by side there. A value is "-" for a refusal, "=" where Python
agrees with the Encoding Standard, "+" where only the Encoding Standard converts (the result is the index's),
else the first item's result: code points ("U+2215", "U+00CA U+0304") or bytes ("A1FE"). In a
run of several items every value given steps by one per item: the next code point, or the bytes
of the next pointer. The group says in which block the difference lies; the test gives the
reason for each.
"""
import json
import sys

TRAILS = 157
FIRST_ENCODED = (0xA1 - 0x81) * TRAILS
TWO_CODE_POINTS = {1133: "\u00ca\u0304", 1135: "\u00ca\u030c", 1164: "\u00ea\u0304", 1166: "\u00ea\u030c"}
LAST_POINTER = (0x2550, 0x255E, 0x2561, 0x256A, 0x5341, 0x5345)
CODECS = ("big5", "cp950")


def big5_index(path):
    with open(path, encoding="utf-8") as file:
        source = file.read()
    start = source.index('"big5":') + len('"big5":')
    return json.loads(source[start:source.index("]", start) + 1])


def pair_bytes(pointer):
    trail = pointer % TRAILS
    return bytes([pointer // TRAILS + 0x81, trail + (0x40 if trail < 0x3F else 0x62)])


def pointer_of(pair):
    lead, trail = pair
    return (lead - 0x81) * TRAILS + trail - (0x40 if trail < 0x7F else 0x62)


class Standard:
    def __init__(self, index):
        self.index = index
        self.pointers = {}
        for pointer, code in enumerate(index):
            if code is None or pointer < FIRST_ENCODED:
                continue
            if code not in self.pointers or code in LAST_POINTER:
                self.pointers[code] = pointer

    def decode(self, pointer):
        if pointer in TWO_CODE_POINTS:
            return TWO_CODE_POINTS[pointer]
        code = self.index[pointer] if pointer < len(self.index) else None
        return None if code is None else chr(code)

    def encode(self, code):
        pointer = self.pointers.get(code)
        return None if pointer is None else pair_bytes(pointer)


def python_decode(pair, codec):
    try:
        return pair.decode(codec)
    except UnicodeDecodeError:
        return None


def python_encode(code, codec):
    try:
        return chr(code).encode(codec)
    except UnicodeEncodeError:
        return None


def group(pointer, code=None):
    if code in LAST_POINTER:
        return "last-pointer"
    if pointer in TWO_CODE_POINTS:
        return "two-code-points"
    if pointer < FIRST_ENCODED:
        return "hkscs-below-a140"
    lead = pointer // TRAILS + 0x81
    if lead in (0xA1, 0xA2):
        return "symbols"
    if lead == 0xA3:
        return "a3-control-pictures-euro"
    if 0xC6 <= lead <= 0xC8:
        return "c6a1-block"
    if lead == 0xF9:
        return "f9d6-eten"
    if lead >= 0xFA:
        return "hkscs-fa40"
    return "other"


# A value as the row shows it, and as a number that steps along a run (None: it does not step).
def decoded(text):
    return ("-", None) if text is None else (" ".join("U+%04X" % ord(c) for c in text),
                                             ord(text) if len(text) == 1 else None)


def encoded(data):
    return ("-", None) if data is None else (data.hex().upper(), pointer_of(data) if len(data) == 2 else None)


def row_values(ours, theirs, show):
    """The three values of one item: the Encoding Standard's, then each codec's."""
    explicit = any(t != ours and t is not None for t in theirs)
    values = [show(ours) if explicit or ours is None else ("+", None)]
    for t in theirs:
        values.append(("=", None) if t == ours else show(t))
    return values


def rows(items):
    """Merges (direction, group, item, item number, values) into runs that step by one."""
    out, run = [], None
    for direction, grp, item, number, values in items:
        if run and run["key"] == (direction, grp) and number == run["number"] + run["count"] and all(
                v[0] == first[0] if first[1] is None else v[1] == first[1] + run["count"]
                for v, first in zip(values, run["values"])):
            run["count"] += 1
            run["last"] = item
            continue
        run = {"key": (direction, grp), "first": item, "last": item, "number": number, "count": 1,
               "values": values}
        out.append(run)
    return out


def main():
    standard = Standard(big5_index(sys.argv[1]))
    items = []
    for pointer in range((0xFE - 0x81 + 1) * TRAILS):
        pair = pair_bytes(pointer)
        ours = standard.decode(pointer)
        theirs = [python_decode(pair, codec) for codec in CODECS]
        if all(t == ours for t in theirs):
            continue
        values = row_values(ours, theirs, decoded)
        items.append(("decode", group(pointer), pair.hex().upper(), pointer, values))
    for code in range(0x80, 0x30000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        ours = standard.encode(code)
        theirs = [python_encode(code, codec) for codec in CODECS]
        if all(t == ours for t in theirs):
            continue
        written = ours or next(t for t in theirs if t is not None)
        values = row_values(ours, theirs, encoded)
        # Characters that only the Encoding Standard writes are scattered in code point order, but lie
        # side by side in its index: they are listed by the bytes written.
        if values[0][0] == "+":
            pointer = pointer_of(ours)
            items.append(("encode", group(pointer, code), ours.hex().upper(), pointer, values))
        else:
            items.append(("encode", group(pointer_of(written), code), "U+%04X" % code, code, values))
    items.sort(key=lambda item: (item[0], item[2].startswith("U+"), item[3]))
    print("// Generated by tools/big5_vs_python.py (Python %d.%d); do not edit." % sys.version_info[:2])
    print("// {direction, group, first, last, standard, big5, cp950}: see the script for the notation.")
    print("// clang-format off")
    for run in rows(items):
        fields = [*run["key"], run["first"], run["last"], *(v[0] for v in run["values"])]
        print("{%s}," % ", ".join('"%s"' % f for f in fields))
    print("// clang-format on")


if __name__ == "__main__":
    main()
