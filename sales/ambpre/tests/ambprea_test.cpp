// The acceptance rows form: the rows it takes from the quote at activation, the article lookup
// by code and barcode, the totals with the DDT's weight, and the row commands.

#include "sales/ambpre/tests/acceptance_fixture.h"

#include "common/archives/pdf_settings.h"
#include "common/docedit/article_taking.h"
#include "platform/vb/working_date.h"
#include "sales/ambpre/ambpres.h"
#include "sales/ambpre/ambprex.h"

namespace {

using MsgResult = forms::MsgResult;

// Brings each test to the open acceptance rows form by the same route as the person: stored quote,
// program start, list, transport dialog, rows.
class AcceptanceRows : public AcceptanceTest
{
protected:
    // `before` runs after the quote is stored and before the program starts, so the files it
    // changes are the ones the start and the acceptance read. The form is opened from list row 1,
    // which must hold a quote not yet accepted; a test that calls this twice has to see to that
    // itself.
    void open(const std::function<void()>& before = {})
    {
        storeQuote(quote());
        if (before)
            before();
        startProgram();
        openRows();
        // The two questions of the acceptance are dropped here, so a test can check that nothing
        // was said after the form opened.
        host.clearMessages();
    }
    // Enter in article cell `i` after typing `text`.
    void lookUp(int i, const std::string& text)
    {
        auto& ed = rows().righe;
        ed.artic[i].setFocus();
        ed.artic[i].type(text);
        ed.artic[i].pressKey(forms::Key::Enter);
    }
    void setGeneral(const std::function<void(amb::records::RecGenerale&)>& change)
    {
        // This changes the settings held by the running program and not a file, so it works only
        // after the program has started.
        change(program->settings().generale);
    }
};

TEST_F(AcceptanceRows, ActivationTakesTheQuotesRowsAndSetsUpTheMovement)
{
    open();
    ambpre::Ambprea& w = rows();
    EXPECT_EQ(w.caption(), "Accettazione preventivo - generazione DDT e movimento di magazzino");
    EXPECT_FALSE(list().visible());
    EXPECT_FALSE(w.elenco.visible());
    // The article's code untrimmed, the quote's numbers, the unit weight.
    EXPECT_EQ(line(1).numart, 1);
    // The code is kept at its full width of 15 characters, blanks included, while the cell on the
    // form shows it trimmed.
    EXPECT_EQ(line(1).codice, "A001           ");
    EXPECT_EQ(vb::trim(line(1).descrizione), "VITI A TESTA PIANA");
    EXPECT_EQ(line(1).um, "PZ");
    EXPECT_EQ(line(1).quantita, 2.5);
    EXPECT_EQ(line(1).prezzo, 10);
    EXPECT_EQ(line(1).sconto1, 5);
    EXPECT_EQ(line(1).iva, 2);
    EXPECT_EQ(line(1).peso, 1.25);
    // Rows without price arrive without VAT code, whatever the quote held.
    EXPECT_EQ(line(2).numart, 0);
    EXPECT_EQ(line(2).descrizione.substr(0, 50), std::string(40, 'D') + "0123456789");
    EXPECT_EQ(line(2).iva, 0);
    EXPECT_EQ(line(3).numart, 2);
    EXPECT_EQ(line(3).iva, 0);
    EXPECT_EQ(line(3).peso, 3);
    EXPECT_EQ(line(4).numart, 0);
    EXPECT_EQ(w.righe.artic[0].text(), "A001");
    EXPECT_TRUE(w.righe.artic[0].hasFocus());
    // 2.5 x 10 less 5 %: 23.75 at 10 %.
    EXPECT_EQ(w.tota[0].caption(), "23,75 ");
    // The VAT is 2.375, so the total is 26.125 and is rounded up to 26,13.
    EXPECT_EQ(w.tota[1].caption(), "26,13 ");
    // Pieces are 2.5 of row 1 and 1 of row 3: a row without price still counts its quantity. The
    // figure is shown with a point, unlike the two amounts.
    EXPECT_EQ(w.tota[2].caption(), " 3.5 ");
    EXPECT_EQ(w.Text1[0].text(), "");
    EXPECT_EQ(w.text.text(), vb::today(install()).format());
    EXPECT_EQ(w.Text1[1].text(), "DDT n.1");
    EXPECT_EQ(w.scarica.value(), forms::CheckBox::Checked);
    // The customer mails its documents, but the DDT entry of the PDF settings is empty.
    EXPECT_EQ(w.postael.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.righe.barcode.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.righe.List1.listCount(), 2);
    const char* const captions[] = {"Annulla", "Conferma", "Inserisci riga", "Cancella riga",
                                    "Imposta"};
    // The captions are read by command index, so a new command needs its entry in the array above,
    // in the same position, or the loop reads past its end.
    for (int i = 0; i < ambpre::comandiAccettazione; ++i)
        EXPECT_EQ(w.comando[i].caption(), captions[i]);
}

TEST_F(AcceptanceRows, TheDocumentReferenceCarriesTheTrimmedDdtNumber)
{
    storeQuote(quote());
    startProgram();
    clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    // The number has to be typed while the transport dialog is open, between the acceptance and
    // its confirmation, which is why openRows is not used here.
    transport().Text3[ambpre::casellaNumeroDdt].setText(" 45 ");
    transport().bottone[1].click();
    EXPECT_EQ(rows().Text1[1].text(), "DDT n.45");
}

TEST_F(AcceptanceRows, TheMailChoiceFollowsTheCustomerUnlessTheDdtEntrySwitchesMailOff)
{
    struct Case
    {
        const char* customerFlag;
        const char* ddtMail; // column 2 of the PDF settings' DDT entry
        // Mail is chosen only when both sides say "1"; an empty DDT entry counts as switched off,
        // the same as "0".
        int expected;
    } cases[] = {
        {"1", "1", forms::CheckBox::Checked},
        {"0", "1", forms::CheckBox::Unchecked},
        {"1", "0", forms::CheckBox::Unchecked},
        {"1", "", forms::CheckBox::Unchecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customerFlag) + "/" + c.ddtMail);
        open([&] {
            putCustomer(2, "ROSSI MARIO",
                        [&](amb::records::RecCliente& r) { r.postael = c.customerFlag; });
            amb::archives::PdfSettings pdf;
            // In an entry of the PDF settings, element 1 is the mail switch and element 2 the
            // folder.
            pdf.setElement(static_cast<int>(amb::archives::PdfKind::Ddt), 1, c.ddtMail);
            // The quotes' entry says otherwise: only the DDT's counts here.
            pdf.setElement(amb::report::vocePdfPreventivi, 1, "1");
            vb::Err err;
            ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
        });
        EXPECT_EQ(rows().postael.value(), c.expected);
        // The program is ended before the files are touched again. With the quote counter back at
        // 0 the next stored quote takes block 1, so list row 1 is again a quote that can be
        // accepted.
        program.reset();
        setCount(Slot::Preventivi, 0);
    }
}

