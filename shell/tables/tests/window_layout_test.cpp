// The table windows as laid out: controls inside their frames and the window, none over
// another, captions that fit and grids with their headings.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "shell/tables/ambkfpa.h"
#include "shell/tables/zultban.h"
#include "shell/tables/zultiva.h"
#include "shell/tables/zultmas.h"
#include "shell/tables/zultpag.h"
#include "tables_fixture.h"

namespace amb::tables::test {

// The names come from TableForms, so a window added to that list is checked here without a change
// to the test. The check covers each window as it opens; a page reached by a click needs its own
// check, as the descriptions page of zultmas has further down.
TEST_F(TableWindowTest, EveryTableWindowIsLaidOut)
{
    // Written before the first show(), so that the windows open with this table file already in
    // the company's folder.
    writeText(companyFile("ambrelo.tab"), numberedTable());
    for (const std::string& name : TableForms::names()) {
        // Puts the window's name into every failure of this turn, the fatal ones included; without
        // it a failed line would not tell which window was open.
        SCOPED_TRACE(name);
        ASSERT_TRUE(tables.show(name));
        forms::Form* f = app.findForm(name);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->visible());
        // Compared with an empty list rather than tested with empty(), so that a failure prints
        // the faults found.
        EXPECT_EQ(ambtest::layoutFaults(*f), std::vector<std::string>{});
        // Activates `other` before the next turn shows its window, so that each window is shown
        // from the same starting point.
        other.userActivate();
    }
}

// Each column of boxes stands under its heading, on every row.
template <class T>
void expectHeadings(const forms::Form& f, const std::vector<std::pair<forms::ControlArray<T>*, const char*>>& columns, int rows)
{
    // EXPECT lets the loops run on after a mismatch, so one run reports every wrong cell. The
    // message is the control's name with the row straight after it, rows counting from 0.
    for (const auto& [column, heading] : columns)
        for (int k = 0; k < rows; ++k)
            EXPECT_EQ(ambtest::headingOver(f, (*column)[k]), heading) << (*column)[k].name() << k;
}

TEST_F(TableWindowTest, TheTableColumnsShowTheirHeadings)
{
    tables.show("zultiva");
    Zultiva& iva = tables.zultiva();
    // The control type is written out because it cannot be deduced from a braced list. Text boxes
    // and combo boxes take separate calls, as one list holds pointers to a single kind of control
    // array.
    expectHeadings<forms::TextBox>(iva,
                                   {{&iva.salesVat, "%Iva"},
                                    {&iva.salesWithholding, "%RA"},
                                    {&iva.salesIntegrative, "%CI"},
                                    {&iva.salesPension, "%CP"},
                                    {&iva.salesAgricultural, "%Agr"},
                                    {&iva.salesRegister, "Descrizione registro iva"},
                                    {&iva.salesArticle, "Articolo esenzione"},
                                    {&iva.purchaseVat, "%Iva"},
                                    {&iva.purchaseDeductible, "%Detr"},
                                    {&iva.purchaseRegister, "Descrizione registro iva"},
                                    {&iva.purchaseArticle, "Articolo esenzione"}},
                                   Zultiva::lines);
    expectHeadings<forms::ComboBox>(iva,
                                    {{&iva.salesKind, "Tipo operazione"},
                                     {&iva.purchaseVatKind, "Tipo"},
                                     {&iva.purchaseKind, "Tipo operazione"}},
                                    Zultiva::lines);
    // The same step between windows as in the layout test; nothing follows zultpag, the last one
    // shown.
    other.userActivate();

    tables.show("zultban");
    Zultban& ban = tables.zultban();
    expectHeadings<forms::TextBox>(ban,
                                   {{&ban.text1, "Descrizione banca"},
                                    {&ban.sc1, "ABI"},
                                    {&ban.sc2, "CAB"},
                                    {&ban.sc5, "SIA"},
                                    {&ban.sc3, "Numero conto"},
                                    {&ban.sc7, "CIN"},
                                    {&ban.sc6, "IB"},
                                    {&ban.sc31, "Codice conto"},
                                    {&ban.sc32, "Codice conto"},
                                    {&ban.sc4, "Codice conto"}},
                                   Zultban::lines);
    other.userActivate();

    tables.show("zultpag");
    Zultpag& pag = tables.zultpag();
    // sc1 and sc7 are expected under one shared heading, so that heading has to reach over both
    // columns.
    expectHeadings<forms::TextBox>(pag,
                                   {{&pag.Text1, "Modalità di pagamento"},
                                    {&pag.sc1, "Frazionamento in scadenze"},
                                    {&pag.sc7, "Frazionamento in scadenze"}},
                                   Zultpag::lines);
    expectHeadings<forms::ComboBox>(pag, {{&pag.Combo1, "Tipo"}}, Zultpag::lines);
}

