// The customers' invoice cards: the documents of the period on each customer's card with their
// signed totals, deleted documents left out, the agent filter, and the supplier cards' lack of a
// blank row after the last card.

#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambstcs/program.h"
#include "reports/ambstfs/program.h"

#include <gtest/gtest.h>

#include <memory>

using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
namespace rp = amb::reportprogram;

namespace {

// Only the first taxable and tax lines are filled. The issue date is fixed at 10 January 2024
// while the registration date can vary, so tests can tell which of the two is used. The customer
// number is narrowed to 16 bits and must stay within 32767.
RecFattura documento(long cliente, const char* numero, double imponibile, double iva,
                     const char* registrata = "20240115")
{
    RecFattura f;
    f.numcli = static_cast<int16_t>(cliente);
    f.numero = numero;
    f.dataregistrazione = registrata;
    f.dataemissione = "20240110";
    f.imponibile[0] = imponibile;
    f.imposta[0] = iva;
    f.pagamento = "1";
    return f;
}

} // namespace

// The amount is 1000 + 220 + 10 = 1230, the last part coming from the second record's exempt line.
TEST(InvoiceCardAmounts, CreditNotesCountNegativeAndDeletedOrOutOfPeriodDocumentsNot)
{
    RecFattura2 s;
    amb::records::azzeraest(s);
    // Set after azzeraest, so that the call cannot undo it.
    s.esente[0] = 10; // VAT line 9
    RecFattura f = documento(1, "1", 1000, 220);
    EXPECT_DOUBLE_EQ(*rp::importoScheda(f, s, "20240101", "20241231"), 1230);
    f.notacredito = 1;
    EXPECT_DOUBLE_EQ(*rp::importoScheda(f, s, "20240101", "20241231"), -1230);
    // A flag of 7 leaves the amount positive: being nonzero is not enough to make a credit note,
    // while 1 is.
    f.notacredito = 7;
    EXPECT_DOUBLE_EQ(*rp::importoScheda(f, s, "20240101", "20241231"), 1230);
    f.eliminata = 1;
    // A document that does not count gives an empty optional, not a zero amount, so callers must
    // test the result before dereferencing it.
    EXPECT_FALSE(rp::importoScheda(f, s, "20240101", "20241231"));
    // The issue date lies inside the period in both calls, so the registration date decides. The
    // end day itself, 31 December, still counts.
    EXPECT_FALSE(rp::importoScheda(documento(1, "1", 1, 0, "20250101"), s, "20240101", "20241231"));
    EXPECT_TRUE(rp::importoScheda(documento(1, "1", 1, 0, "20241231"), s, "20240101", "20241231"));
}

class InvoiceCardsTest : public ambtest::ArchivesTest
{
protected:
    // A template, because the customers' and the suppliers' programs are both started through this
    // fixture.
    template <class P> void start(std::unique_ptr<P>& program)
    {
        ambtest::startModule(program, host, install());
    }
    // Writes the invoice and its second record under the same number, then sets the counter to
    // that number. Documents must therefore be put in ascending order, or the counter would end
    // below the highest record.
    void putDocument(const char* file, const char* second, amb::records::CounterSlot slot, long n,
                     const RecFattura& f)
    {
        writeRecord(file, n, f);
        RecFattura2 s;
        amb::records::azzeraest(s);
        writeRecord(second, n, s);
        setCount(slot, n);
    }
    static std::string cell(rp::InvoiceCardsWindow& w, int r, int c)
    {
        return vb::trim(w.elenco.textMatrix(r, c));
    }
    // Sets the whole of 2024 as the period and clicks the button that fills the list. The agent
    // box is left as it is, so a test can set it separately.
    static void fill(rp::InvoiceCardsWindow& w)
    {
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText("31/12/2024");
        w.bottone[4].click();
    }

    // Each test holds its program in a local pointer, so the program is destroyed before this
    // host.
    ambtest::HeadlessHost host;
};