TEST_F(AcceptanceRows, TheDdtEntryHoldsAgainAfterAQuoteWindowLoadedItsOwn)
{
    // The two entries differ in both mail switch and folder, so whichever one is loaded can be
    // told from either value.
    open([&] {
        amb::archives::PdfSettings pdf;
        pdf.setElement(static_cast<int>(amb::archives::PdfKind::Ddt), 1, "1");
        pdf.setElement(static_cast<int>(amb::archives::PdfKind::Ddt), 2, "D:\\ddt");
        pdf.setElement(amb::report::vocePdfPreventivi, 1, "0");
        pdf.setElement(amb::report::vocePdfPreventivi, 2, "D:\\prv");
        vb::Err err;
        ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    });
    ASSERT_EQ(rows().postael.value(), forms::CheckBox::Checked);
    host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
    rows().comando[ambpre::accettaAnnulla].click();
    // A new quote loads the quotes' entry, then is left.
    list().bottone[ambpre::bottoneNuovo].click();
    program->ambprex().bottone[1].click();
    ASSERT_TRUE(program->ambpres().visible());
    // Both windows load their entry into the same settings, so opening the new quote has replaced
    // the DDT's folder with the quotes'. The acceptance must therefore load its own entry again
    // each time, not just once per program.
    EXPECT_EQ(program->settings().config[7], "D:\\prv");
    program->ambpres().comando[ambpre::nuovoAnnulla].click();
    // Quote 1 is accepted: another is.
    storeQuote(quote());
    // The quote was stored through another archive object, so the grid knows nothing of it until
    // it is listed again; only then is there a row 2 to click.
    list().elencapreventivi();
    openRows(2);
    EXPECT_EQ(rows().postael.value(), forms::CheckBox::Checked);
    EXPECT_EQ(program->settings().config[7], "D:\\ddt");
}

