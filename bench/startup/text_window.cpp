// The second floor of the start-up benchmark: a plain Qt Widgets program whose main window
// shows text, as a first window of the suite does (captions, filled boxes, buttons and a grid
// of a few rows), ending at its first window the same way the suite's programs do.
#include "first_window_exit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstWindowExit exitAtFirstWindow(app);
    QMainWindow window;
    window.setWindowTitle("Anagrafica clienti");
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    const char* captions[] = {"Codice", "Ragione sociale", "Indirizzo", "Località"};
    const char* values[] = {"000001", "Rossi Mario s.r.l.", "Via Roma 1", "Milano"};
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(new QLabel(captions[i]), i, 0);
        layout->addWidget(new QLineEdit(values[i]), i, 1);
    }
    auto* grid = new QTableWidget(5, 3);
    grid->setHorizontalHeaderLabels({"Data", "Descrizione", "Importo"});
    for (int r = 0; r < 5; ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(QString("0%1/01/2026").arg(r + 1)));
        grid->setItem(r, 1, new QTableWidgetItem(QString("Fattura n. %1").arg(r + 1)));
        grid->setItem(r, 2, new QTableWidgetItem(QString("1.%100,00").arg(r + 1)));
    }
    layout->addWidget(grid, 4, 0, 1, 2);
    layout->addWidget(new QPushButton("Conferma"), 5, 0);
    layout->addWidget(new QPushButton("Esci"), 5, 1);
    window.setCentralWidget(page);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
