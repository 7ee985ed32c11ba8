#!/usr/bin/env python3
"""The path check over a small tree: each call that names a file by its path is found, in every
folder (the desktop host's too), unless the allowed list gives it with its reason; what opens
nothing is not; a listed call no longer there is named.

    scripts/tests/path_opens_check_test.py <source folder>
"""

import pathlib
import subprocess
import sys
import tempfile

# A line of code, and whether the check finds it.
CASES = [
    ('QPixmap pixmap(qstr(picture.path));', True),
    ('return QPixmap(qstr(path));', True),
    ('QImageReader reader(path);', True),
    ('const QIcon icon(QStringLiteral("/x/logo.png"));', True),
    ('image.load(QString::fromStdString(path));', True),
    ('QFile in(path);', True),
    ('if (QFileInfo::exists(path))', True),
    ('printer.setOutputFileName(path);', True),
    ('QDesktopServices::openUrl(QUrl::fromLocalFile(path));', True),
    ('if (std::filesystem::exists(path, ec))', True),
    ('if (!fs::is_regular_file(path, ec))', True),
    ('return fs::is_directory(path, ec);', True),
    ('const auto f = fs::weakly_canonical(path, ec);', True),
    ('const auto s = std::filesystem::symlink_status(path, ec);', True),
    ('void* h = dlopen(name, RTLD_NOW);', True),
    ('const int fd = ::open(path.c_str(), O_RDONLY);', True),
    # Nothing opened.
    ('const QByteArray name = QFile::encodeName(path);', False),
    ('dialog.setDirectory(QDir::homePath());', False),
    ('QPixmap picturePixmap(const forms::Picture& picture, QSize size);', False),
    ('QPixmap pixmap;', False),
    ('const auto p = fs::path(path).lexically_normal();', False),
    ('// QPixmap(path) in a comment', False),
    ('say("QPixmap(path) in a text");', False),
    ('bottone.load(1);', False),
    ('#include <QFile>', False),
]


def main():
    check = pathlib.Path(sys.argv[1]).resolve() / "scripts" / "path_opens_check.py"
    failures = []
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp)
        (root / "scripts").mkdir()
        for folder in ("platform/qt", "common/report"):
            (root / folder).mkdir(parents=True)
            lines = [line for line, _ in CASES] + ["QPixmap allowed(qstr(kept));"]
            (root / folder / "x.cpp").write_text("\n".join(lines) + "\n", encoding="utf-8")
        (root / "platform/qt/tests").mkdir()
        (root / "platform/qt/tests/x_test.cpp").write_text("QFile in(path);\n", encoding="utf-8")
        (root / "scripts/path_opens.allowed").write_text(
            "# file | code | why\n"
            "platform/qt/x.cpp | QPixmap allowed(qstr(kept)) | a reason\n"
            "common/report/x.cpp | QPixmap allowed(qstr(kept)) | a reason\n"
            "common/report/gone.cpp | ::open(gone | a reason\n",
            encoding="utf-8",
        )
        result = subprocess.run([sys.executable, str(check), str(root)], capture_output=True,
                                text=True)
        out = result.stdout
        if result.returncode == 0:
            failures.append("the check passed a tree with openings by path")
        for folder in ("platform/qt", "common/report"):
            for n, (line, found) in enumerate(CASES, 1):
                where = f"{folder}/x.cpp:{n}:"
                if (where in out) != found:
                    failures.append(f"{where} {line}: {'not found' if found else 'found'}")
            if f"{folder}/x.cpp:{len(CASES) + 1}:" in out:
                failures.append(f"{folder}: an allowed line was found")
        if "x_test.cpp" in out:
            failures.append("a test's helper was looked at")
        if "listed and not found: common/report/gone.cpp" not in out:
            failures.append("a listed call no longer there was not named")
    for f in failures:
        print(f)
    if failures:
        print(out)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
