#pragma once
// The one application object of a Qt test binary, made on first use and never destroyed:
// Qt's own static objects (the test input devices among them) outlive the exit handlers that
// would destroy a static application, and a late destruction crashes.

#include <QApplication>

namespace qthost::testing {

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "qthost_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace qthost::testing
