#!/usr/bin/env python3
"""Writes the pinyin tables of the workbench (a C++ source) from four Debian packages:

* unicode-data: Unihan_Readings.txt.bz2 gives every character's readings with tone marks;
  kHanyuPinlu counts each reading in a corpus of running text, so its most frequent reading is
  what a character standing alone most likely reads. kMandarin (its first value), kTGHZ2013 and
  kXHC1983 are the mainland readings: a word's syllable outside them is a regional one.
* rime-data-terra-pinyin: build/terra_pinyin.table.txt lists words and characters in traditional
  characters with toned readings and a weight (how often they are used); terra_pinyin.dict.yaml
  holds the readings chosen by hand, the table adds every combination of a word's readings.
* elpa-pyim-basedict: pyim-basedict.pyim lists simplified words with their toneless pinyin.
* pinyin-database: main.db lists words with their toneless readings (as initial and final
  codes) and a frequency; a word listed there reads only as listed.

The words become simplified through the opencc command (t2s). Every word is kept with one
reading and a cost (minus its log-probability): the conversion segments a text into the words
of least total cost and reads each word as one.

usage: pinyin_data.py UNIHAN_READINGS_BZ2 PYIM_DICT TERRA_DICT TERRA_TABLE PINYIN_DB OPENCC OUTPUT_CPP
"""

import bz2
import collections
import math
import sqlite3
import subprocess
import sys
import unicodedata

TONE_MARKS = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}
FIELDS = ("kMandarin", "kHanyuPinlu", "kTGHZ2013", "kXHC1983", "kHanyuPinyin")
MAINLAND_FIELDS = ("kHanyuPinlu", "kTGHZ2013", "kXHC1983")
COST_SCALE = 100  # costs are hundredths of a natural logarithm
MAX_COST = 0xFFFF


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


VOWEL_ORDER = ("a", "o", "e")
MARKS = {1: "\u0304", 2: "\u0301", 3: "\u030c", 4: "\u0300"}


def marked(syllable):
    """zhong1 → zhōng, lv4 → lǜ, de5 → de: the mark goes on a, o or e, else on the second of iu/ui,
    else on the only vowel."""
    letters, tone = syllable[:-1].replace("v", "ü"), int(syllable[-1])
    if tone == 5:
        return letters
    at = next((letters.index(v) for v in VOWEL_ORDER if v in letters), None)
    if at is None:
        at = max((i for i, c in enumerate(letters) if c in "iuüê"), default=0)  # ḿ, ńg: on the consonant
    return unicodedata.normalize("NFC", letters[:at + 1] + MARKS[tone] + letters[at + 1:])


def toneless(syllable):
    return syllable[:-1]


def field_readings(field, value):
    readings = []
    for item in value.split():
        if field == "kHanyuPinlu":
            reading, count = item.rstrip(")").split("(")
            readings.append((reading, int(count)))
        elif ":" in item:
            readings.extend((r, 0) for r in item.split(":", 1)[1].split(","))
        else:
            readings.append((item, 0))
    return [(numbered(unicodedata.normalize("NFC", r)), n) for r, n in readings]


class Character:
    def __init__(self):
        self.readings = []       # every reading, the customary first
        self.mainland = set()    # readings of the mainland standards
        self.counts = {}         # reading → kHanyuPinlu count

    def add(self, field, readings):
        for i, (r, count) in enumerate(readings):
            if r not in self.readings:
                self.readings.append(r)
            if field in MAINLAND_FIELDS or (field == "kMandarin" and i == 0):
                self.mainland.add(r)
            if field == "kHanyuPinlu":
                self.counts[r] = count


def read_characters(path):
    """{character: Character}"""
    fields = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in FIELDS:
                fields.setdefault(chr(int(code[2:], 16)), {})[field] = value
    characters = {}
    for ch, by_field in fields.items():
        character = Character()
        for field in FIELDS:
            character.add(field, field_readings(field, by_field.get(field, "")))
        if character.readings:
            characters[ch] = character
    return characters


