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
    // "qtbase_it" holds every text of the widgets and dialogs the suite uses; "qt_it", which
    // gathers the catalogues of all Qt modules and loads each, serves where it is missing.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    const bool found =
        translator->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        translator->load(italian, QStringLiteral("qt"), QStringLiteral("_"), folder);
    if (found)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    loaded = found ? 1 : 0;
    return found;
}

} // namespace qthost
