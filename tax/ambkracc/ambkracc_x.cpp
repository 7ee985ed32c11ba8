/*
 * Shows withholding instalments grouped by party, for a range of names and dates, and prints what
 * the grid holds. The load handler takes the side from the main window into `tipoelenco`, resets
 * the filters, lays out the columns and makes the first list. Each later list comes from the check
 * box or a button through the method elaboradettaglioritenute, which builds the filter and lets
 * the free function of the same name produce the rows. Printing works from the grid and
 * `numerorighe` and reads no archive here, so filters changed since the last list don't affect it.
 */
#include "tax/ambkracc/ambkracc_x.h"

#include "common/docedit/window_behaviour.h"
#include "common/report/pdf_output.h"
#include "common/report/report_window.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/program.h"
#include "tax/ambkracc/racc_print.h"
#include "tax/ambkracc/withholding_cards.h"

#include <utility>

namespace ambkracc {

AmbkraccX::AmbkraccX(Program& program)
    : forms::Form(program.app(), "ambkracc_x", {0, 0, 14910, 8520},
                  "Dettaglio ritenute d'acconto"),
      program_(program)
{
    Label1.setCaption("Dal nominativo");
    Label4.setCaption("Al nominativo");
    Label2.setCaption("Dalla data");
    Label3.setCaption("Alla data");
    scd.setCaption("Visualizza solo le ritenute in scadenza nel periodo:");
    static const char* const captions[5] = {"Esci", "PDF", "Stampa", "Stampante", "Elabora"};
    aspettofinestra(*this, bottone, captions, {&Label1, &Label4, &Label2, &Label3}, {&scd});
    elenco.setFixedCols(0);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambkracc().show(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    scd.Click = [this] { elaboradettaglioritenute(); };
    // Enter in the first name moves to the second and is swallowed by setting the key to 0; it
    // doesn't make the list.
    t_inizio.KeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            t_fine.setFocus();
        }
    };
    text1.KeyPress = [this](int i, int& key) { invioriga(text1, i, key); };
}

void AmbkraccX::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    cartellapdf = amb::report::reportPdfFolder(program_.install(), program_.company);
    tipoelenco = program_.ambkracc().Combo1.listIndex() == 0 ? 0 : 1;
    // The period, names and check box are reset at each load, before the list is made, so no
    // filter from an earlier opening remains.
    amb::report::presetYear(text1[0], text1[1], program_.install());
    t_inizio.setText("");
    t_fine.setText("");
    scd.setValue(0);
    using forms::Alignment;
    // The widths differ by 1100 (7195 against 6095), one date column, because customers have no
    // payment date; their last heading stays empty.
    const ColonnaGriglia colonne[7] = {
        {tipoelenco == 0 ? "Cliente" : "Fornitore", tipoelenco == 0 ? 7195 : 6095, Alignment::Left},
        {"Fattura", 1100, Alignment::Left},
        {"Data fattura", 1100, Alignment::Left},
        {"Totale fattura", 1100, Alignment::Right},
        {"Rit.acconto", 1100, Alignment::Right},
        {"Scadenza", 1100, Alignment::Left},
        {tipoelenco == 1 ? "Versata il" : "", 0, Alignment::Left}};
    intestagriglia(elenco, 10, colonne);
    show();
    elaboradettaglioritenute();
}

void AmbkraccX::elaboradettaglioritenute()
{
    // The filter is read from the controls at each call and not kept, so the list can't use old
    // dates or names.
    const FiltroSchede filtro{amb::report::NameRange::of(t_inizio.text(), t_fine.text()),
                              amb::report::periodKey(text1[0]), amb::report::periodKey(text1[1]),
                              scd.value() == 1};
    std::vector<RigaGriglia> righe;
    const bool letto = ambkracc::elaboradettaglioritenute(program_.settings(), program_.files(),
                                                          filtro, righe);
    // Rows gathered before a read error are dropped. The grid is then filled with none, which also
    // brings `numerorighe` up to date, and the message follows.
    if (!letto)
        righe.clear();
    // The rows are handed over to the grid for good; what stays in the window is their count.
    riempigriglia(program_, elenco, std::move(righe), numerorighe);
    if (!letto)
        forms::showFileError(app(), program_.err());
}

void AmbkraccX::bottone_Click(int index)
{
    // The five buttons are all common ones, so the helper's result is not looked at.
    comandoelenco(
        *this, CMDialog1, index, [this](amb::report::Destination d) { stampadettaglioritenute(d); },
        [this] { elaboradettaglioritenute(); });
}

void AmbkraccX::stampadettaglioritenute(amb::report::Destination destination)
{
    static const amb::report::ListingColumn clienti[7] = {
        {"Cliente", 30, 0},     {"Fattura", 8, 0},     {"Data", 8, 0},      {"Totale fattura", 9, 1},
        {"Rit.Acconto", 9, 1}, {"Scadenza", 8, 0},    {"Versata il", 9, 0}};
    static const amb::report::ListingColumn fornitori[7] = {
        {"Fornitore", 30, 0},   {"Fattura", 8, 0},     {"Data", 8, 0},      {"Totale fattura", 9, 1},
        {"Rit.Acconto", 9, 1}, {"Scadenza", 8, 0},    {"Versata il", 9, 0}};
    // The column count, 6 for customers and 7 for suppliers, is what keeps the payment date off
    // the customers' listing, although both tables define it.
    stampagriglia(program_, elenco, numerorighe, destination,
                  {"Stampa schede fornitori", "Dettaglio ritenute d'acconto",
                   tipoelenco == 0 ? clienti : fornitori, tipoelenco == 0 ? 6 : 7},
                  cartellapdf);
}

} // namespace ambkracc
