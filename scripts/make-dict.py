#!/usr/bin/env python3
"""Makes resources/dict.txt, the rhyme word list, from the CMU Pronouncing Dictionary in its
Festival form (Debian package festlex-cmu).

Each output line is "word code pronunciation": the Moby part-of-speech code (N where the source
gives none) and the phonemes written in the dictionary's own symbols, a stress mark (' primary,
, secondary) before the vowel of a stressed syllable. Words with letters the reader would split on,
phones without a symbol, more than 31 phonemes or lines of 99 characters or more are left out."""
import re
import sys

SOURCE = "/usr/share/festival/dicts/cmu/cmudict-0.4.out"

# ARPAbet (Festival's lower-case form) to the dictionary's symbols.
VOWELS = {
    "aa": "A", "ae": "&", "ah": "O", "ao": "Y", "aw": "AU", "ax": "@", "ay": "aI", "eh": "E",
    "er": "-", "ey": "eI", "ih": "I", "iy": "i", "ow": "oU", "oy": "Oi", "uh": "U", "uw": "u",
}
CONSONANTS = {
    "b": "b", "ch": "tS", "d": "d", "dh": "D", "f": "f", "g": "g", "hh": "h", "jh": "dZ", "k": "k",
    "l": "l", "m": "m", "n": "n", "ng": "N", "p": "p", "r": "r", "s": "s", "sh": "S", "t": "t",
    "th": "T", "v": "v", "w": "w", "y": "j", "z": "z", "zh": "Z",
}
POS = {"n": "N", "v": "V", "j": "A", "dt": "D", "b": "v"}
ENTRY = re.compile(r'^\("([^"]+)" (\S+) \((.*)\)\)\s*$')
SYLLABLE = re.compile(r'\(\(([^()]*)\) (\d)\)')


def convert(line):
    m = ENTRY.match(line)
    if not m:
        return None
    word, pos, body = m.groups()
    if not re.fullmatch(r"[A-Za-z0-9'._-]+", word):
        return None
    symbols = []
    phonemes = 0
    for phones, stress in SYLLABLE.findall(body):
        for phone in phones.split():
            if phone in VOWELS:
                mark = {"1": "'", "2": ","}.get(stress, "")
                symbols.append(mark + VOWELS[phone])
            elif phone in CONSONANTS:
                symbols.append(CONSONANTS[phone])
            else:
                return None
            phonemes += 1
    if phonemes == 0 or phonemes > 31:
        return None
    out = "%s %s %s" % (word, POS.get(pos, "N"), "".join(symbols))
    return out if len(out) < 99 else None


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else "resources/dict.txt"
    n = 0
    with open(SOURCE, encoding="latin-1") as src, open(out_path, "w", encoding="ascii") as out:
        for line in src:
            if line.startswith(";"):
                continue
            entry = convert(line)
            if entry:
                out.write(entry + "\n")
                n += 1
    print("%d words written to %s" % (n, out_path))


if __name__ == "__main__":
    main()