def read_terra_table(path):
    """[(traditional text, (syllables…), weight)] from the compiled Rime table."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3 and not line.startswith("#"):
                rows.append((parts[0], tuple(parts[1].split()), float(parts[2])))
    return rows


def read_terra_curated(path):
    """{traditional word: {(syllables…)}}: the readings chosen by hand for words."""
    curated = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() == "...":
                break
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2 and len(parts[0]) > 1 and not parts[0].startswith("#"):
                curated.setdefault(parts[0], set()).add(tuple(parts[1].split()))
    return curated


def read_pyim(path):
    """{simplified word: {(toneless syllables…)}}"""
    words = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(";"):
                continue
            parts = line.split()
            if len(parts) < 2:
                continue
            syllables = tuple(parts[0].split("-"))
            for word in parts[1:]:
                if len(word) == len(syllables) and len(word) > 1:
                    words.setdefault(word, set()).add(syllables)
    return words


def read_pinyin_db(path, characters, wanted):
    """{simplified word: [(initial, final) code pairs per syllable, …]} for the wanted words and
    {toneless syllable: its code pair}, the codes learnt from the characters that have a single
    toneless reading."""
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    tables = [name for (name,) in db.execute("SELECT name FROM sqlite_master WHERE type='table'")
              if name.startswith("py_phrase_")]
    votes = collections.defaultdict(collections.Counter)
    words = {}
    for table in tables:
        n = int(table.rsplit("_", 1)[1]) + 1
        columns = ",".join("s%d,y%d" % (i, i) for i in range(n))
        for row in db.execute("SELECT phrase,%s FROM %s" % (columns, table)):
            phrase, codes = row[0], tuple(zip(row[1::2], row[2::2]))
            if n == 1:
                character = characters.get(phrase)
                if character and len({toneless(r) for r in character.readings}) == 1:
                    votes[toneless(character.readings[0])][codes[0]] += 1
            elif phrase in wanted and len(phrase) == n:
                words.setdefault(phrase, []).append(codes)
    code_of = {syllable: counter.most_common(1)[0][0] for syllable, counter in votes.items()}
    return words, code_of


def simplified_forms(texts, opencc):
    """The texts in simplified characters, through the opencc command (t2s), in order."""
    result = subprocess.run([opencc, "-c", "t2s.json"], input="\n".join(texts) + "\n",
                            capture_output=True, text=True, encoding="utf-8", check=True)
    forms = result.stdout.split("\n")[:len(texts)]
    if len(forms) != len(texts) or any(len(a) != len(b) for a, b in zip(forms, texts)):
        raise SystemExit("opencc did not give one line of the same length per text")
    return forms


# 一 and 不 are stored in their citation tones: the conversion changes their tones by rule, in
# words and outside them alike, and can leave them as cited.
CITATION = {("一", "yi2"): "yi1", ("一", "yi4"): "yi1", ("不", "bu2"): "bu4"}


def mainland_reading(ch, syllable, characters):
    """A regional tone (識 shì) becomes the mainland reading of the same letters (shí); the neutral
    tone stays as the word gives it."""
    character = characters.get(ch)
    if (ch, syllable) in CITATION:
        return CITATION[(ch, syllable)]
    if character is None or syllable.endswith("5") or syllable in character.mainland:
        return syllable
    same = [r for r in character.readings if r in character.mainland and toneless(r) == toneless(syllable)]
    return same[0] if same else syllable


def prior(word, reading, characters):
    """How likely the characters' own readings make a reading: kHanyuPinlu counts, smoothed."""
    score = 0.0
    for ch, syllable in zip(word, reading):
        counts = characters[ch].counts if ch in characters else {}
        total = sum(counts.values())
        loose = sum(n for r, n in counts.items() if toneless(r) == toneless(syllable))
        score += math.log((counts.get(syllable, 0) + 1) * (loose + 1) / (total + 1) ** 2)
    return score


SPOKEN_NEUTRAL_SHARE = 0.1


def neutral_score(word, reading, characters):
    """The neutral tones of a reading that running text attests: kHanyuPinlu counts the neutral
    reading of the character in at least a tenth of its uses (朋友 you, 答应 ying; not 学习 xi, 男人
    ren, which are left to the characters' counts)."""
    score = 0
    for ch, syllable in zip(word, reading):
        if not syllable.endswith("5"):
            continue
        counts = characters[ch].counts if ch in characters else {}
        total = sum(counts.values())
        spoken = total and counts.get(syllable, 0) >= SPOKEN_NEUTRAL_SHARE * total
        score += 1 if spoken else 0
    return score


