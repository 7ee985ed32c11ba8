#include "common/report/report.h"
#include "common/report/report_private.h"

#include "common/printing/number_format.h"
#include "platform/forms/text_metrics.h"
#include "platform/vb/format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <cmath>
#include <cstdint>

// The row routines and the page frame share the page geometry (xsinistra, xdestra, yalto,
// ybasso, unitacolonna), which each of them works out afresh at the start of every call from
// the route: the printer's page and the margins of the settings, or the fixed A4 edges of the
// file route. Cells and titles are cut in place in tabstampa, as the reports expect.

namespace amb::report {

double textWidthMm(const forms::Font& font, std::string_view text)
{
    return forms::textWidthPoints(font, text) * 25.4 / 72.0;
}

printing::RecTabStampa* Report::entry(int k)
{
    if (k < 0 || k >= static_cast<int>(settings_->tabstampa.size()))
        return nullptr;
    return &settings_->tabstampa[static_cast<size_t>(k)];
}

int Report::columns() const
{
    int n = settings_->tabstampa[0].ncolonne;
    if (n < 0)
        return 0;
    return n > 30 ? 30 : n;
}

void Report::setUnit()
{
    double sum = 0;
    for (int i = 1; i <= columns(); ++i)
        sum += settings_->tabstampa[static_cast<size_t>(i)].larghezza;
    // A sum of 0 leaves the unit at 0: every column then lies on the left edge.
    unitacolonna = sum != 0 ? (xdestra - xsinistra) / sum : 0;
}

void Report::geometryPrinter(const forms::Printer& printer)
{
    const printing::RecTabStampa& e = settings_->tabstampa[0];
    auto width = static_cast<int32_t>(printer.width());
    auto height = static_cast<int32_t>(printer.height());
    // The products are taken in 32-bit integers, the quotients in floating point.
    xsinistra = std::floor(static_cast<double>(width * e.margsx) / 1000.0);
    xdestra = std::floor(static_cast<double>(width * e.margdx) / 1000.0);
    yalto = std::floor(static_cast<double>(height * e.margsu) / 1000.0);
    ybasso = std::floor(static_cast<double>(height * e.marggiu) / 1000.0);
    setUnit();
}

void Report::geometryFile(int orientamento)
{
    xsinistra = 5;
    yalto = 5;
    xdestra = orientamento == 1 ? 205 : 280;
    ybasso = orientamento == 1 ? 280 : 205;
    setUnit();
}

std::string Report::formatoCella(int formato, double value) const
{
    const printing::Settings& s = *settings_;
    switch (formato) {
    case 1:
        if (lireSenzaDecimali && s.config[1] == "0")
            return printing::formita(s, value, printing::maskWhole);
        return printing::formita(s, value, printing::maskTwo);
    case 2:
        return printing::formita(s, value, printing::maskTwo);
    case 3:
        return printing::formita(s, value, printing::maskThree);
    case 4:
        return printing::formita(s, value, printing::maskWhole);
    case 5: {
        const std::string& decimals = s.config[5];
        if (decimals == "3")
            return printing::formitadec(s, value, printing::maskThree);
        if (decimals == "4")
            return printing::formitadec(s, value, printing::maskFour);
        if (decimals == "5")
            return printing::formitadec(s, value, printing::maskFive);
        return printing::formita(s, value, printing::maskTwo);
    }
    case 8:
        return "(" + printing::formita(s, value, printing::maskTwo) + ")";
    default:
        // The plain decimal form: a point before the decimals, no thousands separator.
        return vb::trim(vb::str(value));
    }
}

void Report::preparacella(int k, double width,
                          const std::function<double(const std::string&)>& measure)
{
    prepareCell(k, width, [&](std::string_view s) { return measure(std::string(s)); });
}

void Report::fitTitle(int k, double width, const std::function<double(const std::string&)>& measure)
{
    printing::RecTabStampa* e = entry(k);
    if (!e)
        return;
    while (measure(vb::trim(e->titolo)) > width) {
        std::string stripped = vb::trim(e->titolo);
        long length = vb::len(stripped);
        e->titolo = vb::left(stripped, length - 1);
        if (length <= 1)
            break;
    }
}

std::string Report::pageText()
{
    if (contapagine == -9)
        return "Pagina " + etichettapagina;
    contapagine = contapagine == -1 ? 1 : contapagine + 1;
    // The counter as the runtime writes a number: a blank in front when not negative.
    return "Stampato in data " +
           vb::formatDate(vb::today(settings_->installation()), "dd/mm/yyyy") + " - Pagina" +
           vb::str(contapagine);
}

void Report::chiudistampa(forms::Printer& printer, int& riga, const std::string& titolostampa)
{
    // A page that the last row filled was framed and ended by the row routine already; a
    // second new page would print as a blank sheet.
    if (riga > 0) {
        riga = cornicepagina(printer, riga, titolostampa);
        printer.newPage();
    }
    printer.endDoc();
}

bool Report::chiudistampapdf(PrintFile& file, int& riga, const std::string& titolostampa,
                             int orientamento)
{
    if (riga > 0)
        riga = cornicepaginapdf(file, riga, titolostampa, orientamento);
    return file.close();
}

std::string etichettaPagine(double primaPagina, const std::string& anno)
{
    return vb::str(primaPagina < 1 ? 1 : primaPagina) + "/" + vb::trim(anno);
}

} // namespace amb::report
