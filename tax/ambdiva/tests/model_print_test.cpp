// The print on the official model as the drawing records of the host's printer: a filled
// communication against hand-made records (texts, places, fonts), the shifts, and the rows left
// out when a shift moves them off the sheet.
#include "tax/ambdiva/prints.h"

#include "common/report/testing/print_expectation.h"

#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace ambdiva;

constexpr double twipsPerMm = 1440.0 / 25.4;

struct Scritto
{
    std::string testo;
    double sinistra; // mm
    double destra;   // mm
    double alto;     // mm
};

// What the model page draws, in millimetres, each text with its left and right edge.
std::vector<Scritto> disegna(const Comunicazione& c)
{
    ambtest::HeadlessHost host;
    forms::Printer printer(host);
    disegnamodello(printer, c, posmodello());
    EXPECT_EQ(host.printJobs().size(), 1u);
    std::vector<Scritto> out;
    if (host.printJobs().empty())
        return out;
    EXPECT_EQ(printer.scaleMode(), forms::ScaleMode::Twips);
    const forms::PrintJob& job = host.printJobs()[0];
    EXPECT_EQ(job.pages.size(), 1u);
    for (const forms::PrintOp& op : job.pages[0].ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op)) {
            printer.setFont(t->font);
            const double w = printer.textWidth(t->text); // twips in twips mode
            out.push_back({t->text, t->x / twipsPerMm, (t->x + w) / twipsPerMm, t->y / twipsPerMm});
        }
    return out;
}

Comunicazione compilata()
{
    Comunicazione c;
    c.anno = " 2014 ";
    for (int i = 0; i < numeroImporti; ++i)
        c.importi[static_cast<std::size_t>(i)] = std::to_string(100 + i);
    c.importi[cessioniintra].clear();
    DatiComunicazioneIva& d = c.dati;
    d.Text3 = {"ROSSI SRL", "", "", "01234567897", "01234567897", "471100",
               "RSSMRA80A01H501U", "", "1", "CFINT", "123", "05/03/2015", "NONSTAMPATO"};
    for (Flag f : {contabilitaseparata, eventieccezionali, impegnosoggetto, confermata})
        d.flag[static_cast<std::size_t>(f)] = true;
    return c;
}

