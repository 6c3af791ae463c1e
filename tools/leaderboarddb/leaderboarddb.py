#!/usr/bin/env python3
"""Makes the leaderboard's packaged database: a few thousand invented players with
pronounceable names in several languages, their countries and scores.

Everything comes from one seed, so two runs write the same bytes. The names are made of
syllables of each language, never taken from a list of people. Scores spread like a real
board: many players near the bottom, few near the top, the best near 60000, and players
on every low score, so that a beginner's place moves from the first levels on.

    leaderboarddb.py               write assets/LeaderboardDB.db
    leaderboarddb.py --check       fail if the committed file differs from a fresh one
    leaderboarddb.py --print 20    also print the best 20 players

The file is written by Python's own SQLite. Its header records the library's version
and a change counter; both are set to fixed values (a valid header either way), so the
bytes do not depend on which SQLite wrote them.
"""

import argparse
import os
import random
import sqlite3
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import committed  # noqa: E402

SEED = 20261225
PLAYERS = 3200
BEST = 60000
# Score = BEST * u ** SPREAD for u uniform: about 2 players on each of the first hundred
# points, a few hundred above 20000, a handful above 55000.
SPREAD = 2.6
HEADER_VERSION = 3040001

# Each language: syllables to start, to go on, to end a name, the countries that speak
# it, and how often its players show up. Letters beyond ASCII are in the game's font.
LANGUAGES = {
    "german": (["Bru", "Dal", "Fen", "Gor", "Hel", "Kar", "Lin", "Mer", "Nor", "Rud", "Sil", "Tor", "Wen", "Zel", "Jör", "Ul"],
               ["de", "ka", "li", "ma", "ne", "ri", "te", "wa", "bo", "ge"],
               ["a", "e", "er", "olf", "rich", "gard", "mut", "win", "hild", "ke"],
               ["DE", "AT", "CH"], 12),
    "spanish": (["Ca", "Da", "Lo", "Mi", "Ra", "Sa", "Te", "Vi", "Bel", "Ri", "Lu", "Xi", "Pau", "Fer"],
                ["ra", "lo", "mi", "ne", "ta", "si", "ve", "ño", "di", "ca"],
                ["o", "a", "ez", "ino", "ela", "ano", "ita", "ón", "ía"],
                ["ES", "MX", "AR", "CL", "CO"], 13),
    "italian": (["Gia", "Lu", "Ma", "Fra", "Ste", "Vit", "Ro", "Bea", "Ca", "Pie"],
                ["ra", "le", "ni", "co", "ce", "ta", "ri", "lo"],
                ["o", "a", "ino", "etta", "ello", "ana", "ione"],
                ["IT"], 6),
    "french": (["Ma", "Lé", "Ju", "Cla", "Au", "Ro", "Se", "Éli", "Thi", "Mau"],
               ["ri", "lan", "rel", "ve", "mon", "sa", "to"],
               ["ne", "ette", "ien", "aud", "eau", "ine", "ard"],
               ["FR", "BE", "CA"], 8),
    "english": (["Ash", "Bry", "Cor", "Dex", "El", "Fin", "Gray", "Jax", "Kel", "Lyn", "Quin", "Rey", "Tam", "Wes"],
                ["ton", "ley", "den", "ver", "ry", "ly", "ro"],
                ["", "son", "wick", "ford", "by", "er", "y"],
                ["US", "GB", "IE", "AU", "CA"], 15),
    "japanese": (["Ka", "Ki", "Ko", "Sa", "Shi", "Ta", "Na", "Mi", "Yu", "To", "Ha", "Ri", "Ai", "Ren"],
                 ["ka", "mi", "ru", "no", "se", "ta", "ya", "ho", "tsu"],
                 ["ko", "ro", "shi", "ta", "ki", "na", "to", "ma", "ya"],
                 ["JP"], 9),
    "korean": (["Min", "Ji", "Seo", "Hyun", "Dae", "Eun", "Jun", "Soo", "Ha"],
               ["yeon", "woo", "jin", "bin", "hee"],
               ["", "a", "ah", "seok", "mi"],
               ["KR"], 5),
    "nordic": (["Aa", "Il", "Kai", "Lah", "Mik", "Ol", "Pek", "Sii", "Tuu", "Ve", "Sig", "Bjø", "Ås"],
               ["ja", "li", "ko", "ri", "va", "ne", "to", "dis"],
               ["a", "i", "nen", "o", "rid", "mund", "vik", "un"],
               ["FI", "SE", "NO", "DK"], 8),
    "slavic": (["Bo", "Dra", "Go", "La", "Mi", "Ra", "Sla", "To", "Vla", "Zo", "Mił", "Kry"],
               ["ri", "da", "lo", "me", "ni", "sta", "vo", "ko"],
               ["ka", "mir", "slav", "na", "ek", "ov", "ša", "ina"],
               ["PL", "CZ", "HU"], 8),
    "cyrillic": (["Бо", "Ра", "Ми", "Ла", "Све", "То", "Ва", "Жа", "Ки", "Оле"],
                 ["ри", "да", "ло", "ме", "ни", "ста", "во"],
                 ["ка", "мир", "слав", "на", "ов", "ина", "ій"],
                 ["RU", "UA", "BG"], 7),
    "portuguese": (["Jo", "Lu", "Ra", "Thi", "Ga", "Bru", "Fe", "Ma", "Ca", "Vi"],
                   ["ra", "ci", "ma", "ne", "lo", "vi", "an"],
                   ["o", "a", "inho", "ão", "ana", "ides", "elo"],
                   ["BR", "PT"], 9),
    "turkish": (["Ay", "Bar", "Can", "De", "Er", "Kaz", "Meh", "Su", "Yıl", "Ze", "Öz"],
                ["ra", "li", "me", "ka", "ne", "dü"],
                ["an", "em", "ay", "kan", "ra", "giz", "ur"],
                ["TR"], 5),
    "dutch": (["Bram", "Daan", "Fle", "Jo", "Ko", "Mar", "Ste", "Wou"],
              ["ri", "ne", "ke", "ve", "le"],
              ["", "je", "ter", "ijn", "ke", "s"],
              ["NL", "BE"], 5),
    "greek": (["Ni", "Ele", "Kos", "Ya", "Di", "Ste", "Xan", "Fo"],
              ["ko", "ta", "ni", "ri", "la"],
              ["s", "os", "is", "a", "ia", "ula"],
              ["GR"], 3),
    "indonesian": (["Ayu", "Bu", "Dwi", "Eka", "Put", "Ri", "Sur", "Wa", "In"],
                   ["ya", "di", "ta", "ma", "wan"],
                   ["", "ti", "no", "ni", "to", "a"],
                   ["ID"], 4),
    "hindi": (["Aa", "Ar", "Ish", "Kav", "Ma", "Ni", "Ra", "Sa", "Vi", "De"],
              ["ha", "ya", "na", "ri", "vi", "sh"],
              ["an", "ika", "esh", "ya", "av", "ita"],
              ["IN"], 6),
}

