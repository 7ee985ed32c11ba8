#include "platform/qt/pictures.h"

#include "platform/qt/qt_convert.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace qthost {

namespace {

// The theme scripts/setup installs; its icons come in bitmaps, so no image plugin is needed.
const QString suiteTheme = QStringLiteral("Adwaita");

} // namespace

void useIconTheme()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The freedesktop folders of icon themes, where the platform does not list them itself
    // (the offscreen platform of the tests, and some others, look in Qt's resources only).
    QStringList paths = QIcon::themeSearchPaths();
    QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("icons"),
                                                    QStandardPaths::LocateDirectory);
    folders.prepend(QDir::homePath() + QStringLiteral("/.icons"));
    for (const QString& f : folders)
        if (!paths.contains(f) && QDir(f).exists())
            paths << f;
    QIcon::setThemeSearchPaths(paths);
    // Without a desktop the platform names no theme, or only the bare "hicolor" base.
    const QString desktop = QIcon::themeName();
    if (desktop.isEmpty() || desktop == QLatin1String("hicolor"))
        QIcon::setThemeName(suiteTheme);
    QIcon::setFallbackThemeName(suiteTheme);
}

bool fromTheme(const forms::Picture& picture)
{
    return !picture.themeIcon.empty() && QIcon::hasThemeIcon(qstr(picture.themeIcon));
}

QPixmap picturePixmap(const forms::Picture& picture, QSize size)
{
    if (fromTheme(picture) && !size.isEmpty())
        return QIcon::fromTheme(qstr(picture.themeIcon)).pixmap(size);
    return picture.path.empty() ? QPixmap() : QPixmap(qstr(picture.path));
}

QIcon pictureIcon(const forms::Picture& picture)
{
    const QIcon file = picture.path.empty() ? QIcon() : QIcon(QPixmap(qstr(picture.path)));
    if (picture.themeIcon.empty())
        return file;
    return QIcon::fromTheme(qstr(picture.themeIcon), file);
}

} // namespace qthost