TEST_F(TableWindowTest, TheDefaultAccountsShowTheCaptionOfEveryEntryAndDescription)
{
    tables.show("zultmas");
    Zultmas& mas = tables.zultmas();
    // The first box of each entry of the accounts page, under its caption.
    const std::vector<std::pair<int, const char*>> entries = {
        {0, "Mastro e gruppo da utilizzare per la generazione dei conti dei clienti"},
        {2, "Conto di default da utilizzare per la registrazione dei ricavi"},
        {8, "Conto di default da utilizzare per la registrazione dell'iva a debito differita"},
        {23, "Mastro e gruppo da utilizzare per la generazione dei conti dei fornitori"},
        {37, "Conto di default da utilizzare per la registrazione della ritenuta d'acconto"},
        {40, "Conto di default da utilizzare per la registrazione di cassa"}};
    for (const auto& [box, caption] : entries)
        EXPECT_EQ(ambtest::headingOver(mas, mas.Text1[box]), caption) << box;
    // The descriptions page stands in the same place: shown, each box has its caption.
    mas.bottone[2].click();
    // Both pages take the same place, so exactly one may be visible before the checks below mean
    // anything; a failure here ends the test.
    ASSERT_TRUE(mas.descpage.visible());
    ASSERT_FALSE(mas.contipage.visible());
    // The layout is checked again because the click has changed which controls are visible.
    EXPECT_EQ(ambtest::layoutFaults(mas), std::vector<std::string>{});
    // The whole list is compared, so a second caption on the box's row fails as much as a missing
    // one.
    EXPECT_EQ(ambtest::captionsBefore(mas, mas.Text2[0]), std::vector<std::string>{"Fattura emessa"});
    EXPECT_EQ(ambtest::captionsBefore(mas, mas.Text2[8]),
              std::vector<std::string>{"Chiusura giornaliera corrispettivi"});
    EXPECT_EQ(ambtest::captionsBefore(mas, mas.Text2[10]),
              std::vector<std::string>{"Versamento ritenute d'acconto"});
}

