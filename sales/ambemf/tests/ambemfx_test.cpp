// The composition window: the totals of the document by VAT code, the step codes handed back
// by the finalisation window, row insertion and deletion and the buttons a document shows.

#include "sales/ambemf/tests/ambemf_fixture.h"

namespace {

using amb::docedit::RigaDoc;
using amb::records::RecCliente;
using forms::MsgResult;

// Drives the composition window through whole documents and reads the results from the document
// record, from the captions and grids of the rows and finalisation windows, and from the messages
// the host collected. Tests put rows straight into the record, then trigger the totals by a direct
// call or by the forward button, which also opens the finalisation window. That window's buttons
// leave a step code in the document, and the visible window shows how it was acted on. The program
// must be started before its settings can be reached, and a document opened before rows are
// filled; tests that loop over cases reset the program after each one.
class Composition : public IssueProgram
{
public:
    void SetUp() override
    {
        // The first string of a code is its VAT rate and the second its withholding rate: code 2
        // charges 20 % VAT and withholds 20 %, while code 6 has the same VAT and no withholding.
        // The totals expected below depend on these rates.
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setVatCodeIssued(2, {"20", "20", "", "", ""});
            t.setVatCodeIssued(5, {"4", "4", "", "", ""});
            t.setVatCodeIssued(6, {"20", "", "", "", ""});
        });
        putCustomer(1, "ROSSI MARIO");
    }
    // The euro switch is set after the program starts, because the settings are reached through
    // it, and before the document opens. "1" gives amounts in cents, "0" whole lire.
    void open(const std::string& euro = "1")
    {
        startProgram();
        program->settings().config[1] = euro;
        startDocument();
    }
    // Writes to the document record and not to the text boxes, so a test that reads the boxes has
    // to have the rows shown again first. Rows count from 1, and the two discounts default to
    // none.
    void put(int r, double qta, double prezzo, int16_t iva, int16_t s1 = 0, int16_t s2 = 0)
    {
        RigaDoc& l = row(r);
        l.quantita = qta;
        l.prezzo = prezzo;
        l.iva = iva;
        l.sconto1 = s1;
        l.sconto2 = s2;
    }
    const amb::docedit::LineaIva& line(int i)
    {
        return doc().totaliiva.riepilogoiva[static_cast<size_t>(i)];
    }
};

TEST_F(Composition, TotalsByVatCode)
{
    struct Row
    {
        double qta, prezzo;
        int16_t iva, s1, s2;
    };
    struct Case
    {
        const char* what;
        std::string euro;
        bool scorporo;
        std::vector<Row> rows;
        // Summary line where the amounts are expected, given apart from the row's code because the
        // two can differ.
        int line;
        double imponibile, imposta, esente;
    };
    // Gross prices are split by dividing: 100 / 1.22 gives 81.97 taxable and leaves 18.03 of VAT.
    // In lire, 20 % of 1001 is 200.2 and becomes 201. Discounts apply one after the other, not
    // summed: 200 less 10 % is 180, less 5 % is 171, whereas 15 % at once would give 170. Likewise
    // 3 x 2.50 is 7.50, then 6.75, then 6.4125, kept as 6.41 with 1.41 of VAT. Quantities 0 and
    // -9999 both leave the price as the row's amount.
    const Case cases[] = {
        {"gross 122 at 22", "1", true, {{1, 122, 1, 0, 0}}, 1, 100.00, 22.00, 0},
        {"gross 100 at 22", "1", true, {{1, 100, 1, 0, 0}}, 1, 81.97, 18.03, 0},
        {"lire 1001 at 20, VAT rounded up", "0", false, {{1, 1001, 6, 0, 0}}, 6, 1001, 201, 0},
        {"10 and 5 on 200", "1", false, {{1, 200, 1, 10, 5}}, 1, 171.00, 37.62, 0},
        {"3 x 2.50 less 10 and 5", "1", false, {{3, 2.50, 1, 10, 5}}, 1, 6.41, 1.41, 0},
        {"code 0 counts as 1", "1", false, {{1, 10, 0, 0, 0}}, 1, 10, 2.20, 0},
        {"code 25 counts as 1", "1", false, {{1, 10, 25, 0, 0}}, 1, 10, 2.20, 0},
        {"code 15 is non-taxable line 3", "1", false, {{2, 10, 15, 0, 0}}, 3, 0, 0, 20},
        {"quantity 0 takes the price", "1", false, {{0, 10, 1, 0, 0}}, 1, 10, 2.20, 0},
        {"quantity -9999 takes the price", "1", false, {{-9999, 10, 1, 0, 0}}, 1, 10, 2.20, 0},
        {"VAT on the code's total, not row by row", "1", false,
         {{1, 0.05, 1, 0, 0}, {1, 0.05, 1, 0, 0}}, 1, 0.10, 0.02, 0},
    };
    for (const Case& c : cases) {
        open(c.euro);
        // Ticked, the box makes the prices count as VAT included; it must be set before the totals
        // are computed.
        rows().scorporo.setValue(c.scorporo ? forms::CheckBox::Checked
                                            : forms::CheckBox::Unchecked);
        int r = 1;
        for (const Row& x : c.rows)
            put(r++, x.qta, x.prezzo, x.iva, x.s1, x.s2);
        rows().totalirigheemf();
        // The tolerance is far below a cent, so an unrounded 81.967 would not pass for 81.97.
        EXPECT_NEAR(line(c.line).imponibile, c.imponibile, 1e-9) << c.what;
        EXPECT_NEAR(line(c.line).imposta, c.imposta, 1e-9) << c.what;
        EXPECT_NEAR(line(c.line).esente, c.esente, 1e-9) << c.what;
        program.reset();
    }
}

