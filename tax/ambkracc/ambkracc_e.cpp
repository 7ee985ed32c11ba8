/*
 * Turns the window's two dates and two check boxes into a filter and shows the matching
 * instalments in a grid, which can then be printed. The load handler fixes the side, customers or
 * suppliers, in `tipoanalisi`; the filter, the grid headings and the printed columns all follow
 * it. Listing goes through the method elaboraritenute, which calls the free function of the same
 * name for the rows and passes them to riempigriglia. The row count in `righe` goes from there to
 * the printing, so the printing relies on the last listing.
 */
#include "tax/ambkracc/ambkracc_e.h"

#include "common/report/pdf_output.h"
#include "common/report/report_window.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/program.h"
#include "tax/ambkracc/racc_print.h"
#include "tax/ambkracc/withholding_cards.h"

namespace ambkracc {

AmbkraccE::AmbkraccE(Program& program)
    : forms::Form(program.app(), "ambkracc_e", {0, 0, 14910, 8520}, "Elenco ritenute acconto"),
      program_(program)
{
    Label2.setCaption("Dalla data");
    Label3.setCaption("Alla data");
    scd.setCaption("Visualizza solo le ritenute in scadenza nel periodo:");
    rac.setCaption("Visualizza solo ritenute non ancora versate");
    static const char* const captions[5] = {"Esci", "PDF", "Stampa", "Stampante", "Elabora"};
    aspettofinestra(*this, bottone, captions, {&Label2, &Label3}, {&scd, &rac});
    elenco.setFixedCols(0);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambkracc().show(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    scd.Click = [this] { elaboraritenute(); };
    rac.Click = [this] { elaboraritenute(); };
    // Typing only refreshes the two keys after the key has been handled; the list itself waits for
    // a check box or a button.
    text1.KeyPress = [this](int i, int& key) {
        amb::report::periodKeyPress(text1, i, key);
        chiavedal = amb::report::periodKey(text1[0]);
        chiaveal = amb::report::periodKey(text1[1]);
    };
}

void AmbkraccE::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    cartellapdf = amb::report::reportPdfFolder(program_.install(), program_.company);
    // Read once per load. Index 0 gives customers and any other index, a negative one included,
    // gives suppliers.
    tipoanalisi = program_.ambkracc().Combo1.listIndex() == 0 ? 0 : 1;
    amb::report::presetYear(text1[0], text1[1], program_.install());
    scd.setValue(0);
    rac.setValue(0);
    using forms::Alignment;
    // The customer list has a name column 1100 wider (6800 against 5700), the width of a date
    // column, because the payment date matters only for suppliers.
    const ColonnaGriglia colonne[7] = {
        {"Fattura", 1255, Alignment::Left},
        {"Data", 1100, Alignment::Left},
        {tipoanalisi == 0 ? "Cliente" : "Fornitore", tipoanalisi == 0 ? 6800 : 5700, Alignment::Left},
        {"Importo", 1200, Alignment::Right},
        {"Rit.acconto", 1200, Alignment::Right},
        {"Scadenza", 1100, Alignment::Left},
        {"Versata il", 0, Alignment::Left}};
    intestagriglia(elenco, 13, colonne);
    rac.setVisible(tipoanalisi != 0);
    show();
    elaboraritenute();
}

void AmbkraccE::elaboraritenute()
{
    // Both keys are taken from the controls again, so the list is right even when a date changed
    // without a key press.
    chiavedal = amb::report::periodKey(text1[0]);
    chiaveal = amb::report::periodKey(text1[1]);
    // A tick left in `rac` counts only for suppliers; for customers the box is hidden and the
    // filter gets false.
    const FiltroElenco filtro{chiavedal, chiaveal, scd.value() == 1,
                              tipoanalisi != 0 && rac.value() == 1};
    std::vector<RigaGriglia> lista;
    const bool letto =
        ambkracc::elaboraritenute(program_.settings(), program_.files(), filtro, lista);
    // After a failed read the rows already gathered are dropped, so the grid is emptied and
    // `righe` updated before the message, and no partial list can be printed.
    if (!letto)
        lista.clear();
    riempigriglia(program_, elenco, std::move(lista), righe);
    if (!letto)
        forms::showFileError(app(), program_.err());
}

void AmbkraccE::bottone_Click(int index)
{
    // All five buttons are served by the shared helper, so its result isn't needed here; the two
    // callbacks print to the chosen destination or make the list again.
    comandoelenco(
        *this, CMDialog1, index, [this](amb::report::Destination d) { stampaelencoritenute(d); },
        [this] { elaboraritenute(); });
}

void AmbkraccE::stampaelencoritenute(amb::report::Destination destination)
{
    static const amb::report::ListingColumn clienti[7] = {
        {"Fattura", 8, 0},     {"Data", 8, 0},     {"Cliente", 30, 0}, {"Importo", 9, 1},
        {"Rit.acconto", 9, 1}, {"Scadenza", 8, 0}, {"Versata", 8, 0}};
    static const amb::report::ListingColumn fornitori[7] = {
        {"Fattura", 8, 0},     {"Data", 8, 0},     {"Fornitore", 30, 0}, {"Importo", 9, 1},
        {"Rit.acconto", 9, 1}, {"Scadenza", 8, 0}, {"Versata", 8, 0}};
    // For customers only the first six columns are passed as printable, so the listing ends at the
    // due date; suppliers get the seventh, the payment date.
    stampagriglia(program_, elenco, righe, destination,
                  {"Stampa elenco ritenute acconto", "Elenco ritenute d'acconto",
                   tipoanalisi == 0 ? clienti : fornitori, tipoanalisi == 0 ? 6 : 7},
                  cartellapdf);
}

} // namespace ambkracc