TEST_F(AcceptanceRows, EnterOnAnEmptyArticleCellGoesToTheDescription)
{
    open();
    lookUp(4, "");
    EXPECT_TRUE(host.messages().empty());
    // An empty cell is not a failed lookup: it is how a row of plain text is started, so no
    // message appears and the row stays without article.
    EXPECT_TRUE(rows().righe.ds[4].hasFocus());
    EXPECT_EQ(line(5).numart, 0);
}

TEST_F(AcceptanceRows, LookupsByBarcodeKeepTheBarcodeAndByListTheCode)
{
    struct Case
    {
        const char* what;
        bool barcodes;
        const char* typed;
        int16_t customerVat;
        const char* cell;
        int16_t vat;
    } cases[] = {
        {"barcode in lower case", true, "ab123", 0, "AB123", 1},
        {"list by code", false, "b0", 0, "B002", 1},
        {"customer's code replaces", true, "AB123", 22, "AB123", 22},
        {"customer's code by list", false, "B", 22, "B002", 22},
        {"customer's code out of range", false, "B", 25, "B002", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open([&] {
            putCustomer(2, "ROSSI MARIO",
                        [&](amb::records::RecCliente& r) { r.sostituzioneiva = c.customerVat; });
        });
        rows().righe.barcode.setValue(c.barcodes ? forms::CheckBox::Checked
                                                 : forms::CheckBox::Unchecked);
        // The quantity is set before the lookup to show that taking an article fills in price,
        // weight and VAT code but leaves a quantity already entered.
        line(5).quantita = 4;
        lookUp(4, c.typed);
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(line(5).numart, 2);
        EXPECT_EQ(vb::trim(line(5).codice), c.cell);
        EXPECT_EQ(rows().righe.artic[4].text(), c.cell);
        EXPECT_EQ(line(5).iva, c.vat);
        EXPECT_EQ(line(5).prezzo, 100);
        EXPECT_EQ(line(5).peso, 3);
        EXPECT_EQ(line(5).quantita, 4);
        EXPECT_TRUE(rows().righe.quantita[4].hasFocus());
        program.reset();
        setCount(Slot::Preventivi, 0);
    }
}

TEST_F(AcceptanceRows, AnUnknownBarcodeSaysSoAndKeepsTheRow)
{
    open();
    rows().righe.barcode.setValue(forms::CheckBox::Checked);
    host.answerNext(MsgResult::Ok, "Articolo non esistente");
    lookUp(4, "ZZ999");
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_EQ(line(5).numart, 0);
    // The focus stays on the cell, so the code can be corrected at once; after a successful lookup
    // it would be on the quantity.
    EXPECT_TRUE(rows().righe.artic[4].hasFocus());
}

TEST_F(AcceptanceRows, AnExtendedDescriptionFillsTheFollowingRowsWithinTheDocument)
{
    amb::records::RecDescrizione d;
    d.riga1 = "  PRIMA RIGA";
    d.riga4 = "QUARTA\tRIGA";
    d.riga10 = "DECIMA";
    d.marcatore = 123;
    writeRecord("ambrelo.prx", 2, d);
    open();
    // Row 8 is where the third text goes, so this shows that rows already written are overwritten
    // and not pushed down.
    line(8).descrizione = vb::padRight("SOVRASCRITTA", 60);
    lookUp(4, "B0");
    EXPECT_EQ(line(5).numart, 2);
    const char* const texts[] = {"PRIMA RIGA", "QUARTARIGA", "DECIMA"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line(6 + i).numart, 0);
        EXPECT_EQ(vb::trim(line(6 + i).descrizione), texts[i]);
        EXPECT_EQ(line(6 + i).prezzo, 0);
    }
    EXPECT_EQ(vb::trim(line(9).descrizione), "");
    // From the last visible rows near the end only what fits is written.
    rows().righe.VScroll1.setValue(189);
    lookUp(10, "B0");
    EXPECT_EQ(line(199).numart, 2);
    EXPECT_EQ(vb::trim(line(200).descrizione), "PRIMA RIGA");
}