// Two codes with different withholding rates add up in one document: 20 % of 100 plus 4 % of 50 is
// 22, on a base of 150. The single rate field can hold just one of them and ends up with 4, that
// of the later row, so the amount withheld cannot be worked back from base and rate.
TEST_F(Composition, PiecesLabelsAndTwoWithholdingCodes)
{
    open();
    put(1, 2, 50, 2);  // 100 at 20 % withholding
    put(2, 1, 50, 5);  // 50 at 4 %
    put(3, 0, 10, 14); // non-taxable, no pieces
    rows().totalirigheemf();
    const amb::docedit::TotaliRighe& t = doc().totaliiva;
    EXPECT_DOUBLE_EQ(t.pezzi, 3);
    EXPECT_DOUBLE_EQ(t.aliquotaritenuta, 4);
    EXPECT_DOUBLE_EQ(t.importoritenuta, 22);
    EXPECT_DOUBLE_EQ(t.imponibileritenuta, 150);
    // The first total takes in the non-taxable row: 100 + 50 + 10 is 160. Adding VAT of 20 on the
    // first row and 2 on the second gives 182. The third row has quantity 0, so it adds its price
    // but no pieces.
    EXPECT_EQ(rows().tota[0].caption(), "160,00 ");
    EXPECT_EQ(rows().tota[1].caption(), "182,00 ");
    EXPECT_EQ(rows().tota[2].caption(), " 3 ");
}

// One forward click computes the totals, fills the grid and swaps the windows, with no separate
// call for the totals. Here 2 x 50 gives 100, VAT brings it to 120, and the 20 withheld brings the
// amount due back to 100.
TEST_F(Composition, ForwardHandsTheSummaryAndTheRowsToTheFinalisation)
{
    open();
    put(1, 2, 50, 2);
    row(1).codice = "AB1";
    rows().comando[ambemf::comandoAvanti].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(rows().visible());
    ASSERT_TRUE(finish().visible());
    EXPECT_EQ(finish().total[0].caption(), "100,00 ");
    EXPECT_EQ(finish().total[1].caption(), "20,00 ");
    EXPECT_EQ(finish().total[3].caption(), "120,00 ");
    EXPECT_EQ(finish().total[4].caption(), "100,00 "); // less the 20 % withholding
    // The grid holds text in fixed forms: the code padded with blanks, numbers with a leading
    // blank. Row 500 is filled too, although nothing was typed there.
    EXPECT_EQ(rows().elenco2.textMatrix(1, 1), "AB1            ");
    EXPECT_EQ(rows().elenco2.textMatrix(1, 6), " 2");
    EXPECT_EQ(rows().elenco2.textMatrix(1, 7), " 2");
    EXPECT_EQ(rows().elenco2.textMatrix(500, 8), " 0");
    EXPECT_EQ(finish().Text2[0].text(), "1");
}

// The message is a notice and does not block: a document with no rows still reaches the
// finalisation window.
TEST_F(Composition, AZeroDocumentSaysSoAndStillGoesForward)
{
    open();
    rows().comando[ambemf::comandoAvanti].click();
    EXPECT_EQ(host.lastMessage().text, "Il totale del documento è pari a zero!");
    EXPECT_TRUE(finish().visible());
}

