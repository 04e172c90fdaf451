#!/usr/bin/env python3
"""Has a T-SQL parser that this project did not write read every client statement that the tests sent, as SQL Server
would be sent it. The test programs leave those statements in FOLDER/*.json (see tests/support/test.cpp).

    tests/tsqlparse.py FOLDER

A statement that the parser rejects fails, unless it matches one of the parser's limits below. Statements read well
once are remembered in FOLDER/../tsql-parsed, so that a later run reads only new ones.
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# What the parser's T-SQL grammar lacks, each with the statements it rejects for that reason.
PARSER_LIMITS = [
    (r"\Aset language ", "The parser knows no SET LANGUAGE."),
    (r"\Aselect\s+(distinct|all)\s+top\b", "The parser takes no TOP after DISTINCT or ALL."),
    (r"\noffset 0 rows fetch next \d+ rows only\Z", "The parser knows no OFFSET ... FETCH."),
]

TOKEN = re.compile(r"'(?:[^']|'')*'|\"[^\"]*\"|\[[^\]]*\]|--[^\n]*|/\*.*?\*/|\?", re.S)


def with_named_markers(sql):
    """The statement with each "?" outside literals and comments as the driver sends it: @P1, @P2, ..."""
    count = 0

    def name(match):
        nonlocal count
        if match.group() != "?":
            return match.group()
        count += 1
        return f"@P{count}"

    return TOKEN.sub(name, sql)


def parse(path):
    """The names of the files, under the path, that the parser could not read whole, and how many it read."""
    answer = subprocess.run(
        ["sqlfluff", "parse", "--dialect", "tsql", "--format", "json", str(path)],
        capture_output=True, text=True, check=False)
    try:
        files = json.loads(answer.stdout)
    except json.JSONDecodeError:
        # The parser itself fails on some statements; then each is read alone, and one that it fails on is rejected.
        if path.is_file():
            return {path.name}, 1
        results = [parse(file) for file in sorted(path.iterdir())]
        return set().union(*(names for names, _ in results)), sum(read for _, read in results)
    return {Path(f["filepath"]).name for f in files if '"unparsable"' in json.dumps(f)}, len(files)


def main():
    folder = Path(sys.argv[1])
    statements = set()
    for file in folder.glob("*.json"):
        statements.update(json.loads(file.read_text(encoding="utf-8")))
    version = subprocess.run(["sqlfluff", "--version"], capture_output=True, text=True, check=True).stdout
    memory = folder.parent / "tsql-parsed"
    remembered = set(memory.read_text().split()) if memory.exists() else set()

    def key(sql):
        return hashlib.sha256((version + sql).encode()).hexdigest()

    new = sorted(s for s in statements if key(s) not in remembered)
    jobs = min(len(new), max(1, (os.cpu_count() or 2) // 2))
    rejected = []
    with tempfile.TemporaryDirectory() as work:
        chunks = [Path(work, str(j)) for j in range(jobs)]
        for j, chunk in enumerate(chunks):
            chunk.mkdir()
            for i in range(j, len(new), jobs):
                Path(chunk, f"{i:05}.sql").write_text(with_named_markers(new[i]) + "\n", encoding="utf-8")
        read = 0
        with ThreadPoolExecutor(jobs or 1) as pool:
            for unparsable, count in pool.map(parse, chunks):
                rejected += [new[int(name[:-4])] for name in unparsable]
                read += count
        if read != len(new):
            sys.exit(f"sqlfluff read {read} of {len(new)} statements")
    unexplained = [s for s in rejected if not any(re.search(p, s, re.I) for p, _ in PARSER_LIMITS)]
    with memory.open("a") as out:
        out.writelines(key(s) + "\n" for s in new if s not in rejected)
    print(f"T-SQL parser: {len(statements)} client statements, {len(new)} read now, "
          f"{len(rejected) - len(unexplained)} within its known limits")
    for sql in unexplained:
        print(f"--- rejected:\n{sql}\n", file=sys.stderr)
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
