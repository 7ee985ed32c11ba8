// The third floor of the start-up benchmark: a plain Qt Widgets program whose main window holds
// as many controls as the largest first window of the suite (the VAT code table's: 90 line
// boxes, 49 captions, 24 drop-down lists and 2 frames), placed by position as the suite
// places them, each with a text, ending at its first window the same way the suite's programs do.
// It tells what Qt itself takes to show that many controls, without any program behind them.
#include "first_window_exit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstWindowExit exitAtFirstWindow(app);
    QMainWindow window;
    window.setWindowTitle("Tabella codici iva");
    auto* page = new QWidget;
    auto* codes = new QGroupBox("Codici", page);
    codes->setGeometry(5, 5, 910, 300);
    auto* rates = new QGroupBox("Aliquote", page);
    rates->setGeometry(5, 310, 910, 300);
    for (int i = 0; i < 49; ++i) {
        auto* caption = new QLabel(QString("Descrizione %1").arg(i), page);
        caption->setGeometry(10 + (i % 7) * 130, 20 + (i / 7) * 22, 120, 20);
    }
    for (int i = 0; i < 90; ++i) {
        auto* box = new QLineEdit(QString("%1,00").arg(i * 7), page);
        box->setGeometry(10 + (i % 10) * 90, 200 + (i / 10) * 24, 85, 21);
    }
    for (int i = 0; i < 24; ++i) {
        auto* list = new QComboBox(page);
        list->addItems({"Si", "No"});
        list->setGeometry(10 + (i % 8) * 110, 450 + (i / 8) * 26, 100, 22);
    }
    window.setCentralWidget(page);
    window.resize(920, 640);
    window.show();
    return app.exec();
}
