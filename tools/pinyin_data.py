#!/usr/bin/env python3
"""Writes the pinyin tables of the workbench (a C++ source) from three Debian packages:

* unicode-data: Unihan_Readings.txt.bz2 gives every character's readings with tone marks;
  kMandarin is the customary reading, kHanyuPinlu (by frequency), kTGHZ2013, kXHC1983 and
  kHanyuPinyin give the others.
* elpa-pyim-basedict: pyim-basedict.pyim lists simplified words with their toneless pinyin
  ("zhang-da 长大 张大 胀大").
* rime-data-terra-pinyin: terra_pinyin.dict.yaml gives words in traditional characters with
  tones ("處理\tchu3 li3"). A word of the first list, written in traditional characters by the
  opencc command, takes its tones from there; otherwise each syllable takes the first tone the
  character's Unihan readings give it.

Only the words whose reading differs from their characters' customary readings are kept: they
are the ones that resolve a polyphonic character (银行 yín háng, 处理 chǔ lǐ).

usage: pinyin_data.py UNIHAN_READINGS_BZ2 PYIM_DICT TERRA_DICT OPENCC_COMMAND OUTPUT_CPP
"""

import bz2
import subprocess
import sys
import unicodedata

TONE_MARKS = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}
FIELDS = ("kMandarin", "kHanyuPinlu", "kTGHZ2013", "kXHC1983", "kHanyuPinyin")


def numbered(marked):
    """zhōng → zhong1, lǜ → lv4, de → de5 (ü written v, the neutral tone 5)."""
    tone = 5
    letters = []
    for ch in unicodedata.normalize("NFD", marked):
        if ch in TONE_MARKS:
            tone = TONE_MARKS[ch]
        elif ch == "\u0308":
            letters[-1] = "v"
        else:
            letters.append(ch)
    return unicodedata.normalize("NFC", "".join(letters)) + str(tone)


def field_readings(field, value):
    readings = []
    for item in value.split():
        if field == "kHanyuPinlu":
            readings.append(item.split("(")[0])
        elif ":" in item:
            readings.extend(item.split(":", 1)[1].split(","))
        else:
            readings.append(item)
    return readings


def read_characters(path):
    """{code point: [readings, customary first]}"""
    fields = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in FIELDS:
                fields.setdefault(int(code[2:], 16), {})[field] = value
    characters = {}
    for cp, by_field in fields.items():
        readings = []
        for field in FIELDS:
            for r in field_readings(field, by_field.get(field, "")):
                r = unicodedata.normalize("NFC", r)
                if r not in readings:
                    readings.append(r)
        if readings:
            characters[cp] = readings
    return characters


def toneless(reading):
    return numbered(reading)[:-1]


def read_toned_words(path):
    """{traditional word: ["chu3 li3", …]} from a Rime dictionary."""
    toned = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() == "...":
                break
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2 and len(parts[0]) > 1 and not parts[0].startswith("#"):
                toned.setdefault(parts[0], []).append(parts[1].split())
    return toned


def traditional_forms(words, opencc):
    """The words in traditional characters, through the opencc command (s2t), in order."""
    result = subprocess.run([opencc, "-c", "s2t.json"], input="\n".join(words) + "\n",
                            capture_output=True, text=True, encoding="utf-8", check=True)
    forms = result.stdout.split("\n")[:len(words)]
    if len(forms) != len(words):
        raise SystemExit("opencc gave %d lines for %d words" % (len(forms), len(words)))
    return forms


def pick_readings(word, syllables, toned_choices, characters):
    """One Unihan reading per character matching the toneless syllable, with the word's tone
    from the toned list where it has one; None when a character has no such reading."""
    tones = next((t for t in toned_choices if [x[:-1] for x in t] == syllables), None)
    readings = []
    for i, (ch, syllable) in enumerate(zip(word, syllables)):
        choices = [r for r in characters.get(ord(ch), []) if toneless(r) == syllable]
        if not choices:
            return None
        if tones:
            choices = [r for r in choices if numbered(r) == tones[i]] or choices
        readings.append(choices[0])
    return readings


def read_words(path, characters, toned, opencc):
    """{word: [readings]} for the words whose reading is not their characters' customary one."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(";"):
                continue
            parts = line.split()
            if len(parts) < 2:
                continue
            syllables = parts[0].split("-")
            for rank, word in enumerate(parts[1:]):
                if len(word) == len(syllables) and len(word) > 1:
                    entries.append((word, syllables, rank))
    words = sorted({word for word, _, _ in entries})
    traditional = dict(zip(words, traditional_forms(words, opencc)))
    best = {}
    for word, syllables, rank in entries:
        readings = pick_readings(word, syllables, toned.get(traditional[word], []), characters)
        if readings is None:
            continue
        changed = sum(r != characters[ord(ch)][0] for ch, r in zip(word, readings))
        key = (rank, changed)
        if word not in best or key < best[word][0]:
            best[word] = (key, readings)
    return {w: r for w, ((_, changed), r) in best.items() if changed}


def units(word):
    return len(word.encode("utf-16-le")) // 2


def main():
    unihan, pyim, terra, opencc, output = sys.argv[1:6]
    characters = read_characters(unihan)
    words = read_words(pyim, characters, read_toned_words(terra), opencc)

    syllables = sorted({r for rs in characters.values() for r in rs[:1]} |
                       {r for rs in words.values() for r in rs}, key=numbered)
    index = {s: i for i, s in enumerate(syllables)}

    out = ["// Generated by tools/pinyin_data.py from Unihan, pyim-basedict and terra_pinyin; do not edit.",
           '#include "core/chinese/PinyinData.hpp"', "", "#include <iterator>", "", "namespace xf::pinyin_data {", "",
           "// clang-format off", "const SyllableInfo Syllables[] = {"]
    for s in syllables:
        out.append('    {u"%s", "%s"},' % (s, numbered(s)))
    out += ["};", "const std::size_t SyllableCount = std::size(Syllables);", "",
            "const CharacterReading Characters[] = {"]
    row = []
    for cp in sorted(characters):
        row.append("{0x%X,%d}," % (cp, index[characters[cp][0]]))
        if len(row) == 8:
            out.append("    " + "".join(row))
            row = []
    if row:
        out.append("    " + "".join(row))
    out += ["};", "const std::size_t CharacterCount = std::size(Characters);", "",
            "// Each word: its length in UTF-16 units, its units, then one syllable per character.",
            "const char16_t Words[] = {"]
    for word in sorted(words):
        cells = [str(units(word))] + ["0x%X" % u for u in
                 (int.from_bytes(word.encode("utf-16-le")[i:i + 2], "little")
                  for i in range(0, 2 * units(word), 2))]
        cells += [str(index[r]) for r in words[word]]
        out.append("    " + ",".join(cells) + ",")
    out += ["};", "const std::size_t WordsSize = std::size(Words);", "", "// clang-format on",
            "}  // namespace xf::pinyin_data", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print("pinyin data: %d syllables, %d characters, %d words" % (len(syllables), len(characters), len(words)))


if __name__ == "__main__":
    main()
