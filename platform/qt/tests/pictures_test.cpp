// Pictures on the Qt host: theme icons named by the program, with the file as the fallback,
// and the mouse moving over a picture without a button held.

#include "platform/qt/qt_host.h"

#include "platform/qt/pictures.h"

#include "platform/forms/forms.h"
#include "platform/qt/tests/qt_app.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

class PictureForm : public forms::Form
{
public:
    explicit PictureForm(forms::Application& app)
        : Form(app, "figure", {0, 0, 6000, 3000}, "Figure")
    {
        for (forms::Image* i : {&stampa, &ignota, &senza})
            i->MouseMove = [this, i](int button, int, int, int) {
                moves.push_back(i->name() + " " + std::to_string(button));
            };
    }
    forms::Image stampa{*this, "stampa", {120, 120, 480, 480}};
    forms::Image ignota{*this, "ignota", {720, 120, 480, 480}};
    forms::Image senza{*this, "senza", {1320, 120, 480, 480}};
    std::vector<std::string> moves;
};

class PicturesOnQt : public ::testing::Test
{
protected:
    PicturesOnQt() : host((qthost::testing::application(), options())), app(host), form(app) {}

    qthost::QtHostOptions options()
    {
        qthost::QtHostOptions o;
        o.registryFolder = temp.filePath(QStringLiteral("ambrelo"));
        return o;
    }

    void SetUp() override
    {
        // The built-in picture: a flat red square of 32 x 32 pixels.
        file = temp.filePath(QStringLiteral("rosso.png")).toStdString();
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(QColor(220, 40, 40));
        ASSERT_TRUE(red.save(QString::fromStdString(file)));
        QFile saved(QString::fromStdString(file));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        bytes = std::make_shared<const std::string>(saved.readAll().toStdString());
        app.start();
    }

    // The picture of the file as a program gives it: its name and the bytes it read.
    forms::Picture picture(const std::string& icon) const
    {
        forms::Picture p{file, icon};
        p.bytes = bytes;
        return p;
    }

    QImage shown(const forms::Image& image)
    {
        auto* label = qobject_cast<QLabel*>(host.widget(image));
        return label ? label->pixmap().toImage() : QImage();
    }

    QTemporaryDir temp;
    std::string file;
    std::shared_ptr<const std::string> bytes;
    qthost::QtHost host;
    forms::Application app;
    PictureForm form;
};

TEST_F(PicturesOnQt, AThemeIconIsDrawnWhereTheThemeHasItElseTheFile)
{
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("document-print")))
        << "the icon theme of scripts/setup is needed";
    form.stampa.setPicture(picture("document-print"));
    form.ignota.setPicture(picture("nessuna-icona-con-questo-nome"));
    form.senza.setPicture(picture(""));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(form)));

    const QImage red(QString::fromStdString(file));
    const QImage icon = shown(form.stampa);
    ASSERT_FALSE(icon.isNull());
    EXPECT_NE(icon.convertToFormat(QImage::Format_RGB32), red);
    const QSize size = host.widget(form.stampa)->size();
    EXPECT_EQ(icon, QIcon::fromTheme(QStringLiteral("document-print")).pixmap(size).toImage());
    EXPECT_EQ(shown(form.ignota).convertToFormat(QImage::Format_RGB32), red);
    EXPECT_EQ(shown(form.senza).convertToFormat(QImage::Format_RGB32), red);

    // A larger control gets the icon drawn anew for its size.
    form.stampa.setWidth(960);
    form.stampa.setHeight(960);
    EXPECT_GT(shown(form.stampa).width(), icon.width());
    EXPECT_LE(shown(form.stampa).width(), host.widget(form.stampa)->width());
}

// The host draws a picture from the bytes the program read through the file layer, never by
// its name: a picture that came without them (a name the program did not read, as one of a
// person's own files outside the installation) shows nothing, though a file stands at the name,
// on a control, on a button and as the window's background.
TEST_F(PicturesOnQt, APictureIsDrawnFromItsBytesNeverOpenedByItsName)
{
    form.stampa.setPicture(picture(""));
    form.ignota.setPicture({file, ""});
    form.setPicture({file, ""});
    forms::CommandButton button(form, "bottone", {1920, 120, 480, 480});
    button.setPicture({file, ""});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(form)));

    const QImage red(QString::fromStdString(file));
    EXPECT_EQ(shown(form.stampa).convertToFormat(QImage::Format_RGB32), red);
    EXPECT_TRUE(shown(form.ignota).isNull());
    auto* pushed = qobject_cast<QPushButton*>(host.widget(button));
    ASSERT_NE(pushed, nullptr);
    EXPECT_TRUE(pushed->icon().isNull());
    EXPECT_TRUE(qthost::pictureIcon({file, ""}).isNull());
    // The window's background: the form drawn with its name alone is the form drawn without it.
    const QImage named = host.window(form)->grab().toImage();
    form.setPicture({});
    EXPECT_EQ(host.window(form)->grab().toImage(), named);
}

