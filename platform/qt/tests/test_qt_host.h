#pragma once
// The desktop host of a Qt test: the one application of the binary and a window registry of
// its own in a temporary folder, so that tests do not see each other's windows.
//
//     qthost::testing::TestQtHost host;
//     program.start();                       // on `host`
//     QWidget* window = host.window(form);

#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"

#include <QTemporaryDir>

namespace qthost::testing {

struct RegistryFolder
{
    QTemporaryDir registryFolder;
};

class TestQtHost : private RegistryFolder, public qthost::QtHost
{
public:
    TestQtHost() : qthost::QtHost((application(), options(registryFolder))) {}

private:
    static qthost::QtHostOptions options(const QTemporaryDir& folder)
    {
        qthost::QtHostOptions o;
        o.registryFolder = folder.filePath(QStringLiteral("registro"));
        return o;
    }
};

} // namespace qthost::testing
