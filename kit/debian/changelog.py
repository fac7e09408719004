#!/usr/bin/env python3
"""Writes a package's Debian changelog (gzip, no time stamp) from CHANGELOG.md.

usage: changelog.py CHANGELOG.md PACKAGE VERSION MAINTAINER OUT.gz

Each "## VERSION (YYYY-MM-DD)" section becomes one entry, its "### Added",
"### Changed" and "### Fixed" items its lines. The newest section must be
VERSION, so the package's changelog, the project's version and --version
agree; otherwise nothing is written and the exit code is 1.
"""

import datetime
import gzip
import re
import sys
import textwrap


def sections(text):
    found = []
    for block in re.split(r"^## ", text, flags=re.M)[1:]:
        head, _, body = block.partition("\n")
        match = re.fullmatch(r"(\S+) \((\d{4}-\d{2}-\d{2})\)\s*", head)
        if not match:
            sys.exit(f"changelog.py: a version heading must read '## X.Y.Z (YYYY-MM-DD)': '## {head}'")
        items, kind = [], ""
        for line in body.splitlines():
            if line.startswith("### "):
                kind = line[4:].strip()
            elif line.startswith("- "):
                items.append([kind, line[2:].strip()])
            elif line.startswith("  ") and items:
                items[-1][1] += " " + line.strip()
        found.append((match.group(1), match.group(2), items))
    return found


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    source, package, version, maintainer, out = sys.argv[1:]
    entries = sections(open(source, encoding="utf-8").read())
    if not entries or entries[0][0] != version:
        newest = entries[0][0] if entries else "none"
        sys.exit(f"changelog.py: CHANGELOG.md's newest version is {newest}, the project's is {version}")
    lines = []
    for number, date, items in entries:
        lines += [f"{package} ({number}) unstable; urgency=medium", ""]
        for kind, text in items:
            # Debian's changelog is plain text: the Markdown code marks go.
            text = text.replace("`", "")
            lines += textwrap.wrap(f"{kind}: {text}", 76, initial_indent="  * ", subsequent_indent="    ")
        day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        lines += ["", f" -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S +0000')}", ""]
    with open(out, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as packed:
            packed.write("\n".join(lines).encode("utf-8"))


if __name__ == "__main__":
    main()
