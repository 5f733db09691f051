#!/usr/bin/python3
"""Accuracy of encoding detection by length of text, for xingfan-cli detect and its peers.

The corpus is Chinese text found on the machine in Debian packages: the translations of the
programs' messages (/usr/share/locale/zh_CN and zh_TW, compiled gettext catalogs). Simplified text
comes from zh_CN; traditional text from zh_TW and from zh_CN written in traditional characters by
`xingfan-cli traditional`. Pieces of each length bucket are cut from the messages (at least half of
their characters Han characters, so that the encoding is what tells them apart) and written in each
encoding: UTF-8, GBK, UTF-16LE and UTF-16BE (no byte-order marks) for both scripts, Big5 for
traditional text. A fixed seed makes the same corpus every time.

A detector is right when it names the encoding or one that reads the same bytes the same way:
GB2312, GB18030 and CP936 for GBK; CP950 and Big5-HKSCS for Big5; never plain "UTF-16", which
leaves the byte order open.

usage: accuracy.py CLI WORKDIR [SAMPLES_PER_CELL]
"""

import collections
import glob
import gettext
import os
import random
import re
import subprocess
import sys

BUCKETS = [("2–4", 2, 4), ("5–10", 5, 10), ("11–30", 11, 30), ("31–100", 31, 100), (">100", 101, 400)]
CELLS = [("utf-8", "s"), ("utf-8", "t"), ("gbk", "s"), ("gbk", "t"), ("big5", "t"),
         ("utf-16le", "s"), ("utf-16le", "t"), ("utf-16be", "s"), ("utf-16be", "t")]
PYTHON_CODEC = {"utf-8": "utf-8", "gbk": "gbk", "big5": "big5", "utf-16le": "utf-16-le", "utf-16be": "utf-16-be"}
ACCEPTED = {
    "utf-8": {"utf-8", "utf8"},
    "gbk": {"gbk", "gb2312", "gb18030", "cp936", "euc-cn", "euccn"},
    "big5": {"big5", "cp950", "big5-hkscs", "big5hkscs"},
    "utf-16le": {"utf-16le", "utf-16-le", "ucs-2le"},
    "utf-16be": {"utf-16be", "utf-16-be", "ucs-2be", "ucs-2"},
}


def is_han(ch):
    return "\u3400" <= ch <= "\u9fff" or "\uf900" <= ch <= "\ufaff"


def messages(lang):
    found = []
    for path in sorted(glob.glob("/usr/share/locale/%s/LC_MESSAGES/*.mo" % lang)):
        try:
            with open(path, "rb") as f:
                catalog = gettext.GNUTranslations(f)._catalog
        except Exception:
            continue
        for key in sorted(catalog, key=str):
            value = catalog[key]
            if isinstance(value, str) and any(is_han(ch) for ch in value):
                found.append(re.sub(r"\s+", " ", value).strip())
    return found


def traditional(cli, lines):
    out = subprocess.run([cli, "traditional"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.split("\n")
    return [line for line in out if line]


def draw(rng, pool, low, high):
    """A piece of `low` to `high` characters, at least half of them Han characters."""
    while True:
        if high > 100:
            start = rng.randrange(len(pool))
            text = ""
            for line in pool[start:start + 40]:
                text = (text + "\n" + line) if text else line
                if len(text) >= high:
                    break
            text = text[: rng.randint(low, high)]
        else:
            line = pool[rng.randrange(len(pool))]
            if len(line) < low:
                continue
            length = rng.randint(low, min(high, len(line)))
            start = rng.randint(0, len(line) - length)
            text = line[start:start + length]
        if low <= len(text) and len(text.strip()) == len(text) and 2 * sum(map(is_han, text)) >= len(text):
            return text


def normalized(name):
    return (name or "").strip().lower().replace("_", "-")


def run_listing(command, files, parse):
    """Runs a command-line detector on the files in batches; {path: answer}."""
    answers = {}
    for i in range(0, len(files), 500):
        batch = files[i:i + 500]
        out = subprocess.run(command + batch, capture_output=True, text=True, errors="replace").stdout
        for line in out.splitlines():
            parsed = parse(line)
            if parsed:
                answers[parsed[0]] = parsed[1]
    return answers


def main():
    cli, work = sys.argv[1], sys.argv[2]
    samples = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    rng = random.Random(20261214)
    simplified = messages("zh_CN")
    pools = {"s": simplified, "t": messages("zh_TW") + traditional(cli, simplified[::2])}
    print("corpus: %d simplified and %d traditional messages" % (len(pools["s"]), len(pools["t"])))

    truth = {}
    for label, low, high in BUCKETS:
        for encoding, script in CELLS:
            folder = os.path.join(work, label.replace(">", "over"), encoding + "-" + script)
            os.makedirs(folder, exist_ok=True)
            made = 0
            while made < samples:
                text = draw(rng, pools[script], low, high)
                try:
                    data = text.encode(PYTHON_CODEC[encoding])
                except UnicodeEncodeError:
                    continue
                path = os.path.join(folder, "%04d.txt" % made)
                with open(path, "wb") as f:
                    f.write(data)
                truth[path] = (label, encoding)
                made += 1
    files = sorted(truth)

    import chardet
    import charset_normalizer

    def normalizer(data):
        best = charset_normalizer.from_bytes(data).best()
        return best.encoding if best else None

    answers = {
        "xingfan-cli": run_listing([cli, "detect", "--format", "tsv"], files,
                                   lambda l: l.split("\t")[:2] if "\t" in l else None),
        "uchardet": run_listing(["uchardet"], files, lambda l: l.rsplit(": ", 1) if ": " in l else None),
        "enca": run_listing(["enca", "-L", "chinese", "-i"], files,
                            lambda l: l.rsplit(": ", 1) if ": " in l else None),
        "chardet": {},
        "charset-normalizer": {},
    }
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        answers["chardet"][path] = chardet.detect(data)["encoding"]
        answers["charset-normalizer"][path] = normalizer(data)

    def table(title, encodings):
        print()
        print(title)
        print("| detector | " + " | ".join(label for label, _, _ in BUCKETS) + " |")
        print("|---|" + "---:|" * len(BUCKETS))
        for name, given in answers.items():
            right, total = collections.Counter(), collections.Counter()
            for path, (label, encoding) in truth.items():
                if encoding in encodings:
                    total[label] += 1
                    right[label] += normalized(given.get(path)) in ACCEPTED[encoding]
            print("| %s | " % name +
                  " | ".join("%.1f %%" % (100.0 * right[l] / total[l]) for l, _, _ in BUCKETS) + " |")

    table("All pieces (UTF-8, GBK, Big5, UTF-16LE, UTF-16BE):", set(ACCEPTED))
    table("Without UTF-16 (which the peers leave to byte-order marks):", {"utf-8", "gbk", "big5"})

    print()
    print("xingfan-cli by encoding and script (%d pieces each):" % samples)
    print("| encoding | " + " | ".join(label for label, _, _ in BUCKETS) + " |")
    print("|---|" + "---:|" * len(BUCKETS))
    for encoding, script in CELLS:
        cells = []
        for label, _, _ in BUCKETS:
            paths = [p for p, t in truth.items() if t == (label, encoding) and ("/%s-%s/" % (encoding, script)) in p]
            right = sum(normalized(answers["xingfan-cli"].get(p)) in ACCEPTED[encoding] for p in paths)
            cells.append("%.1f %%" % (100.0 * right / len(paths)))
        print("| %s %s | " % (encoding, "简体" if script == "s" else "繁体") + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