TEST_F(PicturesOnQt, MovingOverAPictureWithoutAButtonRaisesMouseMove)
{
    form.stampa.setPicture(picture("document-print"));
    form.ignota.setPicture(picture(""));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(form)));
    QTest::mouseMove(host.widget(form.stampa), QPoint(10, 10));
    QTest::mouseMove(host.widget(form.ignota), QPoint(12, 12));
    QTest::mouseMove(host.widget(form.ignota), QPoint(14, 14));
    EXPECT_EQ(form.moves, (std::vector<std::string>{"stampa 0", "ignota 0", "ignota 0"}));
}

// The controls a form of a case holds, made by the case.
using Controls = std::vector<std::unique_ptr<forms::Control>>;
using MakeControls = std::function<void(forms::Form&, Controls&)>;

// One control of kind C showing that picture.
template <typename C> MakeControls oneWith(const forms::Picture& picture)
{
    return [picture](forms::Form& f, Controls& c) {
        auto control = std::make_unique<C>(f, "x");
        control->setPicture(picture);
        c.push_back(std::move(control));
    };
}

// One control of kind C, as made.
template <typename C> MakeControls one(std::string caption = {})
{
    return [caption](forms::Form& f, Controls& c) {
        if constexpr (std::is_same_v<C, forms::Menu>)
            c.push_back(std::make_unique<C>(f, "x", caption));
        else
            c.push_back(std::make_unique<C>(f, "x"));
    };
}

// Whether a window shows pictures when it first appears decides whether the image plugins are
// loaded beside its start: a false "no" would leave a menu bar or a picture to load them late.
// Whether one names a theme icon decides whether the theme's index is read while the start
// waits for the font configuration; an image list's pictures count too.
TEST_F(PicturesOnQt, AFormShowsPicturesWhenItOrAControlHasOneOrItHasMenusOrToolBars)
{
    struct Case
    {
        const char* what;
        MakeControls make;
        bool shows;
        bool namesThemeIcon;
    };
    const forms::Picture filePicture = picture("");
    const forms::Picture themePicture{"", "document-print"};
    const forms::Picture both = picture("document-print");
    const auto listOf = [](const forms::Picture& picture) {
        return [picture](forms::Form& f, Controls& c) {
            auto list = std::make_unique<forms::ImageList>(f, "immagini");
            list->add(forms::Picture{});
            list->add(picture);
            c.push_back(std::move(list));
        };
    };
    const std::vector<Case> cases = {
        {"no control", [](forms::Form&, Controls&) {}, false, false},
        {"label", one<forms::Label>(), false, false},
        {"text box", one<forms::TextBox>(), false, false},
        {"image without a picture", one<forms::Image>(), false, false},
        {"command button without a picture", one<forms::CommandButton>(), false, false},
        {"picture box without a picture", one<forms::PictureBox>(), false, false},
        {"form picture", [&](forms::Form& f, Controls&) { f.setPicture(filePicture); }, true,
         false},
        {"form picture from the theme",
         [&](forms::Form& f, Controls&) { f.setPicture(themePicture); }, true, true},
        {"image from a file", oneWith<forms::Image>(filePicture), true, false},
        {"image from the theme", oneWith<forms::Image>(themePicture), true, true},
        {"image button from the theme", oneWith<forms::ImageButton>(themePicture), true, true},
        {"command button", oneWith<forms::CommandButton>(filePicture), true, false},
        {"command button from the theme or a file", oneWith<forms::CommandButton>(both), true,
         true},
        {"picture box", oneWith<forms::PictureBox>(filePicture), true, false},
        {"picture box from the theme", oneWith<forms::PictureBox>(themePicture), true, true},
        {"menu", one<forms::Menu>("File"), true, false},
        {"tool bar", one<forms::Toolbar>(), true, false},
        {"image list", one<forms::ImageList>(), true, false},
        {"image list of files", listOf(filePicture), true, false},
        {"image list with a theme icon", listOf(themePicture), true, true},
    };
    for (const Case& k : cases) {
        forms::Form f(app, "prova", {0, 0, 3000, 2000}, "Prova");
        Controls controls;
        k.make(f, controls);
        EXPECT_EQ(qthost::formShowsPictures(f), k.shows) << k.what;
        EXPECT_EQ(qthost::formNamesThemeIcons(f), k.namesThemeIcon) << k.what;
    }
}

} // namespace
