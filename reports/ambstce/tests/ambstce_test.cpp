// The customer labels over the headless host: the list with its filters and the secondary
// address of a customer whose label flag is on, and the label fields.
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambstce/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace {

using amb::records::RecCliente;

// The program is started by startProgram, not by SetUp, so a fixture can store its customers
// first; window() and names() go through the program and need that call before them.
class CustomerLabelsTest : public ambtest::ArchivesTest
{
protected:
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    amb::labels::AddressLabels& window() { return program->ambstce(); }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        // Row 0 is left out and righe() is one past the last customer, so three listed customers
        // make it 4.
        for (int r = 1; r < window().righe(); ++r)
            out.push_back(vb::trim(window().elenco.textMatrix(r, 0)));
        return out;
    }

    // Declared before the program, which is started on it: members are destroyed in reverse order,
    // so the host outlives the program.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstce::Program> program;
};

// ALFA with a secondary address it wants on its labels; NAPOLI; NERI in Rome; a deleted one.
class CustomerLabels : public CustomerLabelsTest
{
protected:
    void SetUp() override
    {
        CustomerLabelsTest::SetUp();
        putCustomer(1, "ALFA SRL", [](RecCliente& c) {
            c.ragsoc2 = "SEDE LEGALE";
            c.indirizzo = "VIA ROMA 1";
            c.cap = "20121";
            c.citta = "MILANO";
            c.nomesec1 = "ALFA MAGAZZINO";
            c.indirizzosec = "VIA PO 2";
            c.capsec = "10100";
            c.cittasec = "TORINO";
            c.indeti = "1";
        });
        putCustomer(2, "NAPOLI", [](RecCliente& c) { c.citta = "NAPOLI"; });
        putCustomer(3, "NERI", [](RecCliente& c) {
            c.citta = "ROMA";
            c.cap = "00100";
            c.agente = 3;
        });
        putCustomer(4, "ZETA", [](RecCliente& c) { c.eliminato = 1; });
    }
};

TEST_F(CustomerLabels, TheListShowsTheLabelsAddressAndTheFiltersChoose)
{
    startProgram();
    amb::labels::AddressLabels& w = window();
    EXPECT_EQ(w.caption(), "Etichette clienti");
    // ALFA SRL appears under its secondary name, and ZETA, marked as deleted, is left out.
    EXPECT_EQ(names(), (std::vector<std::string>{"ALFA MAGAZZINO", "NAPOLI", "NERI"}));
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 3)), "10100 TORINO");
    // This customer has no postcode, so the city stands alone.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 3)), "NAPOLI");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 4)), "1");
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
    struct Case
    {
        const char* t_fine;
        int box;
        const char* filtro;
        std::vector<std::string> nomi;
    };
    // The end of the name range is compared as text: "NAPOLI" and "NERI" sort after "N", so only
    // ALFA stays. The lower-case "ro" finds ROMA but must not bring in ALFA, whose main street is
    // VIA ROMA 1.
    const Case cases[] = {{"N", 2, "", {"ALFA MAGAZZINO"}},
                          {"", 3, "ro", {"NERI"}},
                          {"", 8, "3", {"NERI"}},
                          {"", 4, "2", {"ALFA MAGAZZINO"}}};
    for (const Case& c : cases) {
        // Each case starts from empty boxes; a filter left by the case before would narrow the
        // list further.
        for (int k = 2; k <= 9; ++k)
            w.Text1[k].setText("");
        w.t_fine.setText(c.t_fine);
        w.Text1[c.box].setText(c.filtro);
        w.bottone[4].click();
        EXPECT_EQ(names(), c.nomi) << c.t_fine << " " << c.box << " " << c.filtro;
    }
}

TEST_F(CustomerLabels, ASecondaryAddressFillsTheFirstFieldsAndEmptiesTheDestination)
{
    // There is no file at this path, so the test does not depend on a stored label layout.
    const amb::layouts::LabelLayout layout = amb::layouts::readLabelFile("/nonexistent", 1).layout;
    const auto alfa = amb::labels::campiCliente(readRecord<RecCliente>("ambrelo.cli", 1), layout);
    ASSERT_EQ(alfa.size(), 24u);
    EXPECT_EQ(vb::trim(alfa[1]), "ALFA MAGAZZINO");
    EXPECT_EQ(vb::trim(alfa[3]), "VIA PO 2");
    EXPECT_EQ(vb::trim(alfa[4]), "10100");
    EXPECT_EQ(vb::trim(alfa[5]), "TORINO");
    // Compared without trimming: these fields must be truly empty, not blanks.
    for (int k = 6; k <= 10; ++k)
        EXPECT_EQ(alfa[static_cast<size_t>(k)], "") << k;
    // NERI leaves the label flag unset, so the same fields come from the main address.
    const auto neri = amb::labels::campiCliente(readRecord<RecCliente>("ambrelo.cli", 3), layout);
    EXPECT_EQ(vb::trim(neri[1]), "NERI");
    EXPECT_EQ(vb::trim(neri[5]), "ROMA");
}

TEST_F(CustomerLabels, TheDefaultLabelPrintsTheAddressLinesAtTheirOffsets)
{
    startProgram();
    amb::labels::AddressLabels& w = window();
    // Column 4 holds the copies: with 0 for NAPOLI and NERI, only ALFA's single label is printed.
    w.elenco.setTextMatrix(2, 4, "0");
    w.elenco.setTextMatrix(3, 4, "0");
    // The answer is queued first because the click itself asks the question.
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    std::vector<std::pair<std::string, std::pair<double, double>>> drawn;
    // Positions are in twips, 1440 to the inch of 25.4 mm, so about 283.5 twips become 5 mm.
    for (const forms::PrintOp& op : host.printJobs()[0].pages[0].ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op))
            drawn.push_back({vb::trim(t->text), {t->x / (1440 / 25.4), t->y / (1440 / 25.4)}});
    ASSERT_EQ(drawn.size(), 5u);
    // The second line is drawn but empty: SEDE LEGALE belongs to the main address. Postcode and
    // city share the line at 25 mm, 10 mm apart.
    const std::pair<const char*, std::pair<double, double>> expected[] = {
        {"ALFA MAGAZZINO", {5, 10}},
        {"", {5, 15}},
        {"VIA PO 2", {5, 20}},
        {"10100", {5, 25}},
        {"TORINO", {15, 25}}};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(drawn[k].first, expected[k].first);
        EXPECT_NEAR(drawn[k].second.first, expected[k].second.first, 1e-9) << k;
        EXPECT_NEAR(drawn[k].second.second, expected[k].second.second, 1e-9) << k;
    }
}

} // namespace
