#!/usr/bin/env python3
"""Writes the guide's reference page, one entry per call of corvella.h.

usage: reference.py HEADER RUNTIME_DIR DOCS_DIR OUT.md

Every entry is made from the header itself (the family, the signature and
its trailing comment: what the call does, returns and returns on failure),
the misuse lines the runtime prints for it (found in the runtime's sources
as "Name - problem" texts, or written in reference-notes.ini where the text
is built at run time), and the guide's page and examples that use it.

The page is checked against the header as it is made: a call whose
declaration has no comment, or for which neither the sources nor the notes
give a misuse line (or say it has none), stops the guide's build, and so
does a note for a call the header no longer declares.
"""

import configparser
import pathlib
import re
import sys

# The family banners of the header and the guide page that explains each.
FAMILY_PAGES = {
    "Entry points": "tutorial/index.md",
    "Images": "families/images.md",
    "Views": "families/views.md",
    "Bitmaps": "families/bitmaps.md",
    "Draw": "families/draw.md",
    "Touch": "families/touch.md",
    "Buttons": "families/buttons.md",
    "Text": "families/text.md",
    "Edit fields": "families/edit.md",
    "Strings": "families/strings.md",
    "Sound": "families/sound.md",
    "Files": "families/files.md",
    "Network": "families/http.md",
    "Timers": "families/timers.md",
    "Device": "families/device.md",
    "Orientation": "families/orientation.md",
    "Diagnostics": "families/diagnostics.md",
}

BANNER = re.compile(r"^// -{10,} (.+)$")
# One declaration per line: return type, name, parameters, an optional
# attribute macro, and the trailing comment.
DECLARATION = re.compile(
    r"^(?P<ret>[A-Za-z_][\w\s\*]*?[\s\*])(?P<name>[A-Z]\w*)\((?P<params>[^;]*)\)"
    r"(?:\s+CORVELLA_\w+\([^)]*\))?;\s*(?://\s*(?P<comment>.*))?$"
)
# A misuse text in the runtime's sources: "Name - problem", "Name error - problem".
MISUSE = re.compile(r'"((?P<name>[A-Z]\w*)(?: error)? - (?:[^"\\]|\\.)*)"')
# The handle check a family shares, and the calls that use it.
HANDLE_PROBLEM = re.compile(r'DiagHandleValid\([^;]*?,\s*call,\s*"([^"]*)"\)')
HANDLE_CHECK = re.compile(r'\bExists\("([A-Z]\w*)"')


class Call:
    def __init__(self, name, family):
        self.name = name
        self.family = family
        self.signatures = []
        self.comments = []
        self.misuse = []
        self.context = ""


def fail(message):
    sys.exit("reference: " + message)


def read_header(path):
    """The calls in header order, with their family's opening comment."""
    calls = {}
    intros = {}
    family = None
    pending = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        banner = BANNER.match(line)
        if banner:
            family = banner.group(1).strip()
            if family not in FAMILY_PAGES:
                fail(f"{path}:{number}: the family '{family}' has no guide page in reference.py")
            intros[family] = []
            pending = intros[family]
            continue
        if family is None:
            continue
        if line.startswith("//"):
            pending.append(line[2:].strip())
            continue
        declaration = DECLARATION.match(line.strip())
        if not declaration:
            continue
        name = declaration.group("name")
        if not declaration.group("comment"):
            fail(f"{path}:{number}: {name} has no comment saying what it returns")
        call = calls.setdefault(name, Call(name, family))
        # A comment between two calls of a family explains the calls below it.
        if pending is not intros[family] and pending and not call.context:
            call.context = " ".join(pending)
        pending = []
        signature = line.split(";")[0].strip() + ";"
        signature = re.sub(r"\s+CORVELLA_\w+\([^)]*\)", "", signature)
        call.signatures.append(re.sub(r"\s+", " ", signature))
        call.comments.append(declaration.group("comment").strip())
    return calls, intros


def read_misuse(runtime, calls):
    """Every "Name - problem" text of the runtime's sources, by call."""
    for source in sorted(runtime.rglob("*.cpp")):
        text = source.read_text(errors="replace")
        for match in MISUSE.finditer(text):
            call = calls.get(match.group("name"))
            if not call:
                continue
            line = match.group(1)
            ends = line.endswith("\\n")
            line = line[:-2] if ends else line
            line = line.replace('\\"', '"').replace("%s", "<text>").replace("%d", "<number>")
            entry = line + ("" if ends else "  (no line end)")
            if entry not in call.misuse:
                call.misuse.append(entry)
        # A family's handle check prints "Name - problem" through one helper:
        # Exists("Name", h) with the problem given to DiagHandleValid.
        problem = HANDLE_PROBLEM.search(text)
        if not problem:
            continue
        for match in HANDLE_CHECK.finditer(text):
            call = calls.get(match.group(1))
            entry = f"{match.group(1)} - {problem.group(1)}"
            if call and entry not in call.misuse:
                call.misuse.append(entry)


