#!/usr/bin/env python3
"""Scores pinyin against an annotation: the share of Chinese characters whose syllable (with its
tone mark) is the annotated one. Both are read as the syllables they hold, in order, so spaces
and punctuation do not matter; a different number of syllables is reported, not scored.

usage: score.py ANNOTATION OUTPUT [TEXT]   (with TEXT, each miss is listed in its context)
"""

import re
import sys

SYLLABLE = re.compile(r"[a-zāáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜêńňǹḿ]+")


def main():
    want = SYLLABLE.findall(open(sys.argv[1], encoding="utf-8").read())
    got = SYLLABLE.findall(open(sys.argv[2], encoding="utf-8").read())
    if len(got) != len(want):
        print("syllables: %d, annotated %d: not comparable" % (len(got), len(want)))
        return 1
    misses = [i for i, (w, g) in enumerate(zip(want, got)) if w != g]
    print("%.2f%% (%d of %d)" % (100 * (1 - len(misses) / len(want)), len(want) - len(misses), len(want)))
    if len(sys.argv) > 3:
        han = [c for c in open(sys.argv[3], encoding="utf-8").read() if "\u3400" <= c <= "\u9fff"]
        for i in misses:
            print("  %s[%s]%s annotated %s, given %s" % ("".join(han[max(0, i - 3):i]), han[i],
                                                        "".join(han[i + 1:i + 4]), want[i], got[i]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