HANDLE_WORDS = ["Fox", "Owl", "Wing", "Nest", "Leaf", "Acorn", "Sky", "Peak", "Storm", "Pebble", "Flint",
                "Maple", "Comet", "Moss", "Ember", "Tide"]


def pronounceable(rng, start, middle, end):
    parts = [rng.choice(start)]
    if rng.random() < 0.45:
        parts.append(rng.choice(middle))
    parts.append(rng.choice(end))
    return "".join(parts)


def username(rng, language):
    """A name as players pick them: a given name, sometimes with a number, a second
    word or an underscore."""
    start, middle, end = LANGUAGES[language][:3]
    name = pronounceable(rng, start, middle, end)
    style = rng.random()
    if style < 0.22:
        name += str(rng.choice([rng.randint(1, 99), rng.randint(1970, 2012)]))
    elif style < 0.34 and language not in ("cyrillic",):
        name = name + rng.choice(["_", ""]) + rng.choice(HANDLE_WORDS)
    elif style < 0.44:
        name = name + " " + pronounceable(rng, start, middle, end)[:1] + "."
    elif style < 0.50:
        name = name.lower()
    return name[:20]


def players(seed=SEED, count=PLAYERS):
    """[(id, username, country, score)], ids from 1, in the order they are stored."""
    rng = random.Random(seed)
    languages = sorted(LANGUAGES)
    weights = [LANGUAGES[name][4] for name in languages]
    rows = []
    for pid in range(1, count + 1):
        language = rng.choices(languages, weights)[0]
        country = rng.choice(LANGUAGES[language][3])
        score = int(BEST * rng.random() ** SPREAD)
        rows.append((pid, username(rng, language), country, score))
    return rows


def countries():
    return sorted({code for entry in LANGUAGES.values() for code in entry[3]})


def fixed_header(data):
    """The file with its change counter, version-valid-for number and writer's version set
    to fixed values."""
    data = bytearray(data)
    data[24:28] = struct.pack(">I", 1)
    data[92:96] = struct.pack(">I", 1)
    data[96:100] = struct.pack(">I", HEADER_VERSION)
    return bytes(data)


def database_bytes(rows):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "LeaderboardDB.db")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size = 4096")
        db.execute("CREATE TABLE Player (id INTEGER PRIMARY KEY, username TEXT NOT NULL, "
                   "country TEXT NOT NULL, score INTEGER NOT NULL)")
        # The board asks for counts above a score and rows in score order.
        db.execute("CREATE INDEX PlayerScore ON Player (score)")
        db.executemany("INSERT INTO Player (id, username, country, score) VALUES (?, ?, ?, ?)", rows)
        db.commit()
        db.execute("VACUUM")
        db.close()
        with open(path, "rb") as f:
            return fixed_header(f.read())


def default_out():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "assets", "LeaderboardDB.db"))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out(), help="the database file to write")
    parser.add_argument("--check", action="store_true", help="compare with the file instead of writing")
    parser.add_argument("--print", type=int, default=0, metavar="N", help="print the best N players")
    args = parser.parse_args(argv)
    rows = players()
    for pid, name, country, score in sorted(rows, key=lambda r: -r[3])[:args.print]:
        print("%5d  %-3s %-22s %6d" % (pid, country, name, score))
    root = os.path.dirname(os.path.dirname(os.path.abspath(args.out)))
    code = committed.remake({args.out: database_bytes(rows)}, args.check,
                            "out of date (run tools/leaderboarddb/make-leaderboard-db)", root)
    if code == 0 and not args.check:
        print("wrote %d players from %d countries to %s" % (len(rows), len(countries()), args.out))
    return code


if __name__ == "__main__":
    sys.exit(main())
