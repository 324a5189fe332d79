#!/usr/bin/env python3
"""Lists runs of lines that stand to the letter in two folders that must not share them.

A fighter's folder holds only its own rules; what two fighters write alike
belongs to the framework, and a fighter that writes out one of the
framework's steps copies it. By default this walks every fighter folder of
both games (fighters/<name>/, earlier/fighters/<name>/ and the shared
common/fighters/<name>/, the .cpp and .h files, whichever exist) and
compares each with every other one and with its own game's framework
(battle/ for the later game, earlier/battle/ for the earlier one, and
common/battle/ for both). It prints each run of MIN or more lines (default 6) that
stands identically in two such places, longest first, then exits 1; with
none it prints "no copies" and exits 0.

With --earlier it compares each of the later game's folders (battle/,
shell/, scenario/, netplay/, fighters/ and each fighters/<name>/) with its
counterpart under earlier/ instead: what both games write alike belongs in
common/. --all runs both comparisons (a run both find is listed once).

What counts as a line: leading and trailing white space is dropped and inner
white space is folded, so re-indenting a copy does not hide it. Blank lines,
comment-only lines and lines of lone punctuation (a brace, "};", "});")
are passed over, as they carry no rule; every other line must match
character for character. Copies inside one fighter's folder, or inside one
game's framework, are that folder's own business and are not listed.

With --known FILE, the runs that FILE lists (one per line: "PATH_A ~ PATH_B
DIGEST", the digest that the listing prints, "#" starting a comment) are
reported as known and do not fail the check, so a new copy still does; a
listed run no longer found fails it, so the list only shrinks as runs are
folded.

Usage: scripts/fighter-copies.py [--min N] [--root DIR] [--earlier | --all] [--known FILE]
"""

import argparse
import hashlib
import os
import re
import sys
from collections import defaultdict

SOURCE_ENDINGS = (".cpp", ".h")
PUNCTUATION_ONLY = re.compile(r"^[{}()\[\];,]*$")


def significant_lines(path):
    """(line number, folded text) for every line that can carry a rule."""
    out = []
    in_block_comment = False
    with open(path, encoding="utf-8", errors="replace") as handle:
        for number, raw in enumerate(handle, 1):
            text = " ".join(raw.split())
            if in_block_comment:
                if "*/" in text:
                    in_block_comment = False
                    text = text.split("*/", 1)[1].strip()
                else:
                    continue
            if text.startswith("/*") and "*/" not in text:
                in_block_comment = True
                continue
            if not text or text.startswith("//") or PUNCTUATION_ONLY.match(text):
                continue
            out.append((number, text))
    return out


GAMES = (("later", ""), ("earlier", "earlier"))


def source_files(top):
    for dirpath, dirs, files in os.walk(top):
        dirs.sort()
        for file in sorted(files):
            if file.endswith(SOURCE_ENDINGS):
                yield os.path.join(dirpath, file)


def fighter_files(root):
    """(group, path) for each fighter folder of either game and each game's
    framework: a fighter's group is ("fighter", game, name), a framework's
    ("framework", game). common/battle/ is both games' framework (game
    "common"), and common/fighters/<name>/ the fighter code both share."""
    for game, prefix in GAMES + (("common", "common"),):
        framework = os.path.join(root, prefix, "battle")
        if os.path.isdir(framework):
            for path in source_files(framework):
                yield ("framework", game), path
        fighters_dir = os.path.join(root, prefix, "fighters")
        if not os.path.isdir(fighters_dir):
            continue
        for name in sorted(os.listdir(fighters_dir)):
            folder = os.path.join(fighters_dir, name)
            if os.path.isdir(folder):
                for path in source_files(folder):
                    yield ("fighter", game, name), path


GAME_FOLDERS = ("battle", "shell", "scenario", "netplay", "fighters")


def game_files(root):
    """(counterpart key, path) for both games' folders; the key of a later-game
    file and of its earlier/ counterpart differ only by the game mark, so
    files pair up only with their own counterpart folder."""
    for game, prefix in GAMES:
        for folder in GAME_FOLDERS:
            top = os.path.join(root, prefix, folder)
            if not os.path.isdir(top):
                continue
            for path in source_files(top):
                relative = os.path.relpath(path, top).split(os.sep)
                key = folder
                if folder == "fighters" and len(relative) > 1:
                    key = folder + "/" + relative[0]
                yield (key, game), path


def fighter_pairs(group_a, group_b):
    """Two fighter folders, or a fighter folder and its own game's framework."""
    if group_a == group_b:
        return False
    if group_a[0] == "fighter" and group_b[0] == "fighter":
        return True
    if "fighter" not in (group_a[0], group_b[0]):
        return False
    return group_a[1] == group_b[1] or "common" in (group_a[1], group_b[1])