std::string mm(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

std::string record(double xMm, double yMm, const std::string& text, const forms::Font& f,
                   forms::Color colour)
{
    char size[32];
    std::snprintf(size, sizeof size, "%g", f.size);
    return "T|" + mm(xMm) + "|" + mm(yMm) + "|" + text + "|" + f.name + "|" + size + "|" +
           (f.bold ? "1" : "0") + "|" + (f.italic ? "1" : "0") + "|" + (f.underline ? "1" : "0") +
           "|" + std::to_string(colour) + "\n";
}

// The drawing records of every page of the job, texts in millimetres; any other drawing shows
// as a line of its own, so that a line or box the model must not draw is caught.
std::string drawn(const forms::PrintJob& job)
{
    std::string out;
    for (const forms::PrintPage& page : job.pages) {
        out += "P\n";
        for (const forms::PrintOp& op : page.ops) {
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                out += record(t->x / twipsPerMm, t->y / twipsPerMm, t->text, t->font, t->color);
            else
                out += "?\n";
        }
    }
    return out;
}

// The hand-written records of `name` as drawn() writes them: an x of R<n> becomes n less the
// text's width in the record's font, measured by the host's printer in millimetres.
std::string expected(const std::string& name)
{
    vb::Err err;
    const std::vector<std::string> righe =
        vb::readTextFile(err, std::string(AMBDIVA_TEST_DATA) + "/" + name);
    EXPECT_FALSE(err) << err.description();
    ambtest::HeadlessHost host;
    forms::Printer ruler(host);
    ruler.setScaleMode(forms::ScaleMode::Millimeters);
    std::string out;
    for (const std::string& riga : righe) {
        if (riga.empty() || riga[0] == '#')
            continue;
        if (riga == "P") {
            out += "P\n";
            continue;
        }
        const std::vector<std::string> v = ambtest::splitRecord(riga);
        EXPECT_EQ(v.size(), 10u) << riga;
        if (v.size() != 10u)
            continue;
        forms::Font f;
        f.name = v[4];
        f.size = vb::val(v[5]);
        f.bold = v[6] == "1";
        f.italic = v[7] == "1";
        f.underline = v[8] == "1";
        double x = vb::val(v[1]);
        if (v[1][0] == 'R') {
            ruler.setFont(f);
            x = vb::val(v[1].substr(1)) - ruler.textWidth(v[3]);
        }
        out += record(x, vb::val(v[2]), v[3], f, static_cast<forms::Color>(vb::val(v[9])));
    }
    return out;
}

TEST(ModelloMinisteriale, ThePageIsTheHandMadeDrawingRecordsOfTheHostsPrinter)
{
    ambtest::HeadlessHost host;
    forms::Printer printer(host);
    disegnamodello(printer, compilata(), posmodello());
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(printer.scaleMode(), forms::ScaleMode::Twips);
    EXPECT_EQ(drawn(host.printJobs()[0]), expected("modello_ministeriale.txt"));
}

TEST(ModelloMinisteriale, TheShiftsMoveEveryFieldAndDropOnlyTheRowsThatLeaveTheSheet)
{
    const std::vector<Scritto> base = disegna(compilata());
    struct Case
    {
        std::string x, y;
        double dx, dy;
        std::vector<std::string> mancanti; // the texts left out
    };
    const Case cases[] = {
        {"-4", "", -4, 0, {}},
        {" 2.5", "abc", 2.5, 0, {}},
        {"", "3", 0, 3, {}},
        // The smallest x is 51 mm (row 4, the VAT number), the smallest y 25 mm (row 1).
        {"-51", "", -51, 0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "7"}},
        {"", "-25", 0, -25, {"ROSSI SRL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x + " / " + c.y);
        Comunicazione com = compilata();
        com.dati.spostamentox = c.x;
        com.dati.spostamentoy = c.y;
        const std::vector<Scritto> fatto = disegna(com);
        if (c.mancanti.empty()) {
            ASSERT_EQ(fatto.size(), base.size());
            for (std::size_t i = 0; i < fatto.size(); ++i) {
                EXPECT_EQ(fatto[i].testo, base[i].testo);
                EXPECT_NEAR(fatto[i].sinistra, base[i].sinistra + c.dx, 1e-6);
                EXPECT_NEAR(fatto[i].alto, base[i].alto + c.dy, 1e-6);
            }
            continue;
        }
        // Only the one row is gone, the others where they were moved.
        ASSERT_EQ(fatto.size(), base.size() - c.mancanti.size());
        std::size_t j = 0;
        for (const Scritto& s : base) {
            const bool fuori = c.dx != 0 ? std::abs(s.alto - 63) < 1e-6 && s.sinistra < 110
                                         : std::abs(s.alto - 25) < 1e-6;
            if (fuori)
                continue;
            ASSERT_LT(j, fatto.size());
            EXPECT_EQ(fatto[j].testo, s.testo);
            EXPECT_NEAR(fatto[j].sinistra, s.sinistra + c.dx, 1e-6);
            ++j;
        }
        EXPECT_EQ(j, fatto.size());
    }
}

TEST(ModelloMinisteriale, NamesAndDatesAreTakenByPosition)
{
    Comunicazione c;
    c.dati.Text3[contrdenominazione] = "   ";
    c.dati.Text3[contrcognome] = " Rossi ";
    c.dati.Text3[contrnome] = "Mario";
    c.dati.Text3[dataimpegno] = "1/2/2015";
    const std::vector<CampoModello> campi = campiModello(c);
    ASSERT_EQ(campi.size(), 34u);
    EXPECT_EQ(campi[0].testo, "Rossi Mario");
    EXPECT_EQ(campi[33].testo, "1//215");
    EXPECT_EQ(campi[33].modo, Modo::Caselle38);
    EXPECT_EQ(campi[5].modo, Modo::Croce);
    EXPECT_FALSE(campi[5].spuntato);
}

} // namespace