TEST_F(Composition, TheFinalisationButtonsHandBackTheirSteps)
{
    open();
    put(1, 1, 10, 1);
    // The row was put in the record alone, so the boxes are refreshed here for the text read after
    // coming back.
    rows().mostrarighe(0);
    // Back to the rows: everything stays.
    rows().comando[ambemf::comandoAvanti].click();
    finish().comando[ambemf::comandoRighe].click();
    EXPECT_EQ(doc().passoemissione, ambemf::Passo::Righe);
    EXPECT_TRUE(rows().visible());
    EXPECT_DOUBLE_EQ(row(1).prezzo, 10);
    EXPECT_EQ(rows().righe.prezzo[0].text(), "10");
    // Abandon: the customer choice comes back.
    rows().comando[ambemf::comandoAvanti].click();
    finish().comando[ambemf::comandoAbbandona].click();
    EXPECT_EQ(doc().passoemissione, ambemf::Passo::Abbandona);
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(customers().visible());
    // A new document starts with every row empty.
    startDocument();
    // Abandoning brought back the customer choice; the emptying is checked once the next document
    // has opened, in the record and in the boxes alike.
    EXPECT_DOUBLE_EQ(row(1).prezzo, 0);
    EXPECT_EQ(rows().righe.prezzo[0].text(), "");
}

