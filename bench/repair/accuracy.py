#!/usr/bin/env python3
"""Accuracy of `xingfan-cli repair` on garbles made by Python's codecs.

Texts of 10 to 40 characters come from the Chinese text of Debian packages: the simplified and
traditional manual pages of manpages-zh and the sayings of fortunes-zh. Each is garbled one layer
or two (bytes written in one encoding and read in another), the way the platforms read: GBK reads
its user-defined areas as the private-use characters GB18030 gives them (code page 936), cp1252
reads its five undefined bytes as the C1 controls of the same number, Big5 is the web's Big5 with
HKSCS (browsers, and Python's big5hkscs). Clean texts
(simplified, traditional, English and French or German manual-page lines with accents) go in as
they are and must come out unchanged.

A garble is lossless when every byte survives (no "?" for an unwritable character, no U+FFFD for
unreadable bytes): those must come back exactly. A lossy one must come back with its surviving
characters restored and the lost ones marked.

Usage: accuracy.py CLI [PER_KIND]
"""
import codecs
import concurrent.futures
import glob
import gzip
import random
import re
import subprocess
import sys

CLI = sys.argv[1]
PER_KIND = int(sys.argv[2]) if len(sys.argv) > 2 else 300
SEED = 20261214


def cp936_errors(error):
    """Code page 936 as the platforms read it: user-defined pairs are private-use characters."""
    pair = error.object[error.start:error.start + 2]
    if len(pair) == 2:
        try:
            ch = pair.decode("gb18030")
            if len(ch) == 1 and 0xE000 <= ord(ch) <= 0xF8FF:
                return ch, error.start + 2
        except UnicodeDecodeError:
            pass
    return "\ufffd", error.start + 1


def c1_errors(error):
    """cp1252's undefined bytes as browsers read them: the C1 control of the same number."""
    return chr(error.object[error.start]), error.start + 1


codecs.register_error("cp936", cp936_errors)
codecs.register_error("c1", c1_errors)


# Big5 as browsers read and write it (the web's index, HKSCS included), as the workbench does.
CODEC = {"big5": "big5hkscs"}


def garble(text, written, read):
    data = text.encode(CODEC.get(written, written), errors="replace")
    lost = data.count(b"?") > text.count("?")
    handler = {"gbk": "cp936", "cp1252": "c1"}.get(read, "replace")
    out = data.decode(CODEC.get(read, read), errors=handler)
    return out, lost or "\ufffd" in out


HAN = re.compile(r"[\u4e00-\u9fff]")
TROFF = re.compile(r"\\f[BIRPH]|\\f\(..|\\\*\(..|\\\(..|\\[-&e ]|\\s[+-]?\d")


def segments(text):
    for piece in re.split(r"[。！？；\n]", text):
        piece = piece.strip(" \t，、：")
        if 10 <= len(piece) <= 40 and len(HAN.findall(piece)) >= len(piece) * 0.6:
            yield piece


def man_lines(pattern):
    for path in sorted(glob.glob(pattern)):
        try:
            with gzip.open(path, "rt", encoding="utf-8", errors="strict") as f:
                for line in f:
                    if line.startswith((".", "'")):
                        line = line.split(" ", 1)[1] if " " in line else ""
                    yield TROFF.sub("", line).strip()
        except (UnicodeDecodeError, OSError, EOFError):
            continue


def corpus(lines, count, rng):
    found = sorted(set(s for line in lines for s in segments(line)))
    rng.shuffle(found)
    return found[:count]


def latin_lines(pattern, count, rng, accented):
    found = set()
    for line in man_lines(pattern):
        if not (20 <= len(line) <= 70) or "\\" in line or not line.isprintable():
            continue
        has_accent = any(0xC0 <= ord(c) <= 0xFF for c in line)
        if has_accent == accented and all(ord(c) < 0x180 for c in line):
            found.add(line)
    found = sorted(found)
    rng.shuffle(found)
    return found[:count]


def fortunes():
    for path in sorted(glob.glob("/usr/share/games/fortunes/*.u8")):
        with open(path, encoding="utf-8", errors="replace") as f:
            yield re.sub(r"\x1b\[[0-9;]*m", "", f.read())


def repair(text):
    run = subprocess.run([CLI, "repair"], input=text.encode("utf-8"), capture_output=True)
    if run.returncode != 0:
        return None
    return run.stdout.decode("utf-8")


def restored_apart_from_losses(original, output):
    """Every character the output keeps is the original's, in order, and each gap is marked: U+FFFD
    for bytes a reading lost, "?" for a character its encoding could not write."""
    marks = output.count("\ufffd") + output.count("?") - original.count("?")
    kept = output.replace("\ufffd", "").replace("?", "")
    it = iter(original.replace("?", ""))
    if not all(c in it for c in kept):
        return False
    return marks > 0 and len(original) - len(kept) <= 2 * marks


