// The print on the official model as the drawing records of the host's printer: a filled
// communication against a hand-made table of places, the shifts, and the rows left out when a
// shift moves them off the sheet.
#include "tax/ambdiva/prints.h"

#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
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

TEST(ModelloMinisteriale, EveryValueLandsAtTheHandMadePlaceOfItsBox)
{
    // The table: the text, then its left edge or, for the amounts written up to x, "R" and the
    // right edge, then the top, in millimetres.
    vb::Err err;
    const std::vector<std::string> righe =
        vb::readTextFile(err, std::string(AMBDIVA_TEST_DATA) + "/modello_ministeriale.txt");
    ASSERT_FALSE(err) << err.description();
    const std::vector<Scritto> fatto = disegna(compilata());
    ASSERT_EQ(fatto.size(), righe.size());
    for (std::size_t i = 0; i < righe.size(); ++i) {
        std::istringstream in(righe[i]);
        std::string testo, x, y;
        std::getline(in, testo, '|');
        std::getline(in, x, '|');
        std::getline(in, y, '|');
        SCOPED_TRACE(righe[i]);
        EXPECT_EQ(fatto[i].testo, testo);
        if (x[0] == 'R')
            EXPECT_NEAR(fatto[i].destra, vb::val(x.substr(1)), 0.01);
        else
            EXPECT_NEAR(fatto[i].sinistra, vb::val(x), 0.01);
        EXPECT_NEAR(fatto[i].alto, vb::val(y), 0.01);
    }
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