TEST_F(AcceptanceRows, TotalsCountAPriceWithoutQuantityOnceAfterTheDiscounts)
{
    struct Case
    {
        double quantita;
        double imponibile;
        double pezzi;
    } cases[] = {{0, 81, 0}, {2, 162, 2}, {-9999, 81, 0}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantita);
        // The quote's own rows are emptied first, otherwise their amounts and pieces would be
        // added to the figures of the case.
        for (int r = 1; r <= 3; ++r)
            amb::docedit::svuotariga(line(r));
        line(1).prezzo = 100;
        line(1).sconto1 = 10;
        line(1).sconto2 = 10;
        line(1).iva = 1;
        line(1).quantita = c.quantita;
        line(1).peso = 7;
        rows().calcolatotali();
        const auto& t = rows().totaliiva();
        // The discounts apply one after the other: 100 becomes 90 and then 81, not 80. With
        // quantity 2 the taxable amount is 162. Quantities 0 and -9999 both take the price once,
        // with no pieces and no weight.
        EXPECT_EQ(t.riepilogoiva[1].imponibile, c.imponibile);
        EXPECT_EQ(t.pezzi, c.pezzi);
        EXPECT_EQ(t.peso, 7 * c.pezzi);
    }
}

TEST_F(AcceptanceRows, TheWeightOptionWritesTheDdtWeightWithTheRegionalCharacters)
{
    struct Case
    {
        int16_t autopeso;
        std::vector<std::pair<double, double>> rows; // quantity, unit weight
        const char* box;
    } cases[] = {
        {1, {{2, 1.25}, {1, 3}}, "5,5"},
        {1, {{1200, 1}}, "1.200"},
        {1, {{0, 4}}, "0"},
        {0, {{2, 1.25}}, "untouched"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        setGeneral([&](amb::records::RecGenerale& g) { g.autopeso = c.autopeso; });
        // A text that no calculation can produce shows whether the box was written: with the
        // option off it must still be there.
        transport().Text3[ambpre::casellaPeso].setText("untouched");
        for (int r = 1; r <= 3; ++r)
            amb::docedit::svuotariga(line(r));
        int r = 1;
        for (const auto& [q, w] : c.rows) {
            line(r).quantita = q;
            line(r).peso = w;
            line(r).prezzo = 1;
            ++r;
        }
        rows().calcolatotali();
        EXPECT_EQ(transport().Text3[ambpre::casellaPeso].text(), c.box);
    }
}

TEST_F(AcceptanceRows, InsertAndDeleteMoveTheLinesBelowTheCurrentRow)
{
    open();
    auto& ed = rows().righe;
    ed.ds[1].setFocus();
    rows().comando[ambpre::accettaInserisci].click();
    EXPECT_EQ(line(2).numart, 0);
    EXPECT_EQ(vb::trim(line(2).descrizione), "");
    EXPECT_EQ(line(4).numart, 2);
    EXPECT_TRUE(ed.artic[1].hasFocus());
    ed.ds[0].setFocus();
    rows().comando[ambpre::accettaCancella].click();
    EXPECT_EQ(line(1).numart, 0);
    EXPECT_EQ(line(3).numart, 2);
    EXPECT_EQ(ed.artic[2].text(), "B002");
}

TEST_F(AcceptanceRows, AnnullaAsksAndYesGoesBackToTheListWritingNothing)
{
    open();
    host.answerNext(MsgResult::No, "Confermi l'annullamento del movimento di magazzino?");
    rows().comando[ambpre::accettaAnnulla].click();
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
    rows().comando[ambpre::accettaAnnulla].click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    // The quote was marked as accepted by the click in the list, before this form opened, and
    // cancelling does not take that back. What must stay at zero are the two counters of movements
    // and DDTs.
    EXPECT_EQ(readQuote(1).evaso, 1);
    EXPECT_EQ(readRecord<amb::records::RecContatore>("ambrelo.tot", 11).count, 0);
    EXPECT_EQ(readRecord<amb::records::RecContatore>("ambrelo.tot", 12).count, 0);
}

TEST_F(AcceptanceRows, ImpostaGivesThePrinterTheOrientationChosen)
{
    open();
    forms::PrinterSetup setup;
    setup.orientation = forms::Orientation::Landscape;
    host.answerPrinter(setup);
    rows().comando[ambpre::accettaImposta].click();
    // The form hands the choice to the application's printer, which is where later prints find it.
    EXPECT_EQ(rows().app().printer().orientation(), forms::Orientation::Landscape);
    EXPECT_TRUE(rows().visible());
}

TEST_F(AcceptanceRows, TheCloseBoxShowsTheListWritingNothing)
{
    open();
    rows().userClose();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    // The close box asks nothing, while Annulla asks for confirmation; the outcome is the same.
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readRecord<amb::records::RecContatore>("ambrelo.tot", 11).count, 0);
    // The closed form loads again for the next acceptance (quote 1 is accepted: another is).
    storeQuote(quote());
    list().elencapreventivi();
    openRows(2);
    EXPECT_EQ(line(1).numart, 1);
    EXPECT_EQ(rows().scarica.value(), forms::CheckBox::Checked);
}