def choose_reading(word, variants, curated, pyim, pinyin_db, code_of, characters):
    """One reading of a word among its table variants {reading: weight}."""
    choices = list(variants)
    keep = lambda test: [r for r in choices if test(r)] or choices
    choices = keep(lambda r: r in curated)
    if word in pyim:
        matching = [r for r in choices if tuple(map(toneless, r)) in pyim[word]]
        if not matching and not curated:
            # The table guessed the readings of a word it did not list by hand (做什麼 zuo4 shi2
            # me5); the simplified list knows its letters.
            return from_letters(word, min(pyim[word]), choices, characters)
        choices = matching or choices
    if word in pinyin_db:
        allowed = pinyin_db[word]
        choices = keep(lambda r: any(all(code_of.get(toneless(s), c) == c for s, c in zip(r, codes))
                                     for codes in allowed))
    # Where the same letters are listed with and without neutral tones, the neutral tone is what
    # the word says in speech (朋友 péng you) if running text attests it.
    # Readings of other letters are weighed by their characters' counts alone (大夫 dà fū).
    best_of_letters = collections.defaultdict(int)
    for r in choices:
        letters = tuple(map(toneless, r))
        best_of_letters[letters] = max(best_of_letters[letters], neutral_score(word, r, characters))
    return max(choices, key=lambda r: (variants[r], neutral_score(word, r, characters) ==
                                       best_of_letters[tuple(map(toneless, r))], prior(word, r, characters)))


def from_letters(word, letters, variants, characters):
    """A reading of the word with the given toneless syllables: each syllable's tone as a variant
    gives it with those letters, else as the character reads those letters most often."""
    reading = []
    for i, (ch, syllable) in enumerate(zip(word, letters)):
        same = [r[i] for r in variants if toneless(r[i]) == syllable]
        same += [r for r in default_order(characters[ch]) if toneless(r) == syllable]
        if not same:
            return None
        reading.append(same[0])
    return tuple(reading)


def reads_all(word, reading, characters):
    return all(ch in characters and toneless(s) in {toneless(r) for r in characters[ch].readings}
               or s.endswith("5") for ch, s in zip(word, reading))


def build_words(table, curated_trad, pyim, pinyin_db_path, characters, opencc):
    """{simplified word: (reading, weight)} and {character: {reading: weight}}."""
    texts = sorted({text for text, _, _ in table} | set(curated_trad))
    simple = dict(zip(texts, simplified_forms(texts, opencc)))
    variants = collections.defaultdict(dict)
    curated = collections.defaultdict(set)
    char_weights = collections.defaultdict(collections.Counter)
    for text, reading, weight in table:
        word = simple[text]
        if len(word) != len(reading):
            continue
        if len(word) == 1:
            # As listed: a regional tone made mainland would add its weight to another reading
            # (呢 ni1 to ni2, outweighing ne).
            char_weights[word][reading[0]] += weight
            continue
        reading = tuple(mainland_reading(ch, s, characters) for ch, s in zip(word, reading))
        if reads_all(word, reading, characters):
            variants[word][reading] = max(variants[word].get(reading, 0), weight)
    for text, readings in curated_trad.items():
        word = simple[text]
        for reading in readings:
            reading = tuple(mainland_reading(ch, s, characters) for ch, s in zip(word, reading))
            curated[word].add(reading)
            variants[word].setdefault(reading, 0)
    # pinyin-database decides between the letters of words the table reads in more than one way.
    ambiguous = {word for word, options in variants.items() if len({tuple(map(toneless, r)) for r in options}) > 1}
    pinyin_db, code_of = read_pinyin_db(pinyin_db_path, characters, ambiguous)
    words = {}
    for word, options in variants.items():
        reading = choose_reading(word, options, curated[word], pyim, pinyin_db, code_of, characters)
        if reading:
            words[word] = (reading, max(options.values()))
    # Words that only the simplified lists know read by their characters' readings of those letters.
    for word, letter_sets in pyim.items():
        if word in words or not all(ch in characters for ch in word):
            continue
        letters = min(letter_sets)
        reading = []
        for ch, syllable in zip(word, letters):
            same = [r for r in default_order(characters[ch]) if toneless(r) == syllable]
            if not same:
                break
            reading.append(same[0])
        if len(reading) == len(word):
            words[word] = (tuple(reading), 0)
    return words, char_weights


def default_order(character):
    """The character's readings, the most likely alone first: by kHanyuPinlu count, then as listed."""
    return sorted(character.readings, key=lambda r: -character.counts.get(r, 0))


