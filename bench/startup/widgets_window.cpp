// The third floor of the start-up benchmark: a plain Qt Widgets program whose window holds the
// controls of one program's first window, as its description gives them (window_controls.h:
// the window's size, and each kind of control with how many are shown and how many hidden),
// each with a text, placed by position as the suite places them, ending at its first window
// the same way the suite's programs do. It tells what Qt itself takes to show that program's
// controls, without any program behind them.
//
//     widgets_window "920x640 QComboBox=24/0 QGroupBox=2/0 QLabel=49/0 QLineEdit=90/0"
//
// A kind it cannot build ends it with exit code 2, saying which.
#include "first_window_exit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace floorwindow {

// A button that draws its own text, as a picture button of the suite draws its picture.
class DrawnButton : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace floorwindow

namespace {

// Makes control number `n` of a kind inside `page`, and the room it takes.
struct Kind
{
    std::function<QWidget*(QWidget* page, int n)> make;
    int width = 90;
    int height = 21;
};

const std::map<std::string, Kind>& kinds()
{
    const auto text = [](const char* what, int n) { return QString("%1 %2").arg(what).arg(n); };
    static const std::map<std::string, Kind> all{
        {"QWidget", {[](QWidget* p, int) { return new QWidget(p); }}},
        {"QFrame", {[](QWidget* p, int) { return new QFrame(p); }}},
        {"QGroupBox",
         {[=](QWidget* p, int n) { return new QGroupBox(text("Riquadro", n), p); }, 180, 60}},
        {"QLabel", {[=](QWidget* p, int n) { return new QLabel(text("Descrizione", n), p); }}},
        {"QLineEdit",
         {[](QWidget* p, int n) { return new QLineEdit(QString("%1,00").arg(n * 7), p); }}},
        {"QPlainTextEdit",
         {[=](QWidget* p, int n) { return new QPlainTextEdit(text("Note", n), p); }, 180, 60}},
        {"QTextEdit",
         {[=](QWidget* p, int n) { return new QTextEdit(text("Testo", n), p); }, 180, 60}},
        {"QPushButton",
         {[=](QWidget* p, int n) { return new QPushButton(text("Conferma", n), p); }}},
        {"QToolButton", {[=](QWidget* p, int n) {
             auto* b = new QToolButton(p);
             b->setText(text("Scegli", n));
             return b;
         }}},
        {"QAbstractButton", {[=](QWidget* p, int n) {
             auto* b = new floorwindow::DrawnButton(p);
             b->setText(text("Immagine", n));
             return b;
         }}},
        {"QCheckBox", {[=](QWidget* p, int n) { return new QCheckBox(text("Scelta", n), p); }}},
        {"QRadioButton",
         {[=](QWidget* p, int n) { return new QRadioButton(text("Opzione", n), p); }}},
        {"QScrollBar", {[](QWidget* p, int) { return new QScrollBar(Qt::Vertical, p); }, 17, 60}},
        {"QProgressBar", {[](QWidget* p, int) { return new QProgressBar(p); }}},
        {"QComboBox", {[](QWidget* p, int) {
             auto* list = new QComboBox(p);
             list->addItems({"Si", "No"});
             return list;
         }}},
        {"QListWidget",
         {[=](QWidget* p, int n) {
              auto* list = new QListWidget(p);
              for (int i = 0; i < 5; ++i)
                  list->addItem(text("Voce", n * 5 + i));
              return list;
          },
          180, 90}},
        {"QTableView",
         {[](QWidget* p, int n) {
              auto* table = new QTableView(p);
              auto* cells = new QStandardItemModel(5, 3, table);
              cells->setHorizontalHeaderLabels({"Data", "Descrizione", "Importo"});
              for (int r = 0; r < 5; ++r) {
                  cells->setItem(r, 0, new QStandardItem(QString("0%1/01/2026").arg(r + 1)));
                  cells->setItem(r, 1, new QStandardItem(QString("Fattura n. %1").arg(n + r)));
                  cells->setItem(r, 2, new QStandardItem(QString("1.%100,00").arg(r + 1)));
              }
              table->setModel(cells);
              return table;
          },
          300, 150}},
        {"QCalendarWidget", {[](QWidget* p, int) { return new QCalendarWidget(p); }, 250, 180}},
        {"QToolBar",
         {[=](QWidget* p, int n) {
              auto* bar = new QToolBar(p);
              bar->addAction(text("Nuovo", n));
              return bar;
          },
          300, 26}},
    };
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstWindowExit exitAtFirstWindow(app);
    const QStringList parts =
        argc > 1 ? QString::fromUtf8(argv[1]).split(' ', Qt::SkipEmptyParts) : QStringList();
    const QStringList size = parts.isEmpty() ? QStringList() : parts[0].split('x');
    if (size.size() != 2) {
        std::fprintf(stderr, "widgets_window: no description of the controls\n");
        return 2;
    }
    QWidget window;
    window.setWindowTitle("Finestra con controlli");
    // The menu bar, its menus and their items, each as shown and hidden.
    std::map<std::string, std::pair<int, int>> menuParts;
    int x = 5, y = 5, rowHeight = 0, made = 0;
    const int width = size[0].toInt();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringList kindCounts = parts[i].split('=');
        const QStringList counts = kindCounts.value(1).split('/');
        const std::string name = kindCounts[0].toStdString();
        const int shown = counts.value(0).toInt(), hidden = counts.value(1).toInt();
        if (name == "QMenu" || name == "QAction" || name == "QMenuBar") {
            menuParts[name] = {shown, hidden};
            continue;
        }
        const auto kind = kinds().find(name);
        if (counts.size() != 2 || kind == kinds().end()) {
            std::fprintf(stderr, "widgets_window: cannot build %s\n", name.c_str());
            return 2;
        }
        for (int n = 0; n < shown + hidden; ++n) {
            QWidget* control = kind->second.make(&window, made++);
            if (x + kind->second.width > width) {
                x = 5;
                y += rowHeight + 3;
                rowHeight = 0;
            }
            control->setGeometry(x, y, kind->second.width, kind->second.height);
            x += kind->second.width + 5;
            rowHeight = std::max(rowHeight, kind->second.height);
            if (n >= shown)
                control->hide();
        }
    }
    const auto [menus, hiddenMenus] = menuParts["QMenu"];
    const auto [items, hiddenItems] = menuParts["QAction"];
    const auto [bars, hiddenBars] = menuParts["QMenuBar"];
    if (bars + hiddenBars > 0) {
        auto* bar = new QMenuBar(&window);
        QList<QMenu*> popups;
        for (int m = 0; m < menus + hiddenMenus; ++m) {
            popups.append(bar->addMenu(QString("Menu %1").arg(m + 1)));
            popups.back()->menuAction()->setVisible(m < menus);
        }
        for (int a = 0; a < items + hiddenItems; ++a) {
            QWidget* holder =
                popups.isEmpty() ? static_cast<QWidget*>(bar) : popups[a % popups.size()];
            holder->addAction(QString("Voce %1").arg(a + 1))->setVisible(a < items);
        }
        bar->setGeometry(0, 0, width, 22);
        if (bars == 0)
            bar->hide();
    }
    window.resize(width, size[1].toInt());
    window.show();
    return app.exec();
}