SIMPLIFIED_KINDS = [
    [("utf-8", "gbk")],
    [("utf-8", "cp1252")],
    [("utf-8", "latin-1")],
    [("gbk", "latin-1")],
    [("gbk", "cp1252")],
    [("gb18030", "big5")],
]
TRADITIONAL_KINDS = [
    [("big5", "gbk")],
    [("big5", "latin-1")],
    [("utf-8", "gbk")],
]
TWO_LAYER_SIMPLIFIED = [
    [("utf-8", "gbk"), ("utf-8", "gbk")],
    [("utf-8", "cp1252"), ("utf-8", "cp1252")],
    [("gbk", "latin-1"), ("utf-8", "cp1252")],
    [("utf-8", "gbk"), ("utf-8", "cp1252")],
    [("gbk", "latin-1"), ("utf-8", "gbk")],
]
TWO_LAYER_TRADITIONAL = [
    [("big5", "gbk"), ("utf-8", "cp1252")],
]

# Two runs at a time: the program starts for every text, and the machine has two cores.
POOL = concurrent.futures.ThreadPoolExecutor(max_workers=2)


def name(layers):
    return " → ".join(f"{w} 读作 {r}" for w, r in layers)


def run_kind(texts, layers):
    exact = lossless = lossy = lossy_ok = 0
    garbles = []
    for text in texts:
        garbled, lost = text, False
        for written, read in layers:
            garbled, more = garble(garbled, written, read)
            lost = lost or more
        garbles.append((garbled, lost))
    outputs = POOL.map(repair, [garbled for garbled, _ in garbles])
    for text, (garbled, lost), output in zip(texts, garbles, outputs):
        if lost:
            lossy += 1
            lossy_ok += output is not None and restored_apart_from_losses(text, output)
        else:
            lossless += 1
            exact += output == text
    return exact, lossless, lossy_ok, lossy


def percent(part, whole):
    return f"{100.0 * part / whole:.1f} %" if whole else "—"


def main():
    rng = random.Random(SEED)
    simplified = corpus(list(man_lines("/usr/share/man/zh_CN/man*/*.gz")) + list(fortunes()), PER_KIND, rng)
    traditional = corpus(man_lines("/usr/share/man/zh_TW/man*/*.gz"), PER_KIND, rng)
    print(f"语料 corpus: {len(simplified)} simplified, {len(traditional)} traditional texts of 10–40 characters\n")
    print("| 层数 layers | 乱码 garbling | 无损 lossless | 完全还原 exact | 有损 lossy | 余字还原且标出 restored + marked |")
    print("|---|---|---|---|---|---|")
    totals = {1: [0, 0], 2: [0, 0]}
    kinds = [(1, simplified, k) for k in SIMPLIFIED_KINDS] + [(1, traditional, k) for k in TRADITIONAL_KINDS]
    kinds += [(2, simplified, k) for k in TWO_LAYER_SIMPLIFIED] + [(2, traditional, k) for k in TWO_LAYER_TRADITIONAL]
    for depth, texts, layers in kinds:
        exact, lossless, lossy_ok, lossy = run_kind(texts, layers)
        totals[depth][0] += exact
        totals[depth][1] += lossless
        script = "繁" if texts is traditional else "简"
        print(f"| {depth} | {script}：{name(layers)} | {lossless} | {percent(exact, lossless)} | {lossy} | "
              f"{percent(lossy_ok, lossy)} |")
    print()
    for depth in (1, 2):
        exact, lossless = totals[depth]
        print(f"{depth} 层无损乱码完全还原 {depth}-layer lossless garbles restored exactly: "
              f"{exact}/{lossless} = {percent(exact, lossless)}")
    clean = {
        "简体 simplified": simplified,
        "繁体 traditional": traditional,
        "英文 English": latin_lines("/usr/share/man/man1/*.gz", PER_KIND, rng, accented=False),
        "带重音的拉丁文 accented Latin (fr, de)": latin_lines("/usr/share/man/[fd][re]/man*/*.gz", PER_KIND, rng,
                                                          accented=True),
    }
    print("\n| 正常文字 clean text | 条数 texts | 被改动 changed |")
    print("|---|---|---|")
    changed_total = 0
    for label, texts in clean.items():
        changed = sum(output != text for text, output in zip(texts, POOL.map(repair, texts)))
        changed_total += changed
        print(f"| {label} | {len(texts)} | {changed} |")
    print(f"\n正常文字被改动 clean texts changed: {changed_total}")


main()