def lone_reading(ch, character, weights):
    """What a character standing alone reads: kHanyuPinlu's most frequent reading, counted in
    running text. A neutral reading there mostly comes from words (认识 rèn shi), so it stands
    alone only when the terra table, which weighs characters typed alone, agrees (的 de, 着 zhe);
    otherwise the most frequent toned one. Without counts, the reading the terra table weighs
    most, else the customary one."""
    counts = character.counts
    if counts:
        ordered = default_order(character)
        heaviest = max(weights.values(), default=0)
        typed = {r for r, w in weights.items() if w == heaviest} if heaviest > 0 else {ordered[0]}
        if ordered[0].endswith("5") and ordered[0] not in typed:
            ordered = [r for r in ordered if not r.endswith("5")] or ordered
        return ordered[0]
    listed = [r for r in character.readings if weights.get(r, 0) > 0]
    if listed:
        return max(listed, key=lambda r: weights[r])
    return character.readings[0]


def cost(weight, total):
    return min(MAX_COST - 1, round(COST_SCALE * (math.log(total) - math.log(weight + 1))))


def units(text):
    return len(text.encode("utf-16-le")) // 2


def utf16(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def main():
    unihan, pyim_path, terra_dict, terra_table, pinyin_db_path, opencc, output = sys.argv[1:8]
    characters = read_characters(unihan)
    words, char_weights = build_words(read_terra_table(terra_table), read_terra_curated(terra_dict),
                                      read_pyim(pyim_path), pinyin_db_path, characters, opencc)
    # A word with a character that has no reading (卡尔·马克思) never stands in a run of characters.
    words = {w: v for w, v in words.items() if all(ch in characters for ch in w)}
    total = sum(w for _, w in words.values()) + sum(sum(c.values()) for c in char_weights.values())
    lone = {ch: lone_reading(ch, c, char_weights.get(ch, {})) for ch, c in characters.items()}

    syllables = sorted(set(lone.values()) | {s for r, _ in words.values() for s in r})
    index = {s: i for i, s in enumerate(syllables)}

    out = ["// Generated by tools/pinyin_data.py from Unihan, terra_pinyin, pyim-basedict and",
           "// pinyin-database; do not edit.",
           '#include "core/chinese/PinyinData.hpp"', "", "#include <iterator>", "", "namespace xf::pinyin_data {", "",
           "// clang-format off", "const SyllableInfo Syllables[] = {"]
    for s in syllables:
        out.append('    {u"%s", "%s"},' % (marked(s), s))
    char_cost = {ch: cost(sum(char_weights.get(ch, {}).values()), total) for ch in characters}
    out += ["};", "const std::size_t SyllableCount = std::size(Syllables);", "",
            "const CharacterReading Characters[] = {"]
    row = []
    for ch in sorted(characters, key=ord):
        row.append("{0x%X,%d,%d}," % (ord(ch), index[lone[ch]], char_cost[ch]))
        if len(row) == 6:
            out.append("    " + "".join(row))
            row = []
    if row:
        out.append("    " + "".join(row))
    out += ["};", "const std::size_t CharacterCount = std::size(Characters);", ""]

    ordered = sorted(words, key=utf16)
    text, entries, readings = [], [], []
    for word in ordered:
        reading, weight = words[word]
        # A listed word is more likely than its characters read one by one, however rare it is
        # (长歌 has no weight of its own).
        apart = sum(char_cost[ch] for ch in word) - 1
        entries.append("{%d,%d,%d,%d}," % (len(text), len(readings), min(cost(weight, total), apart), units(word)))
        text += utf16(word)
        readings += [index[s] for s in reading]
    out.append("const char16_t WordText[] = {")
    for i in range(0, len(text), 16):
        out.append("    " + ",".join("0x%X" % u for u in text[i:i + 16]) + ",")
    out += ["};", "", "const WordEntry Words[] = {"]
    for i in range(0, len(entries), 6):
        out.append("    " + "".join(entries[i:i + 6]))
    out += ["};", "const std::size_t WordCount = std::size(Words);", "", "const std::uint16_t WordReadings[] = {"]
    for i in range(0, len(readings), 20):
        out.append("    " + ",".join(map(str, readings[i:i + 20])) + ",")
    out += ["};", "", "// clang-format on", "}  // namespace xf::pinyin_data", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print("pinyin data: %d syllables, %d characters, %d words" % (len(syllables), len(characters), len(words)))


if __name__ == "__main__":
    main()
