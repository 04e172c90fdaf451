#!/usr/bin/env python3
"""Has two T-SQL parsers that this project did not write read every client statement that the tests sent, as SQL
Server would be sent it. The test programs leave those statements in FOLDER/*.json (see tests/support/test.cpp).

    tests/tsqlparse.py FOLDER

A statement that the first parser rejects fails, unless it matches one of that parser's limits below; then the second
parser (tsqlparse.cjs) must read it. The second also reads the others, and fails any statement in which it finds what
SQL Server refuses though a grammar allows it. Statements read well once are remembered in FOLDER/../tsql-parsed, so
that a later run reads only new ones.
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

SERVICES = Path(__file__).resolve().parent / "services"
SECOND_PARSER = Path(__file__).resolve().parent / "tsqlparse.cjs"

# What the first parser's T-SQL grammar lacks, each with the statements it rejects for that reason.
PARSER_LIMITS = [
    (r"\Aset language ", "The parser knows no SET LANGUAGE."),
    (r"\Aselect\s+(distinct|all)\s+top\b", "The parser takes no TOP after DISTINCT or ALL."),
    (r"\boffset\s+(\d+|\?|\(\s*\d+\s*\))\s+rows?\b", "The parser knows no OFFSET ... FETCH."),
]

# What the second parser's grammar lacks of forms that change nothing, and the equal form that it is given instead.
SECOND_PARSER_LIMITS = [
    (r"\A(select)\s+all\s+(top\b)", r"\1 \2", "It takes no TOP after ALL, the quantifier that a select has anyway."),
    (r"\b(offset|fetch\s+(?:first|next))\s+@P\d+\s+(rows?)\b", r"\1 1 \2",
     "It takes a number of rows to skip or fetch, not a parameter."),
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


def second_parse(statements):
    """What the second parser makes of each statement: None when it reads it well, else a dict saying why not."""
    for pattern, replacement, _ in SECOND_PARSER_LIMITS:
        statements = [re.sub(pattern, replacement, s, flags=re.I) for s in statements]
    answer = subprocess.run(["node", str(SECOND_PARSER), str(SERVICES)], input=json.dumps(statements),
                            capture_output=True, text=True, check=False)
    if answer.returncode != 0:
        sys.exit(f"The second T-SQL parser failed: {answer.stderr}")
    return json.loads(answer.stdout)


def main():
    folder = Path(sys.argv[1])
    statements = set()
    for file in folder.glob("*.json"):
        statements.update(json.loads(file.read_text(encoding="utf-8")))
    version = subprocess.run(["sqlfluff", "--version"], capture_output=True, text=True, check=True).stdout
    version += (SERVICES / "node_modules" / "node-sql-parser" / "package.json").read_text()
    version += SECOND_PARSER.read_text()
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
    excused = [s for s in rejected if s not in unexplained]
    second = dict(zip(new, second_parse([with_named_markers(s) for s in new]))) if new else {}
    refused = {s: answer["refused"] for s, answer in second.items() if answer and "refused" in answer}
    unread = {s: second[s]["unread"] for s in excused if second[s] and "unread" in second[s]}
    failed = set(unexplained) | set(refused) | set(unread)
    with memory.open("a") as out:
        out.writelines(key(s) + "\n" for s in new if s not in failed)
    print(f"T-SQL parser: {len(statements)} client statements, {len(new)} read now, "
          f"{len(excused)} within its known limits, {len(excused) - len(unread)} of them read by the second parser")
    for sql in unexplained:
        print(f"--- rejected:\n{sql}\n", file=sys.stderr)
    for sql, why in unread.items():
        print(f"--- read by neither parser ({why}):\n{sql}\n", file=sys.stderr)
    for sql, why in refused.items():
        print(f"--- refused by SQL Server's rules ({why}):\n{sql}\n", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
