#include "platform/qt/italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qthost {

bool useItalian()
{
    static int loaded = -1;
    if (loaded >= 0)
        return loaded == 1;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);
    // "qt_it" gathers the catalogues of the Qt modules; "qtbase_it" alone serves where the
    // gathering file is not installed.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    const bool found =
        translator->load(italian, QStringLiteral("qt"), QStringLiteral("_"), folder) ||
        translator->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    if (found)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    loaded = found ? 1 : 0;
    return found;
}

} // namespace qthost
