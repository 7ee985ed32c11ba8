#!/usr/bin/env python3
"""Fails when a program opens, looks at, removes or renames a file by a path string outside the
file layer's own routines, whose calls reach every file below a folder the program holds through
that folder's descriptor, never through a link put in its place. Every folder of the tree is
looked at (the desktop host too, whose Qt classes would open a picture or a file by its name),
but for the tests, their helpers, fuzzers, benches and build folders. A call that must stay is
listed in scripts/path_opens.allowed with why it is safe; a listed call no longer found fails
too, so that the list says what is there.

    scripts/path_opens_check.py <source folder>
"""

import pathlib
import re
import sys

# Calls that name a file by a path to the system or to a library.
CALLS = [
    (r"\b(std::)?f(re)?open\s*\(", "fopen"),
    (r"std::(i|o)?fstream\b", "a stream opened by path"),
    (r"(?<![\w.>])::open\s*\(", "::open"),
    (r"\bopenat2?\s*\(\s*AT_FDCWD", "openat on a path"),
    (r"\bopendir\s*\(", "opendir"),
    (r"(?<![\w>)\]])::l?stat\s*\(", "stat"),
    (r"(?<![\w>)\]])::(unlink|rename|mkdir|rmdir|truncate|access|chmod|chown|link|symlink|readlink|realpath|"
     r"utime|utimes|remove)\s*\(", "a path call"),
    (r"std::rename\s*\(|std::remove\s*\((?:[^,()]|\([^()]*\))*\)", "std::remove or std::rename"),
    (r"\b(std::filesystem|fs)::(remove|remove_all|rename|copy|copy_file|create_directory|"
     r"create_directories|create_symlink|create_directory_symlink|create_hard_link|resize_file|"
     r"permissions|last_write_time|file_size|(recursive_)?directory_iterator|directory_entry|"
     r"exists|is_regular_file|is_directory|is_symlink|is_empty|is_fifo|is_socket|is_block_file|"
     r"is_character_file|is_other|status|symlink_status|canonical|weakly_canonical|equivalent|"
     r"hard_link_count|space|read_symlink|relative|proximate)\b", "std::filesystem"),
    (r"\bdlopen\s*\(", "dlopen"),
    # Qt's classes of files and folders (their names joined or converted, QFile::encodeName,
    # QDir::homePath and the like, open nothing), and those that read or write a file they are
    # given the name of.
    (r"\bQ(File|Dir|SaveFile|DirIterator|FileInfo|LockFile|TemporaryFile|TemporaryDir|"
     r"FileSystemModel|FileSystemWatcher|Settings|Library|PluginLoader|ImageReader|ImageWriter|"
     r"Movie|PdfWriter|SvgRenderer|TextStream)\b"
     r"(?!::(encodeName|decodeName|homePath|toNativeSeparators|fromNativeSeparators|separator|"
     r"cleanPath|tempPath|rootPath|currentPath)\b)", "Qt's files"),
    # A picture of Qt made from something given: a file's name, or what was read already.
    (r"\bQ(Pixmap|Image|Icon|Bitmap)\b\s*(\w+\s*)?[({]\s*(?!const\b)[^)}\s]", "a Qt picture made"),
    (r"\.(load|save)\s*\(\s*(qstr|QString|QStringLiteral|QLatin1String)\b", "a Qt picture read"),
    (r"\b(setOutputFileName|addApplicationFont|fromLocalFile|setStandardInputFile|"
     r"setStandardOutputFile|setStandardErrorFile|setFileName)\s*\(", "a Qt call given a file"),
]
PATTERNS = [(re.compile(p), what) for p, what in CALLS]

# Not the programs: tests, their helpers, fuzzers, benches and build folders.
SKIPPED = re.compile(r"(^|/)(tests|testing|fuzz|bench|build[^/]*|scripts)(/|$)")


def code_lines(text):
    """The lines of a source with comments and string literals blanked."""
    out = []
    in_block = False
    for line in text.split("\n"):
        result = []
        i = 0
        while i < len(line):
            if in_block:
                end = line.find("*/", i)
                if end < 0:
                    i = len(line)
                    continue
                in_block = False
                i = end + 2
                continue
            if line.startswith("//", i):
                break
            if line.startswith("/*", i):
                in_block = True
                i += 2
                continue
            c = line[i]
            if c == '"' or c == "'":
                j = i + 1
                while j < len(line) and line[j] != c:
                    j += 2 if line[j] == "\\" else 1
                result.append(c + " " * max(0, j - i - 1) + c)
                i = j + 1
                continue
            result.append(c)
            i += 1
        out.append("".join(result))
    return out


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    allowed = []
    listing = root / "scripts" / "path_opens.allowed"
    for n, line in enumerate(listing.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        # The code may hold "|": the file is before the first, the reason after the last.
        parts = line.split("|")
        entry = [parts[0].strip(), "|".join(parts[1:-1]).strip(), parts[-1].strip()]
        if len(parts) < 3 or not all(entry):
            print(f"{listing}:{n}: expected 'file | code | why'")
            return 1
        allowed.append([entry[0], entry[1], False])
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if SKIPPED.search(rel):
            continue
        lines = code_lines(path.read_text(encoding="utf-8", errors="replace"))
        for n, line in enumerate(lines, 1):
            if line.lstrip().startswith("#include"):
                continue
            for pattern, what in PATTERNS:
                if not pattern.search(line):
                    continue
                entry = next((a for a in allowed if a[0] == rel and a[1] in line), None)
                if entry:
                    entry[2] = True
                else:
                    found.append(f"{rel}:{n}: {what}: {line.strip()}")
                break
    for rel, code, seen in allowed:
        if not seen:
            found.append(f"{listing.name}: listed and not found: {rel} | {code}")
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