// Rows typed in a document not yet issued are let go only on the person's word: back to the
// customer choice, the rows window's close box and the finalisation's close box ask first; No
// leaves the window and its rows as they were, Yes goes back and the next document starts
// empty without asking again. A window with no row typed goes back without a question.
TEST_F(Composition, RowsTypedAreNotLetGoUnasked)
{
    // The three ways out of a document: the back button, the rows window's close box and the
    // finalisation window's close box.
    enum class Via { Indietro, ChiusuraRighe, ChiusuraFinale };
    struct Case
    {
        const char* what;
        int button;
        Via via;
        bool typed;
        MsgResult answer;
    };
    const Case cases[] = {
        {"back, No", ambemf::bottoneFattura, Via::Indietro, true, MsgResult::No},
        {"back, Yes", ambemf::bottoneFattura, Via::Indietro, true, MsgResult::Yes},
        {"a credit note back, No", ambemf::bottoneNotaCredito, Via::Indietro, true, MsgResult::No},
        {"the rows' close box, No", ambemf::bottoneFattura, Via::ChiusuraRighe, true,
         MsgResult::No},
        {"the rows' close box, Yes", ambemf::bottoneFattura, Via::ChiusuraRighe, true,
         MsgResult::Yes},
        {"the finalisation's close box, No", ambemf::bottoneFattura, Via::ChiusuraFinale, true,
         MsgResult::No},
        {"the finalisation's close box, Yes", ambemf::bottoneFattura, Via::ChiusuraFinale, true,
         MsgResult::Yes},
        {"nothing typed, back", ambemf::bottoneFattura, Via::Indietro, false, MsgResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram();
        program->settings().config[1] = "1";
        startDocument(c.button);
        if (c.typed) {
            row(1).descrizione = "CONSULENZA";
            put(1, 2, 50, 1);
        }
        // The window being left, which is the one that must stay open on No. It becomes the
        // finalisation window once the forward button has hidden the rows.
        forms::Form* left = &rows();
        if (c.via == Via::ChiusuraFinale) {
            rows().comando[ambemf::comandoAvanti].click();
            left = &finish();
        }
        // Drops whatever was said on the way here, so that the count below covers the question
        // alone.
        host.clearMessages();
        // The answer is queued before the click that raises the question, together with the exact
        // wording, which names a credit note or an invoice according to the button. With nothing
        // typed no answer is queued, so the Ok in that case goes unused.
        if (c.typed)
            host.answerNext(
                c.answer,
                std::string("Le righe della ") +
                    (c.button == ambemf::bottoneNotaCredito ? "nota di credito" : "fattura") +
                    " non ancora emessa andranno perse. Continuare?");
        if (c.via == Via::Indietro)
            rows().comando[ambemf::comandoIndietro].click();
        else
            left->userClose();
        EXPECT_EQ(host.messages().size(), c.typed ? 1u : 0u);
        // The document survives only when something was typed and the answer was No; the window
        // left and the customer choice are then expected in opposite states.
        const bool kept = c.typed && c.answer == MsgResult::No;
        EXPECT_EQ(left->visible(), kept);
        EXPECT_EQ(customers().visible(), !kept);
        if (kept) {
            // The rows are read from the record, so this also holds when the window kept open is
            // the finalisation.
            EXPECT_DOUBLE_EQ(row(1).prezzo, 50);
            EXPECT_EQ(vb::trim(row(1).descrizione), "CONSULENZA");
        } else {
            // The next document starts empty, and nothing more is asked.
            host.clearMessages();
            startDocument(c.button);
            EXPECT_TRUE(rows().visible());
            EXPECT_DOUBLE_EQ(row(1).prezzo, 0);
            EXPECT_EQ(rows().righe.prezzo[0].text(), "");
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        }
        program.reset();
    }
}

// The mail box ticked for a customer without an e-mail address says that the document will
// not be mailed: ticked from the customer's mark at each new document, or by the person; not
// for a customer with an address, nor for an electronic invoice, whose box stays unticked.
TEST_F(Composition, TheMailBoxTickedWithoutAnAddressIsSaid)
{
    // Compared in full with each message, so other messages do not enter the count.
    const std::string avviso = "Il cliente non ha un indirizzo e-mail: il documento non sarà "
                               "inviato per posta elettronica";
    struct Case
    {
        const char* what;
        const char* postael;
        const char* email;
        int button;
        bool tickedByThePerson;
        int said; // times the notice is said over two documents
    };
    const Case cases[] = {
        {"marked for mail, no address", "1", "", ambemf::bottoneFattura, false, 2},
        {"marked for mail, blanks for an address", "1", "   ", ambemf::bottoneNotaCredito, false,
         2},
        {"marked for mail, with an address", "1", "anna@rossi.it", ambemf::bottoneFattura, false,
         0},
        {"not marked, ticked by the person", "0", "", ambemf::bottoneFattura, true, 2},
        {"electronic invoice", "1", "", ambemf::bottoneFatturaPA, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Customer 1 is written again with this case's mark and address before the program starts.
        putCustomer(1, "ROSSI MARIO", [&](RecCliente& r) {
            r.postael = c.postael;
            r.email = c.email;
            r.pa = "1";
        });
        startProgram();
        host.clearMessages();
        // Two documents in one program run show that the notice is repeated for each, hence 2 and
        // not 1. No row is typed, so going back raises no question in between.
        for (int documento = 0; documento < 2; ++documento) {
            startDocument(c.button);
            // This customer is not marked for mail, so the box starts unticked and one click ticks
            // it.
            if (c.tickedByThePerson)
                rows().postael.click();
            rows().comando[ambemf::comandoIndietro].click();
        }
        int said = 0;
        for (const auto& m : host.messages())
            said += m.text == avviso ? 1 : 0;
        EXPECT_EQ(said, c.said);
        program.reset();
    }
}

// Inserting at 499 moves that row down to 500, the last one, and pushes out what was there. Each
// price equals its row number, so the price found in a row tells where it came from.
TEST_F(Composition, InsertAndDeleteAtTheLastRow)
{
    open();
    for (int r = 498; r <= 500; ++r)
        put(r, 1, r, 1);
    row(499).codice2 = "**DDT 12       ";
    rows().righe.VScroll1.setValue(489); // rows 489 .. 500
    // The current row counts from 0 within the visible rows: 489 + 10 is row 499, and 489 + 11 is
    // row 500.
    rows().righe.rigacorrente = 10;      // row 499
    rows().comando[ambemf::comandoInserisci].click();
    EXPECT_DOUBLE_EQ(row(499).prezzo, 0);
    EXPECT_DOUBLE_EQ(row(500).prezzo, 499); // the former 500 is lost
    EXPECT_EQ(row(500).codice2, "**DDT 12       ");
    // The blanked row keeps the origin mark that was there.
    EXPECT_EQ(row(499).codice2, "**DDT 12       ");
    rows().righe.rigacorrente = 11; // row 500
    // Below the last row there is nothing to move up, so deleting it leaves it empty and row 498
    // untouched.
    rows().comando[ambemf::comandoCancella].click();
    EXPECT_DOUBLE_EQ(row(500).prezzo, 0);
    EXPECT_DOUBLE_EQ(row(498).prezzo, 498);
}

TEST_F(Composition, TheImportButtonsFollowTheDocumentKind)
{
    putCustomer(1, "COMUNE DI PRATO", [](RecCliente& r) {
        r.pa = "1";
        r.postael = "1";
    });
    // One delivery note and one receipt are on file, so a hidden import button is due to the kind
    // of document and not to an empty archive.
    setCount(Slot::DocumentiTrasporto, 1);
    setCount(Slot::RicevuteFiscali, 1);
    struct Case
    {
        int button;
        bool ddt, ricevute, postaelEnabled;
    };
    // An invoice offers both imports, a credit note neither, and an electronic invoice the
    // delivery notes alone.
    for (const Case& c : {Case{ambemf::bottoneFattura, true, true, true},
                          Case{ambemf::bottoneNotaCredito, false, false, true},
                          Case{ambemf::bottoneFatturaPA, true, false, false}}) {
        startProgram();
        startDocument(c.button);
        EXPECT_EQ(rows().comando[ambemf::comandoDdt].visible(), c.ddt) << c.button;
        EXPECT_EQ(rows().comando[ambemf::comandoRicevute].visible(), c.ricevute) << c.button;
        EXPECT_EQ(rows().postael.enabled(), c.postaelEnabled) << c.button;
        // The customer is marked for mail, so the box comes up ticked wherever it is enabled; for
        // the electronic invoice it is disabled and stays unticked despite the mark. One flag
        // therefore serves both checks.
        EXPECT_EQ(rows().postael.value() == forms::CheckBox::Checked, c.postaelEnabled)
            << c.button;
        program.reset();
    }
}

} // namespace
