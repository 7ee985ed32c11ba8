#pragma once
// The one application object of a Qt test binary, made on first use and never destroyed:
// Qt's own static objects (the test input devices among them) outlive the exit handlers that
// would destroy a static application, and a late destruction crashes.
//
// On the offscreen platform the tests' screen is 1280x1024, the X server's of the checks at a
// real screen, rather than the platform's own 800x600: the suite's windows are laid out for a
// screen of 1024x768 or more, and a window larger than its screen is fitted to it.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace qthost::testing {

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "qthost_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The platform reads the file as the application is made; each test process has its
        // own.
        const QString path = QDir::temp().filePath(
            QStringLiteral("amb-offscreen-screen-%1.json").arg(static_cast<qint64>(getpid())));
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform == "offscreen") {
            QFile config(path);
            if (config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                config.write(R"({"screens": [{"name": "OffscreenScreen", "x": 0, "y": 0,
                                 "width": 1280, "height": 1024, "logicalDpi": 96}]})");
                config.close();
                qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
            }
        }
        auto* made = new QApplication(argc, argv);
        // The programs a test starts find the platform as it was given.
        if (platform == "offscreen") {
            qputenv("QT_QPA_PLATFORM", platform);
            QFile::remove(path);
        }
        return made;
    }();
    return *app;
}

} // namespace qthost::testing