def read_notes(path, calls):
    notes = configparser.ConfigParser(interpolation=None)
    notes.optionxform = str
    notes.read(path)
    extra = {}
    for name in notes.sections():
        if name not in calls:
            fail(f"{path}: a note for {name}, which corvella.h does not declare")
        section = notes[name]
        for line in section.get("misuse", "").strip().splitlines():
            if line.strip() and line.strip() not in calls[name].misuse:
                calls[name].misuse.append(line.strip())
        extra[name] = section.get("note", "").strip()
    return extra


def find_uses(docs, calls):
    """Which examples and pages name each call."""
    uses = {name: [] for name in calls}
    examples = sorted((docs / "examples").rglob("*.cpp"))
    for source in examples:
        words = set(re.findall(r"\b[A-Z]\w*\b", source.read_text()))
        rel = source.relative_to(docs / "examples")
        page = "tutorial/index.md" if rel.parts[0] == "tutorial" else f"families/{rel.parts[0]}.md"
        for name in calls:
            if name in words:
                uses[name].append((f"examples/{rel}", page))
    return uses


def misuse_item(line):
    """A printed line in code type; prose and the no-line-end mark as text."""
    if line.startswith("("):
        return f"- {line[1:-1] if line.endswith(')') else line}"
    mark = "  (no line end)"
    if line.endswith(mark):
        return f"- `{line[:-len(mark)]}` (no line end)"
    return f"- `{line}`"


def write_page(out, calls, intros, notes, uses):
    lines = [
        "# Reference",
        "",
        "One entry per call of `corvella.h`, in the header's order: its",
        "declaration, what it does and returns (the header's own line), the",
        "lines it prints when it is misused, and where the guide shows it.",
        "This page is made from the header when the guide is built, and the",
        "build stops if a call has no entry. Misuse lines are printed through",
        "the diagnostic channel (standard error and `--log`); `<text>` and",
        "`<number>` stand for what the call was given. A line marked \"no line",
        "end\" is printed without one, so the next line runs on after it.",
        "",
    ]
    family = None
    for call in calls.values():
        if call.family != family:
            family = call.family
            page = FAMILY_PAGES[family]
            lines += [f"## {family}", ""]
            intro = " ".join(intros.get(family, []))
            if intro:
                lines += [intro, ""]
            lines += [f"Explained with a complete example on [its page]({page}).", ""]
        lines += [f"### {call.name}", "", "```cpp"] + call.signatures + ["```", ""]
        for signature, comment in zip(call.signatures, call.comments):
            prefix = f"`{signature}` " if len(call.signatures) > 1 else ""
            lines += [f"{prefix}What it does and returns: {comment}.", ""]
        if call.context:
            lines += [call.context, ""]
        if notes.get(call.name):
            lines += [notes[call.name], ""]
        misuse = call.misuse
        if misuse == ["none"]:
            lines += ["Misuse: none; the call refuses nothing and prints nothing.", ""]
        else:
            lines += ["Misuse:", ""] + [misuse_item(m) for m in misuse] + [""]
        home = FAMILY_PAGES[call.family]
        pages = {home: []}
        for source, page in uses[call.name]:
            pages.setdefault(page, []).append(pathlib.PurePath(source).name)
        shown = []
        for page, sources in pages.items():
            title = pathlib.PurePath(page).stem if page != "tutorial/index.md" else "tutorial"
            text = f"[{title}]({page})"
            if sources:
                text += " (" + ", ".join(f"`{name}`" for name in sources) + ")"
            shown.append(text)
        lines += ["Shown on: " + "; ".join(shown) + ".", ""]
    out.write_text("\n".join(lines))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    header, runtime, docs, out = map(pathlib.Path, sys.argv[1:])
    calls, intros = read_header(header)
    read_misuse(runtime, calls)
    notes = read_notes(docs / "reference-notes.ini", calls)
    missing = [name for name, call in calls.items() if not call.misuse]
    if missing:
        fail("no misuse line found or written for: " + " ".join(missing)
             + " (add it, or 'misuse = none', to docs/reference-notes.ini)")
    write_page(out, calls, intros, notes, find_uses(docs, calls))
    print(f"reference: {len(calls)} calls")


if __name__ == "__main__":
    main()
