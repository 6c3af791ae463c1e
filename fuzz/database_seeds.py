#!/usr/bin/env python3
"""Writes the seeds of the `database` fuzz target into fuzz/corpus/database: the packaged
leaderboard and small boards made with SQLite itself, each showing the fuzzer one thing a
file on the device may hold (values of every type and size, NULLs, a table of other
columns, a view or a trigger in place of the plain table, a journal mode). Small pages
keep them small. The boards that once held the game up go to fuzz/regressions/database.
Usage: fuzz/database_seeds.py (run again after changing a board)."""
import os
import shutil
import sqlite3

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
corpus = os.path.join(root, "fuzz", "corpus", "database")
regressions = os.path.join(root, "fuzz", "regressions", "database")

PLAYER = "CREATE TABLE Player (id INTEGER PRIMARY KEY, username TEXT NOT NULL, country TEXT NOT NULL, score INTEGER NOT NULL)"
LOOSE = "CREATE TABLE Player (id, username, country, score)"
ROWS = [(1, "Anna", "DE", 4800), (2, "Bo", "SE", 3100), (3, "Chen", "CN", 1250), (4, "Dara", "IE", 900), (5, "Eli", "US", 20)]


def board(name, statements, rows=(), insert="INSERT INTO Player VALUES (?, ?, ?, ?)", wal=False, out=corpus):
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, name)
    for leftover in (path, path + "-wal", path + "-shm", path + "-journal"):
        if os.path.exists(leftover):
            os.remove(leftover)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 512")
    if wal:
        db.execute("PRAGMA journal_mode = WAL")
    for s in statements:
        db.execute(s)
    if rows:
        db.executemany(insert, rows)
    db.commit()
    if wal:
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.execute("VACUUM") if not wal else None
    db.close()
    for leftover in (path + "-wal", path + "-shm"):
        if os.path.exists(leftover):
            os.remove(leftover)


os.makedirs(corpus, exist_ok=True)
shutil.copyfile(os.path.join(root, "assets", "LeaderboardDB.db"), os.path.join(corpus, "LeaderboardDB.db"))
board("small.db", [PLAYER, "CREATE INDEX PlayerScore ON Player (score)"], ROWS)
board("values.db", [LOOSE], [
    (1, None, None, None),
    (2, "x" * 300, "../../etc", 9223372036854775807),
    (3, b"\xff\xfe\x00bytes", b"\xc3", -9223372036854775808),
    (4, "line\nbreak\x7f\x01", "", "12345"),
    (5, "\xe2\x80\xae\U0001F600 name", "DEU", 2.5e30),
    (6, "", "de", -7),
    (None, "no id", "FR", "not a number"),
    ("seven", "text id", "IT", 1e-300),
])
board("columns.db", ["CREATE TABLE Player (Score INTEGER, name TEXT, extra BLOB, id TEXT)"],
      [(5000, "Fay", b"\x00" * 40, "1"), (10, "Gus", None, "2")], "INSERT INTO Player VALUES (?, ?, ?, ?)")
board("without-rowid.db", ["CREATE TABLE Player (id INTEGER PRIMARY KEY, username TEXT, country TEXT, score INTEGER) WITHOUT ROWID"], ROWS)
board("view.db", ["CREATE TABLE People (id INTEGER PRIMARY KEY, username TEXT, country TEXT, score INTEGER)",
                  "CREATE VIEW Player AS SELECT id, username, country, score * 2 AS score FROM People"],
      ROWS, "INSERT INTO People VALUES (?, ?, ?, ?)")
board("trigger.db", [PLAYER, "CREATE TABLE Drift (id, was, now)",
                     "CREATE TRIGGER Drifted AFTER UPDATE ON Player BEGIN "
                     "INSERT INTO Drift VALUES (new.id, old.score, new.score); END"], ROWS)
board("wal.db", [PLAYER], ROWS, wal=True)
board("empty-table.db", [PLAYER])

# A view without end in place of the table: the count of the players above a score never
# finished, and the game stood still when the board was shown.
board("endless-view.db", ["CREATE VIEW Player AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                          "SELECT i AS id, 'P' || i AS username, 'DE' AS country, i AS score FROM n"],
      out=regressions)