TEST_F(TableWindowTest, TheElectronicInvoiceSettingsShowTheCaptionOfEveryBox)
{
    tables.show("ambkfpa");
    Ambkfpa& fpa = tables.ambkfpa();
    using Captions = std::vector<std::string>;
    // Pointers to the common base let combo boxes, text boxes and the folder box share one table.
    // "Indirizzo" and "CAP Città" each occur twice, so a caption alone does not tell the section;
    // the heading checks at the end do.
    const std::vector<std::pair<const forms::Control*, Captions>> boxes = {
        {&fpa.Combo3, {"Tipo di soggetto"}},
        {&fpa.Combo1, {"Regime fiscale"}},
        {&fpa.Text2[0], {"Cognome e Nome"}},
        {&fpa.Text2[2], {"Denominazione"}},
        {&fpa.Text2[3], {"Numero REA"}},
        {&fpa.Text2[4], {"Ufficio"}},
        {&fpa.Text2[5], {"Capitale Sociale"}},
        {&fpa.Text2[6], {"Indirizzo"}},
        {&fpa.Text2[8], {"CAP Città"}},
        {&fpa.Text2[11], {"Nazione"}},
        {&fpa.Text2[12], {"Indirizzo"}},
        {&fpa.Text2[14], {"CAP Città"}},
        {&fpa.Text2[16], {"Provincia"}},
        {&fpa.Text2[19], {"Fax"}},
        {&fpa.Text2[20], {"Indirizzo posta elettronica"}},
        {&fpa.Text2[21], {"ID Codice"}},
        {&fpa.Text2[22], {"ID Paese"}},
        {&fpa.Text2[23], {"Codice fiscale"}},
        {&fpa.Text2[24], {"Partita iva"}},
        {&fpa.Combo2, {"Registra le fatturePA nel registro iva"}},
        {&fpa.nfile, {"Cartella ove salvare il file XML"}},
    };
    // The captions just before each box (a section heading of the other column may stand on
    // the same row further left).
    for (const auto& [box, captions] : boxes) {
        const Captions before = ambtest::captionsBefore(fpa, *box);
        // Must come before the comparison: with fewer captions than expected, end() minus the
        // expected count would point before begin(), which is undefined.
        ASSERT_GE(before.size(), captions.size()) << box->name() << box->index();
        // Only the tail is compared. If `before` were {"Sede legale", "Fax"} and one caption were
        // expected, the range would start at end() - 1 and hold just "Fax". The cast makes the
        // unsigned size signed for the iterator arithmetic.
        EXPECT_EQ(Captions(before.end() - static_cast<long>(captions.size()), before.end()),
                  captions)
            << box->name() << box->index();
    }
    // Each line under its section's heading.
    EXPECT_EQ(ambtest::headingOver(fpa, fpa.Text2[0]), "Soggetti persone fisiche");
    // This box and Text2[12] are both captioned "Indirizzo"; the heading is what tells them apart.
    EXPECT_EQ(ambtest::headingOver(fpa, fpa.Text2[6]), "Sede legale");
    EXPECT_EQ(ambtest::headingOver(fpa, fpa.Text2[12]), "Stabile organizzazione");
    EXPECT_EQ(ambtest::headingOver(fpa, fpa.Text2[23]), "Dati fiscali");
}

TEST_F(TableWindowTest, EachFineMeseBoxStandsOnItsRow)
{
    tables.show("zultpag");
    Zultpag& pag = tables.zultpag();
    for (int k = 0; k < Zultpag::lines; ++k) {
        SCOPED_TRACE(k);
        // All three rectangles are taken in the form's coordinates, so they can be compared
        // whatever container each control sits in.
        const forms::Rect box = ambtest::rectOnForm(pag.fine[k]);
        const forms::Rect months = ambtest::rectOnForm(pag.sc7[k]);
        const forms::Rect days = ambtest::rectOnForm(pag.sc5[k]);
        EXPECT_EQ(box.top, months.top);
        // The box may touch the months box but not cover it: with months at left 100 and width 50,
        // a left of 150 passes and 149 fails.
        EXPECT_GT(box.left, months.left + months.width - 1);
        // Touching is allowed on this side too: a box at left 150 and width 80 ends at 230, so
        // days may start at 230 but not at 229.
        EXPECT_LE(box.left + box.width, days.left);
        EXPECT_EQ(pag.fine[k].caption(), "Fine mese +");
        // No caption may stand before the days box; the words beside it are the caption of `fine`
        // itself, checked just above.
        EXPECT_EQ(ambtest::captionsBefore(pag, pag.sc5[k]), std::vector<std::string>{});
    }
}

// The close box of the electronic-invoice settings asks before it drops what was typed.
TEST_F(TableWindowTest, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    // Fatal on failure, since the close box can only be tried on a window that has opened.
    ASSERT_TRUE(tables.show("ambkfpa"));
    EXPECT_EQ(ambtest::closeBoxFaults(tables.ambkfpa(), host), std::vector<std::string>{});
}

} // namespace amb::tables::test