def counterpart_pairs(group_a, group_b):
    return group_a[0] == group_b[0] and group_a[1] != group_b[1]


def find_runs(root, min_lines, earlier=False):
    listing = game_files(root) if earlier else fighter_files(root)
    pairs_with = counterpart_pairs if earlier else fighter_pairs
    files = []  # (group, path, lines)
    windows = defaultdict(list)  # window text -> [(file index, start)]
    for group, path in listing:
        lines = significant_lines(path)
        index = len(files)
        files.append((group, os.path.relpath(path, root), lines))
        texts = [text for _, text in lines]
        for start in range(len(texts) - min_lines + 1):
            windows["\n".join(texts[start : start + min_lines])].append((index, start))

    # Window starts shared by a pair of files in different folders.
    pair_starts = defaultdict(set)
    for places in windows.values():
        if len(places) < 2:
            continue
        for i, (file_a, start_a) in enumerate(places):
            for file_b, start_b in places[i + 1 :]:
                if not pairs_with(files[file_a][0], files[file_b][0]):
                    continue
                if (file_a, start_a) > (file_b, start_b):
                    file_a, start_a, file_b, start_b = file_b, start_b, file_a, start_a
                pair_starts[(file_a, file_b)].add((start_a, start_b))

    # Overlapping windows on one diagonal make one run.
    runs = []
    for (file_a, file_b), starts in pair_starts.items():
        for start_a, start_b in sorted(starts):
            if (start_a - 1, start_b - 1) in starts:
                continue
            length = min_lines
            while (start_a + length - min_lines + 1, start_b + length - min_lines + 1) in starts:
                length += 1
            lines_a = files[file_a][2]
            lines_b = files[file_b][2]
            text = "\n".join(t for _, t in lines_a[start_a : start_a + length])
            runs.append(
                (
                    length,
                    files[file_a][1],
                    lines_a[start_a][0],
                    lines_a[start_a + length - 1][0],
                    files[file_b][1],
                    lines_b[start_b][0],
                    lines_b[start_b + length - 1][0],
                    hashlib.sha1(text.encode("utf-8")).hexdigest()[:12],
                )
            )
    runs.sort(key=lambda run: (-run[0], run[1], run[2], run[4], run[5]))
    return runs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--min", type=int, default=6, help="lines a run needs (default 6)")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--earlier", action="store_true", help="compare each game folder with earlier/")
    mode.add_argument("--all", action="store_true", help="both comparisons")
    parser.add_argument("--known", help="runs listed there do not fail the check")
    args = parser.parse_args()
    if args.min < 2:
        parser.error("--min must be 2 or more")
    known = set()
    if args.known:
        try:
            with open(args.known, encoding="utf-8") as handle:
                for number, raw in enumerate(handle, 1):
                    fields = raw.split("#", 1)[0].split()
                    if not fields:
                        continue
                    if len(fields) != 4 or fields[1] != "~":
                        print(f"{args.known}:{number}: expected PATH_A ~ PATH_B DIGEST")
                        return 2
                    known.add((fields[0], fields[2], fields[3]))
        except OSError as error:
            print(f"{args.known}: {error.strerror}")
            return 2
    found = set()
    comparisons = []
    if not args.earlier:
        comparisons.append((False, "between fighter folders and their frameworks"))
    if args.earlier or args.all:
        comparisons.append((True, "between the games' folders"))
    status = 0
    listed = set()
    for earlier, between in comparisons:
        runs = [run for run in find_runs(args.root, args.min, earlier) if run not in listed]
        listed.update(runs)
        new_runs = 0
        for length, path_a, first_a, last_a, path_b, first_b, last_b, digest in runs:
            key = (path_a, path_b, digest)
            found.add(key)
            mark = "known " if key in known else ""
            new_runs += 0 if key in known else 1
            print(f"{mark}{length:3d} {path_a}:{first_a}-{last_a} ~ {path_b}:{first_b}-{last_b} {digest}")
        if new_runs:
            print(f"{new_runs} copies of {args.min} or more lines {between}")
            status = 1
        elif runs:
            print(f"no new copies {between} ({len(runs)} known)")
        else:
            print(f"no copies {between}")
    # The list names runs of the fighter comparison: whether one is gone can
    # only be told when that comparison ran.
    stale = known - found if not args.earlier else set()
    for path_a, path_b, digest in sorted(stale):
        print(f"listed as known but no longer found: {path_a} ~ {path_b} {digest}")
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
