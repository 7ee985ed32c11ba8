#pragma once
// The one application object of a Qt test binary, made on first use and kept until exit.

#include <QApplication>

namespace qthost::testing {

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "qthost_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace qthost::testing
