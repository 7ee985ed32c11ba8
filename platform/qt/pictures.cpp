#include "platform/qt/pictures.h"

#include "platform/qt/qt_convert.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/toolbar.h"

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

void readIconTheme()
{
    (void)QIcon::hasThemeIcon(QStringLiteral("folder"));
}

bool fromTheme(const forms::Picture& picture)
{
    return !picture.themeIcon.empty() && QIcon::hasThemeIcon(qstr(picture.themeIcon));
}

QPixmap pictureBytes(const forms::Picture& picture)
{
    QPixmap pixmap;
    if (picture.bytes && !picture.bytes->empty())
        pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.bytes->data()),
                            static_cast<uint>(picture.bytes->size()));
    return pixmap;
}

QPixmap picturePixmap(const forms::Picture& picture, QSize size)
{
    if (fromTheme(picture) && !size.isEmpty())
        return QIcon::fromTheme(qstr(picture.themeIcon)).pixmap(size);
    return pictureBytes(picture);
}

QIcon pictureIcon(const forms::Picture& picture)
{
    QIcon file;
    if (const QPixmap pixmap = pictureBytes(picture); !pixmap.isNull())
        file.addPixmap(pixmap);
    if (picture.themeIcon.empty())
        return file;
    return QIcon::fromTheme(qstr(picture.themeIcon), file);
}

namespace {

// Calls `seen` with the form's picture and those of its controls (the pictures of an image
// list too) until it returns true; whether one did.
template <class Seen> bool anyPicture(const forms::Form& form, Seen seen)
{
    if (seen(form.picture()))
        return true;
    for (const forms::Control* c : form.controls()) {
        if (const auto* button = dynamic_cast<const forms::CommandButton*>(c)) {
            if (seen(button->picture()))
                return true;
        } else if (const auto* image = dynamic_cast<const forms::Image*>(c)) {
            if (seen(image->picture()))
                return true;
        } else if (const auto* box = dynamic_cast<const forms::PictureBox*>(c)) {
            if (seen(box->picture()))
                return true;
        } else if (const auto* list = dynamic_cast<const forms::ImageList*>(c)) {
            for (int i = 1; i <= list->count(); ++i)
                if (seen(list->picture(i)))
                    return true;
        }
    }
    return false;
}

} // namespace

bool formShowsPictures(const forms::Form& form)
{
    for (const forms::Control* c : form.controls())
        if (dynamic_cast<const forms::Menu*>(c) || dynamic_cast<const forms::Toolbar*>(c) ||
            dynamic_cast<const forms::ImageList*>(c))
            return true;
    return anyPicture(form, [](const forms::Picture& p) { return !p.empty(); });
}

bool formNamesThemeIcons(const forms::Form& form)
{
    return anyPicture(form, [](const forms::Picture& p) { return !p.themeIcon.empty(); });
}

} // namespace qthost