TEST_F(AcceptanceRows, TheNextAcceptanceStartsAfresh)
{
    open();
    lookUp(4, "B0");
    ASSERT_EQ(line(5).numart, 2);
    host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
    rows().comando[ambpre::accettaAnnulla].click();
    storeQuote(quote(1));
    list().elencapreventivi();
    clickAccept(2, MsgResult::Yes, MsgResult::Yes);
    transport().bottone[1].click();
    EXPECT_EQ(line(5).numart, 0);
    EXPECT_EQ(line(1).numart, 1);
    // The customer is checked as well as the rows: the first acceptance was for customer 2 and
    // this one is for customer 1. The comparison covers the 11 characters of the name.
    EXPECT_EQ(rows().bufcliente().ragsoc1.substr(0, 11), "BIANCHI SRL");
}

} // namespace

namespace {

// The acceptance's own cells on the shared line editor: the discounts proposed from the
// quote's customer, the article line, the sort by code and the scroll to the last rows.
TEST_F(AcceptanceRows, EnteringTheFirstDiscountProposesTheQuoteCustomersDiscounts)
{
    // Row 1: 2.5 x 10 less 5 % = 23.75; row 3 at 20: less 10 % and 5 % = 17.10, or 20.
    struct Case
    {
        int16_t default1, default2;
        const char* shown1;
        const char* shown2;
        const char* taxable;
    } cases[] = {{10, 5, "10", "5", "40,85 "}, {0, 0, "", "", "43,75 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.default1);
        // Each case accepts quote 1 afresh.
        if (exists(companyFile("ambrelo.prv"))) {
            // The mark is taken off the block's first record. The counter is not put back here, so
            // open() adds a further quote, but list row 1 is still this block and can be accepted
            // again.
            auto first = readRecord<amb::records::RecRigaPrev>("ambrelo.prv", 1);
            first.evaso = 0;
            writeRecord("ambrelo.prv", 1, first);
        }
        open([&] {
            putCustomer(2, "ROSSI MARIO", [&](amb::records::RecCliente& k) {
                k.sconto1 = c.default1;
                k.sconto2 = c.default2;
            });
        });
        auto& ed = rows().righe;
        // Row 3 has no discount: entering its first discount proposes the customer's.
        ed.sc2[2].setText("7");
        // The second discount is filled beforehand to show that both are replaced: the 7 becomes 5
        // in the first case and 0 in the second.
        ASSERT_EQ(line(3).sconto2, 7);
        // Row 3 has no price in the quote, so without one the discounts would not show in the
        // total.
        line(3).prezzo = 20;
        ed.sc1[2].setFocus();
        // A discount of 0 is shown as an empty cell.
        EXPECT_EQ(ed.sc1[2].text(), c.shown1);
        EXPECT_EQ(ed.sc2[2].text(), c.shown2);
        EXPECT_EQ(line(3).sconto1, c.default1);
        EXPECT_EQ(line(3).sconto2, c.default2);
        // 23.75 + 17.10 = 40.85, or 23.75 + 20 = 43.75. The price was written straight into the
        // line, so seeing it here means that entering the cell worked out the totals again.
        EXPECT_EQ(rows().tota[0].caption(), c.taxable);
        // Row 1 keeps its own discount 5 and nothing is proposed over it.
        ed.sc1[0].setFocus();
        // The customer's 10 would replace the 5 in the first case if the proposal did not depend
        // on the row being without discount.
        EXPECT_EQ(ed.sc1[0].text(), "5");
        EXPECT_EQ(line(1).sconto1, 5);
        program.reset();
    }
}

TEST_F(AcceptanceRows, SortScrollAndArticleLine)
{
    open([&] {
        putArticle(1, "A001", "VITI A TESTA PIANA", 10, 2, [](amb::records::RecArticolo& a) {
            a.disponibile = 12.5;
            a.impegnato = 0;
        });
    });
    auto& ed = rows().righe;
    // The article line of row 1's article: its stock and commitment.
    ed.um[0].setFocus();
    const std::string info = ed.listx.caption();
    EXPECT_NE(info.find(" - Giacenza:12.5 - Impegnato:0"), std::string::npos) << info;
    // The article line ends with the article's record number in five digits.
    EXPECT_EQ(info.substr(info.size() - 5), "00001");
    // A row without article leaves it in place.
    ed.um[1].setFocus();
    EXPECT_EQ(ed.listx.caption(), info);

    // Codes B2, a1, B10 and a row without code sort to B10, B2, a1, then the row without.
    const char* codes[] = {"B2", "a1", "", "B10"};
    for (int k = 0; k < 4; ++k) {
        // Codes and descriptions are padded to the widths of the line's fields, 15 and 60, as the
        // form itself keeps them.
        auto& l = line(k + 1);
        l.codice = vb::padRight(codes[k], 15);
        l.descrizione = vb::padRight(std::string("RIGA ") + codes[k], 60);
    }
    ed.riordina.click();
    // Codes are compared as text, character by character: B10 comes before B2 because 1 is less
    // than 2, and a1 follows both because capitals come before small letters.
    EXPECT_EQ(vb::trim(line(1).codice), "B10");
    EXPECT_EQ(vb::trim(line(2).codice), "B2");
    EXPECT_EQ(vb::trim(line(3).codice), "a1");
    EXPECT_EQ(vb::trim(line(4).descrizione), "RIGA");
    EXPECT_EQ(ed.artic[0].text(), "B10");

    // The bar's maximum shows rows 189 to 200.
    line(200).descrizione = vb::padRight("ULTIMA", 60);
    ed.VScroll1.setValue(ed.VScroll1.max());
    EXPECT_EQ(ed.VScroll1.max(), 189);
    EXPECT_EQ(ed.ds[11].text(), "ULTIMA");
}

} // namespace
