// The description of the controls a window holds: kinds as their nearest Qt class, shown and
// hidden apart, plain widgets and frames looked into, a compound widget counted once with what
// Qt builds inside it, menus and their items from the menu bar.

#include "platform/qt/window_controls.h"

#include "platform/qt/image_button_widget.h"
#include "platform/qt/tests/qt_app.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowControls, CountsEachKindShownAndHiddenOnceWithWhatItHolds)
{
    qthost::testing::application();
    QWidget window;
    window.resize(640, 480);
    auto* client = new QWidget(&window);
    new QLabel("Codice", client);
    new QLabel("Nome", client);
    (new QLabel("Nascosta", client))->hide();
    new QLineEdit(client);
    new qthost::ImageButtonWidget(client); // the suite's own, made on a QAbstractButton
    auto* frame = new QGroupBox("Dati", client);
    (new QLineEdit(frame))->hide();
    auto* table = new QTableView(client);
    table->setModel(new QStandardItemModel(3, 2, table));
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu("File");
    file->addAction("Apri");
    file->addAction("Chiudi")->setVisible(false);
    QMenu* recent = file->addMenu("Recenti");
    recent->addAction("Primo");
    bar->addMenu("Aiuto")->menuAction()->setVisible(false);

    EXPECT_EQ(qthost::describeControls(window),
              "640x480 QAbstractButton=1/0 QAction=2/1 QGroupBox=1/0 QLabel=2/1 QLineEdit=1/1 "
              "QMenu=2/1 QMenuBar=1/0 QTableView=1/0 QWidget=1/0");
}

} // namespace