TEST_F(InvoiceCardsTest, EachCustomerCardListsItsDocumentsAndCloses)
{
    putCustomer(1, "ROSSI", [](RecCliente& c) { c.agente = 2; });
    putCustomer(2, "VERDI");
    const auto slot = amb::records::CounterSlot::FattureEmesse;
    putDocument("ambrelo.fte", "ambrelo.f2e", slot, 1, documento(1, "1", 1000, 220));
    // The credit note is stored with positive amounts and only its flag set. The card turns 100 +
    // 22 into -122, which brings ROSSI's total to 1220 - 122 = 1098.
    RecFattura nc = documento(1, "NC1", 100, 22);
    nc.notacredito = 1;
    putDocument("ambrelo.fte", "ambrelo.f2e", slot, 2, nc);
    // Its 610 must appear neither as a row nor in VERDI's total, which stays at 61.
    RecFattura cancellata = documento(2, "3", 500, 110);
    cancellata.eliminata = 1;
    putDocument("ambrelo.fte", "ambrelo.f2e", slot, 3, cancellata);
    putDocument("ambrelo.fte", "ambrelo.f2e", slot, 4, documento(2, "4", 50, 11));
    std::unique_ptr<ambstcs::Program> program;
    start(program);
    rp::InvoiceCardsWindow& w = program->ambstcs();
    EXPECT_EQ(w.caption(), "Schede clienti");
    EXPECT_EQ(w.righe(), 1); // nothing before "Aggiorna lista"
    fill(w);
    EXPECT_EQ(cell(w, 1, 0), "ROSSI");
    EXPECT_EQ(cell(w, 1, 5), "1");
    // The card shows the issue date, 10 January, although the period is judged on the registration
    // date, 15 January.
    EXPECT_EQ(cell(w, 1, 2), "10/01/2024");
    EXPECT_EQ(cell(w, 1, 4), "1.220,00");
    // The name stands on the card's first row only.
    EXPECT_EQ(cell(w, 2, 0), "");
    EXPECT_EQ(cell(w, 2, 4), "-122,00");
    EXPECT_EQ(cell(w, 3, 3), "Totale");
    EXPECT_EQ(cell(w, 3, 4), "1.098,00");
    // Row 4 is the blank one between the cards, so VERDI starts at row 5.
    EXPECT_EQ(cell(w, 5, 0), "VERDI");
    EXPECT_EQ(cell(w, 5, 4), "61,00"); // the deleted document is not on the card
    EXPECT_EQ(cell(w, 6, 4), "61,00");
    // The eight rows are the headings, three for ROSSI, a blank, two for VERDI and the last blank.
    EXPECT_EQ(w.righe(), 8); // the blank row after the last card counts
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});

    // Only ROSSI has agent 2, which leaves the headings, the three card rows and the blank after
    // them: 5. The filter takes effect at the click, not when the text is set.
    w.Text3.setText("2");
    w.bottone[4].click();
    EXPECT_EQ(cell(w, 1, 0), "ROSSI");
    EXPECT_EQ(w.righe(), 5);
}

// Two cards of one document and a total each, with one blank between them, make 1 + 2 + 1 + 2 = 6
// rows. The customers' cards would count a seventh.
TEST_F(InvoiceCardsTest, TheSupplierCardsLeaveTheLastBlankRowOut)
{
    putSupplier(1, "ALFA");
    putSupplier(2, "BETA");
    const auto slot = amb::records::CounterSlot::FattureRicevute;
    putDocument("ambrelo.ftr", "ambrelo.f2r", slot, 1, documento(1, "A1", 100, 22));
    putDocument("ambrelo.ftr", "ambrelo.f2r", slot, 2, documento(2, "B1", 200, 44));
    std::unique_ptr<ambstfs::Program> program;
    start(program);
    rp::InvoiceCardsWindow& w = program->ambstfs();
    EXPECT_EQ(w.caption(), "Schede fornitori");
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
    // The suppliers' side has no agent filter to offer, so its box is hidden.
    EXPECT_FALSE(w.Text3.visible());
    fill(w);
    EXPECT_EQ(cell(w, 1, 0), "ALFA");
    EXPECT_EQ(cell(w, 2, 3), "Totale");
    EXPECT_EQ(cell(w, 3, 0), "");
    EXPECT_EQ(cell(w, 4, 0), "BETA");
    EXPECT_EQ(cell(w, 5, 4), "244,00");
    EXPECT_EQ(w.righe(), 6);
}
