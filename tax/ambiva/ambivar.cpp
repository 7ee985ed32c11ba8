/*
 * Shows VAT totals by code in a grid whose layout is fixed: sales codes in rows 1 to 12 with
 * totals in 13, purchase codes in rows 15 to 26 with totals in 27, and a five-line summary from
 * row 29. Activation loads rates and texts, presets the date range and then computes, in that
 * order, because the computation uses both. elabora gets all its sums from elaborariepilogo, has
 * etichette write the fixed texts and then places the amounts. The takings box and the compute
 * button run the same computation again.
 */
#include "tax/ambiva/ambivar.h"

#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/ambiva.h"
#include "common/vat/heading_lines.h"
#include "tax/ambiva/program.h"

namespace ambiva {

using amb::report::GridColumn;
using amb::report::ListingColumn;
using forms::Alignment;

namespace {

// Columns are addressed by number in etichette and elabora: 0 to 5 for the taxable side, 6 and 7
// for exemption text and amount. The ninth has no title and stays unwritten.
constexpr std::array<GridColumn, 9> colonne{{{"Operazione", 2340},
                                             {"Imponibile", 2880},
                                             {"Importo", 1200, Alignment::Right},
                                             {"Imposta", 1200, Alignment::Right},
                                             {"Detraibile", 1200, Alignment::Right},
                                             {"Non detraibile", 1200, Alignment::Right},
                                             {"Esenzioni", 2880},
                                             {"Importo", 0, Alignment::Right},
                                             {"", -1}}};

constexpr std::array<ListingColumn, 8> colonneStampa{{{"Operazione", 10, 0},
                                                      {"Imponibile iva", 17, 0},
                                                      {"Importo", 9, 1},
                                                      {"Imposta", 9, 1},
                                                      {"Detraibile", 9, 1},
                                                      {"Non detraib", 9, 1},
                                                      {"Esente", 14, 0},
                                                      {"Importo", 9, 1}}};

// The grid's rows, heading included; the rows 1 .. 33 print.
constexpr int righeGriglia = 35;
// The last printed row is the fifth summary line, rigaRiepilogo + 4 = 33. A longer summary needs
// both this constant and righeGriglia raised.
constexpr int righeStampate = 33;

// A rate or percentage as the labels show it: its number without a leading blank; nothing for
// a code the tables leave empty.
std::string numeroEtichetta(const std::string& typed)
{
    if (vb::trim(typed).empty())
        return {};
    // "22.00" becomes the number 22 and then "22". A typed "0" still gives "0", so a zero rate
    // keeps its label while an empty code has none.
    return vb::trim(vb::str(vb::val(typed)));
}

} // namespace

Ambivar::Ambivar(Program& program, const amb::report::ReportContext& context)
    : ReportWindow(context, "ambivar", "Riepilogo iva per imponibili"), program_(program)
{
    Label2.setTransparent(true);
    Label3.setTransparent(true);
    Load = [this] { loadFrame(colonne); };
    // The range is preset after the tables and before the computation, so dates typed earlier do
    // not survive a return to this window.
    Activate = [this] {
        leggetabelleiva();
        amb::report::presetYear(text1[0], text1[1], program_.install());
        elabora();
    };
    corr.Click = [this] { elabora(); };
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    showOnClose(program_.ambiva());
}

// Keeps each rate twice: as a number for the computation and as text for the labels. The number
// alone could not tell an empty code from a zero rate, as both read 0.
void Ambivar::leggetabelleiva()
{
    amb::archives::CodeTables t;
    const std::string tab = program_.companyFile("ambrelo.tab");
    // A missing file gives empty tables; one that cannot be read is told.
    if (t.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    // Sixteen codes are loaded into arrays of 17, so that a code is its own index and slot 0 stays
    // empty. The grid has rows for the first twelve.
    for (int k = 1; k <= 16; ++k) {
        const size_t i = static_cast<size_t>(k);
        const auto vendita = t.vatCodeIssued(k);
        const auto acquisto = t.vatCodeReceived(k);
        aliquote_[i] = vb::val(vendita.iva);
        detraibilita_[i] = vb::val(acquisto.detr);
        testoAliquotaVendite_[i] = numeroEtichetta(vendita.iva);
        testoAliquotaAcquisti_[i] = numeroEtichetta(acquisto.iva);
        detrazioneAcquisti_[i] = numeroEtichetta(acquisto.detr);
        esenzioniVendite_[i] = t.exemptionIssued(k).articolo;
        esenzioniAcquisti_[i] = t.exemptionReceived(k).articolo;
    }
    settings().config[7] = amb::report::reportPdfFolder(program_.install(), program_.company);
    leggiIntestazioneIva(app(), settings(), program_.companyFile("ambrelo.itv"));
}

// Needs the grid's rows to exist already, so elabora calls it after claiming them. It writes texts
// and no amounts.
void Ambivar::etichette()
{
    elenco.setTextMatrix(1, 0, "Vendite");
    elenco.setTextMatrix(rigaTotaliVendite, 0, "Totali");
    elenco.setTextMatrix(rigaPrimoAcquisto, 0, "Acquisti");
    elenco.setTextMatrix(rigaTotaliAcquisti, 0, "Totali");
    elenco.setTextMatrix(rigaRiepilogo, 0, "Riepilogo iva");
    static const char* const riepilogo[5] = {"Iva vendite", "Iva acquisti", "Iva detraibile",
                                             "Iva non detraibile", "Differenza"};
    for (int i = 0; i < 5; ++i)
        elenco.setTextMatrix(rigaRiepilogo + i, 1, riepilogo[i]);
    for (int k = 1; k <= 12; ++k) {
        // Code k sits in row k for sales and in row k + 14 for purchases: code 1 falls on row 15,
        // which is rigaPrimoAcquisto, and code 12 on row 26, just above the totals.
        const size_t i = static_cast<size_t>(k);
        if (!testoAliquotaVendite_[i].empty())
            elenco.setTextMatrix(k, 1, "Aliquota " + testoAliquotaVendite_[i] + "%");
        elenco.setTextMatrix(k, 6, esenzioniVendite_[i]);
        // With rate "22" and percentage "40" the label reads "Aliquota 22% (detr.40%)". An empty
        // percentage is written as 0, in line with the number kept for it.
        if (!testoAliquotaAcquisti_[i].empty())
            elenco.setTextMatrix(
                k + 14, 1,
                "Aliquota " + testoAliquotaAcquisti_[i] + "% (detr." +
                    (detrazioneAcquisti_[i].empty() ? "0" : detrazioneAcquisti_[i]) + "%)");
        elenco.setTextMatrix(k + 14, 6, esenzioniAcquisti_[i]);
    }
}

// Recomputes everything from the archives for the range and option on screen, then refills the
// grid from scratch. The result stays in totali_, where totali() gives access to it.
void Ambivar::elabora()
{
    const amb::printing::Settings& s = settings();
    RangeRiepilogo range;
    range.inizio = amb::report::periodKey(text1[0]);
    range.fine = amb::report::periodKey(text1[1]);
    range.corrispettivi = corr.value() == 1;
    totali_ = elaborariepilogo(s, program_.files().corrente, program_.install(), program_.company,
                               range, aliquote_, detraibilita_);
    beginFill(righeGriglia);
    // All 33 rows are claimed in advance because the amounts are then written by fixed row number
    // and not one after another.
    for (int r = 1; r <= righeStampate; ++r)
        nextRow();
    etichette();
    // The labels are already in place here, so a failed read leaves the layout with its amounts
    // blank. The fill is closed on this path too, before the message.
    if (totali_.errore) {
        // A summary over what could not be read would show less than the archives hold.
        endFill(righeGriglia);
        forms::showFileError(app(), totali_.errore);
        return;
    }
    const TotaliRiepilogo& t = totali_;
    auto put = [&](int r, int c, double v) {
        elenco.setTextMatrix(r, c, amb::printing::formimporto(s, v));
    };
    // The amount as formimporto shows it, read back.
    auto mostrato = [&](double v) {
        return amb::printing::valnum(amb::printing::formimporto(s, v));
    };
    // A difference as the print gives it: nothing when it rounds to nothing.
    auto differenza = [&](int r, int c, double a, double b) {
        elenco.setTextMatrix(r, c, amb::printing::balanceText(s, a - b));
    };
    for (int k = 1; k <= 12; ++k) {
        put(k, 2, t(k, imponibileVendite));
        put(k, 3, t(k, impostaVendite));
        put(k, 7, t(k, esenteVendite));
        const int r = k + 14;
        put(r, 2, t(k, imponibileAcquisti));
        put(r, 3, t(k, impostaAcquisti));
        put(r, 4, t(k, detraibileAcquisti));
        // The difference of the two amounts as shown, formatted as every other box.
        differenza(r, 5, mostrato(t(k, impostaAcquisti)), mostrato(t(k, detraibileAcquisti)));
        put(r, 7, t(k, esenteAcquisti));
    }
    // These three sums are kept because they appear twice, in the totals rows and again in the
    // summary.
    const double vendite = t.somma(impostaVendite);
    const double acquisti = t.somma(impostaAcquisti);
    const double detraibile = t.somma(detraibileAcquisti);
    put(rigaTotaliVendite, 2, t.somma(imponibileVendite));
    put(rigaTotaliVendite, 3, vendite);
    put(rigaTotaliVendite, 7, t.somma(esenteVendite));
    put(rigaTotaliAcquisti, 2, t.somma(imponibileAcquisti));
    put(rigaTotaliAcquisti, 3, acquisti);
    put(rigaTotaliAcquisti, 4, detraibile);
    // Here and in the summary the difference starts from the sums themselves, not from amounts
    // read back as shown.
    differenza(rigaTotaliAcquisti, 5, acquisti, detraibile);
    put(rigaTotaliAcquisti, 7, t.somma(esenteAcquisti));
    put(rigaRiepilogo, 2, vendite);
    put(rigaRiepilogo + 1, 2, acquisti);
    put(rigaRiepilogo + 2, 2, detraibile);
    differenza(rigaRiepilogo + 3, 2, acquisti, detraibile);
    // The balance sets sales VAT against the deductible part alone: with sales 1000, purchases 800
    // and deductible 600, the line above gives 200 and this one 400. A deductible part larger than
    // the sales makes it negative.
    differenza(rigaRiepilogo + 4, 2, vendite, detraibile);
    endFill(righeGriglia);
}

// The index is the button's place in the frame's control array, so the cases depend on that order.
void Ambivar::bottone_Click(int index)
{
    switch (index) {
    case 0:
        unload();
        break;
    case 1:
        stampa(1);
        break;
    case 2:
        stampa(0);
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        // The takings are read from the start's year only: a range over two years is told,
        // and computed all the same.
        if (vb::mid(text1[1].text(), 7, 4) != vb::mid(text1[0].text(), 7, 4))
            app().msgBox("L'anno di inizio conteggio non corrisponde con l'anno di fine "
                         "conteggio: i corrispettivi potrebbero non essere calcolati "
                         "correttamente!",
                         forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        elabora();
        break;
    default:
        break;
    }
}

// Eight print columns stand against the first eight of the grid, in the same order.
Ambivar::PrintSpec Ambivar::printSpec() const
{
    return {colonneStampa, "Riepilogo iva", "Stampa riepilogo iva", "riepilogoiva.pdf"};
}

} // namespace ambiva
