/*
 * Lists unpaid instalments in a grid, keeps the person's marks there, and writes the payment date
 * into the marked records. The vector `righe_` runs beside the grid: grid row r is element r - 1,
 * and columns 7 to 9 hold the record, instalment and year needed to find the record again.
 * caricaritenute rebuilds both together, so the two must not be changed apart. registraversamento
 * writes all the dates or puts them back, and its total then goes through proponimovimento into
 * the movement form.
 */
#include "tax/ambkracc/ambkracc_v.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/code_tables.h"
#include "common/archives/installed_programs.h"
#include "common/archives/tribute_codes.h"
#include "common/archives/write_guard.h"
#include "common/docedit/window_behaviour.h"
#include "common/payments/entry.h"
#include "common/printing/number_format.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/program.h"
#include "tax/ambkracc/racc_print.h"
#include "tax/ambkracc/withholding_selection.h"

#include <array>

namespace ambkracc {

using amb::archives::CodeTables;
using amb::archives::DefaultAccount;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr const char* titolo = "Versamento ritenute acconto";
constexpr const char* titolostampa = "Versamento ritenute d'acconto";
// The fixed width puts the account at character 151 of an entry whatever the length of the text
// before it.
constexpr int larghezzaVoce = 150;
constexpr size_t righeMassime = 24999;

// The means of payment entry: the visible text in 150 characters, then the account.
std::string voceMezzo(const std::string& testo, const std::string& conto)
{
    // Padding comes before cutting: "Cassa contanti" has 14 characters, grows to 164 and is cut to
    // 150. A text longer than 150 loses its end, so the account never shifts.
    return vb::left(testo + std::string(larghezzaVoce, ' '), larghezzaVoce) + conto;
}

// The yyyymmdd key of a dd/mm/yyyy date text.
std::string chiaveData(const std::string& ddmmyyyy)
{
    // Positions count from 1, so 31/12/2024 gives 20241231. With the year first, comparing two
    // keys as text compares the dates.
    return vb::mid(ddmmyyyy, 7, 4) + vb::mid(ddmmyyyy, 4, 2) + vb::mid(ddmmyyyy, 1, 2);
}

} // namespace

AmbkraccV::AmbkraccV(Program& program)
    : forms::Form(program.app(), "ambkracc_v", {0, 0, 14910, 8520}, titolo), program_(program)
{
    Label2.setCaption("Dalla scadenza");
    Label3.setCaption("Alla scadenza");
    Label7.setCaption("Data versamento");
    Label4.setCaption("Versamento a mezzo");
    Label8.setCaption("Codice tributo");
    static const char* const captions[8] = {"Esci",       "PDF",         "Stampa",
                                            "Stampante",  "Ricalcola",   "Segna tutte",
                                            "Togli tutte", "Registra"};
    aspettofinestra(*this, bottone, captions, {&Label2, &Label3, &Label7, &Label4, &Label8});
    elenco.setFixedCols(0);

    Load = [this] { Form_Load(); };
    // Any closing shows the main window again; the close box first asks while the payment date,
    // the means or the marks of the instalments to pay were changed and not recorded ("Esci"
    // leaves unasked).
    forms::closeBoxAsks(
        *this, [this] { return versamento_.typed() || segnataNo(); },
        [this] { program_.ambkracc().show(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    text1.KeyPress = [this](int i, int& key) { text1_KeyPress(i, key); };
    // The mark lives in the grid text alone; `righe_` has no copy, so printing and recording read
    // it from the grid.
    elenco.Click = [this] { cambiasegno(elenco, colonnaVersa); };
    // Choosing another tribute code makes the list again and so loses the marks set by hand.
    Combo1.Click = [this] { caricaritenute(); };
}

void AmbkraccV::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The combos must be filled before an entry can be chosen at the end of this method.
    leggetabversamento();
    const vb::Date oggi = vb::today(program_.install());
    const std::string anno = vb::zeroPad(oggi.year(), 4);
    // The period starts as the whole working year. The year is padded to four digits because
    // chiaveData cuts the text at fixed positions.
    text1[0].setText("01/01/" + anno);
    text1[1].setText("31/12/" + anno);
    text1[2].setValue(forms::Date::fromVb(oggi));
    using forms::Alignment;
    static const ColonnaGriglia colonne[7] = {
        {"Fattura", 1255, Alignment::Left},     {"Data", 1100, Alignment::Left},
        {"Fornitore", 7500, Alignment::Left},   {"Importo", 1200, Alignment::Right},
        {"Rit.acconto", 1200, Alignment::Right}, {"Scadenza", 1100, Alignment::Left},
        {"Versa?", 0, Alignment::Center}};
    // The record, instalment and year of each row are the window's, not the person's.
    intestagriglia(elenco, 13, colonne);
    // There is no direct call for the first list: choosing the entry raises Click, which makes it.
    // The dates and the grid columns must therefore be set by now.
    Combo1.setListIndex(0);
    // Taken last, so that the values preset above count as unchanged when the window is closed.
    versamento_.take();
}

bool AmbkraccV::segnataNo() const
{
    // The bound is `numerorighe`, not the grid's own row count, because a short list is followed
    // by blank rows. Before the first list it is 0 and the answer is false.
    for (int r = 1; r < numerorighe; ++r)
        if (elenco.textMatrix(r, colonnaVersa) == "NO")
            return true;
    return false;
}

void AmbkraccV::leggetabversamento()
{
    Combo1.clear();
    Combo2.clear();
    program_.caricatabelle();
    const CodeTables& t = program_.tabelle();
    contocassa = t.defaultAccount(DefaultAccount::Cassa);
    contoritenuta = t.defaultAccount(DefaultAccount::RitenutaAcquisti);
    descrizioneversamento =
        t.postingDescription(amb::archives::PostingDescription::VersamentoRitenute);
    contabilita = amb::archives::InstalledPrograms::read(
                      program_.install().programFile("ambrelo.prg"))
                          .has("=PIA")
                      ? 1
                      : 0;
    // Entry 0 means no choice of code and entry k is row k of the tribute file. caricaritenute
    // passes the index on as it is, so entries must not be sorted or skipped.
    Combo1.addItem("Tutti i codici tributo");
    vb::Err err;
    const std::string trb = program_.companyFile(amb::archives::TributeCodes::fileName);
    auto tributi = amb::archives::TributeCodes::read(err, trb);
    // An unreadable tribute file is reported and replaced by an empty one; the window still opens,
    // with the entry for all codes alone.
    if (!tributi) {
        forms::showFileError(app(), err, trb);
        tributi.emplace();
    }
    for (const std::string& riga : tributi->righe)
        Combo1.addItem(riga);
    Combo2.addItem(voceMezzo("Cassa contanti", contocassa));
    // Banks 1 to 30 take the entries after cash, and one without a description still gets its
    // entry, so the combo holds 31.
    for (int i = 1; i <= 30; ++i) {
        const amb::archives::Bank b = t.bank(i);
        Combo2.addItem(voceMezzo(b.descrizione, b.gruppo + b.mastro + b.conto));
    }
    Combo2.setListIndex(0);
    cartellapdf = amb::report::reportPdfFolder(program_.install(), program_.company);
}

void AmbkraccV::caricaritenute()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    // The grid is hidden while it is filled, and cutting it to one row drops the old instalments
    // but keeps the heading.
    elenco.setVisible(false);
    elenco.setRows(1);
    chiavedal = chiaveData(text1[0].text());
    chiaveal = chiaveData(text1[1].text());
    // With no entry chosen the index is negative and is taken as 0, all codes.
    const FiltroRitenute filtro{chiavedal, chiaveal, Combo1.listIndex() < 0 ? 0 : Combo1.listIndex()};
    RaccFiles& f = program_.files();
    righe_.clear();
    // The grid holds 25,000 rows, heading included: the instalments after them are not listed
    // (and so neither printed nor paid), nor read.
    bool letto =
        ambkracc::caricaritenute(program_.settings(), f.corrente, filtro, 0, righe_, righeMassime);
    // The previous year's rows are added to the same vector, only after a good first read and
    // while there is room. The 0 and the 1 passed to the two reads tell the years apart when the
    // payment is recorded.
    if (letto && program_.precedente() && righe_.size() < righeMassime)
        letto = ambkracc::caricaritenute(program_.settings(), f.precedente, filtro, 1, righe_,
                                         righeMassime);
    // A failure in either year clears both, so nothing can be paid from a partial list.
    if (!letto) {
        righe_.clear();
        forms::showFileError(app(), program_.err());
    }
    // One more than the instalments, for the heading. Three instalments give 4, with rows 1 to 3
    // in use, while the grid gets 28 rows and the other 24 stay blank.
    const int riga = static_cast<int>(righe_.size()) + 1;
    numerorighe = riga;
    elenco.setRows(riga < 28 ? 28 : riga);
    const amb::printing::Settings& s = program_.settings();
    int r = 0;
    for (const RigaRitenuta& x : righe_) {
        ++r;
        // Further instalments of an invoice leave the first four cells blank, so the invoice
        // number can't be read from their own row.
        if (x.primaRiga) {
            elenco.setTextMatrix(r, 0, x.numero);
            elenco.setTextMatrix(r, 1, x.data);
            elenco.setTextMatrix(r, 2, x.nome);
            elenco.setTextMatrix(r, 3, amb::printing::formimporto(s, x.lordo));
        }
        elenco.setTextMatrix(r, 4, amb::printing::formimporto(s, x.ritenuta));
        elenco.setTextMatrix(r, 5, x.scadenza);
        elenco.setTextMatrix(r, colonnaVersa, "SI");
        // The leading blank does no harm on the way back, since vb::val skips it.
        elenco.setTextMatrix(r, colonnaRecord, " " + std::to_string(x.record));
        elenco.setTextMatrix(r, colonnaRata, std::to_string(x.rata));
        elenco.setTextMatrix(r, colonnaAnno, std::to_string(x.anno));
    }
    if (s.generale.duecolori == "1")
        amb::docedit::coloragriglia(elenco, s.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

// Enter walks through the three dates and is swallowed by setting the key to 0. On the last one a
// period whose start is after its end sends the focus back to the first date; equal dates pass. No
// list is made here.
void AmbkraccV::text1_KeyPress(int index, int& key)
{
    if (key != 13)
        return;
    key = 0;
    if (index < 2) {
        text1[index + 1].setFocus();
        return;
    }
    chiavedal = chiaveData(text1[0].text());
    chiaveal = chiaveData(text1[1].text());
    if (chiavedal > chiaveal)
        text1[0].setFocus();
}

void AmbkraccV::segna(const char* da, const char* a)
{
    for (int r = 1; r < numerorighe; ++r)
        if (elenco.textMatrix(r, colonnaVersa) == da)
            elenco.setTextMatrix(r, colonnaVersa, a);
}

void AmbkraccV::bottone_Click(int index)
{
    // A true result means the helper has served the press (leaving, printing or listing again), so
    // only the two marking buttons and the recording go on below.
    if (comandoelenco(
            *this, CMDialog1, index, [this](amb::report::Destination d) { stampaversamento(d); },
            [this] { caricaritenute(); }))
        return;
    if (index == versamentoSegnaTutte)
        segna("NO", "SI");
    else if (index == versamentoTogliTutte)
        segna("SI", "NO");
    else if (index == versamentoRegistra)
        registraversamento();
}

// Works through the marked rows one record at a time under a single guard. A row ends as written,
// already paid elsewhere, or failed; a failure stops the loop and puts back what was written
// before it.
void AmbkraccV::registraversamento()
{
    if (app().msgBox("Confermi il versamento delle ritenute d'acconto per le fatture "
                     "selezionate?",
                     MsgStyle::YesNo | MsgIcon::Question, titolo) != MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    const std::string data = text1[2].text();
    // The record holds the date as ddmmyyyy, day first, unlike the period keys: 05/03/2024 becomes
    // 05032024.
    const std::string versata = vb::mid(data, 1, 2) + vb::mid(data, 4, 2) + vb::mid(data, 7, 4);
    RaccFiles& f = program_.files();
    // Every paid date is put back unless all of them were written.
    amb::archives::WriteGuard guard;
    double totale = 0;
    int scritte = 0;
    // The instalments another program paid since the list was made: left as they are.
    std::vector<std::string> giaversate;
    std::string fattura;
    for (int r = 1; r < numerorighe && r <= static_cast<int>(righe_.size()); ++r) {
        const RigaRitenuta& riga = righe_[static_cast<size_t>(r - 1)];
        // The number is kept before the mark is tested, so a marked second instalment is named
        // rightly even when the first one is left unpaid.
        if (riga.primaRiga)
            fattura = vb::trim(riga.numero);
        if (elenco.textMatrix(r, colonnaVersa) != "SI")
            continue;
        const long n = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRecord)));
        const int rata = static_cast<int>(vb::val(elenco.textMatrix(r, colonnaRata)));
        // A record has four instalments, counted from 1 in the grid and from 0 in the arrays: 3
        // becomes k = 2. Other values are skipped and never reach the arrays.
        if (rata < 1 || rata > 4)
            continue;
        const auto k = static_cast<size_t>(rata - 1);
        auto& seconde =
            vb::val(elenco.textMatrix(r, colonnaAnno)) == 0 ? f.corrente.f2 : f.precedente.f2;
        double importo = 0;
        std::string versataprima;
        bool kept = true;
        // The record as it is under its lock decides: an instalment paid meanwhile keeps its
        // date and stays out of this payment's total.
        const bool fatto = vb::updateRecord(seconde, n, [&](amb::records::RecFattura2& rec) {
            if (rataVersata(rec.versritenuta[k])) {
                versataprima = rec.versritenuta[k];
                return false;
            }
            // The guard must get the record before the date is changed, or undoing would have
            // nothing earlier to put back. If it can't keep it, the record isn't changed.
            kept = guard.keep(seconde, n);
            if (!kept)
                return false;
            rec.versritenuta[k] = versata;
            importo = rec.ritenuta[k];
            return true;
        });
        // Tested before the failure below, because a record refused as already paid is also left
        // unwritten and would otherwise look like an error and undo the whole payment.
        if (!versataprima.empty()) {
            giaversate.push_back("fattura " + fattura + ", rata " + std::to_string(rata) +
                                 ", versata il " + dataDaGiornoMeseAnno(versataprima));
            continue;
        }
        // The error text is made first, naming the file the guard failed on or else the record's
        // own, because undo takes it and returns the message to show. The window stays open with
        // its marks.
        if (!fatto || !kept) {
            app().setMousePointer(forms::MousePointer::Default);
            const std::string file = guard.failed().empty() ? seconde.file().path() : guard.failed();
            const std::string testo = forms::fileErrorText(program_.err(), file);
            const std::string messaggio = guard.undo(testo);
            // A failure of the putting back is in the message (the file it could not mend).
            if (program_.err().unread())
                program_.err().dismiss("told by the message of the failed recording");
            app().msgBox(messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            return;
        }
        // A credit note's instalment lowers the total, as the list shows it.
        totale += riga.segno * importo;
        ++scritte;
    }
    // From here the dates stay. The total is stored only now, so a failed recording leaves the
    // earlier one as it was.
    guard.commit();
    totaleversato_ = totale;
    app().setMousePointer(forms::MousePointer::Default);
    if (!giaversate.empty()) {
        std::string testo = "Nel frattempo un altro programma ha già versato le ritenute "
                            "seguenti, che non sono state versate di nuovo:";
        for (const std::string& v : giaversate)
            testo += "\n" + v;
        app().msgBox(testo, MsgStyle::OkOnly | MsgIcon::Exclamation, titolo);
        // Making the list again replaces `righe_` and sets all marks to "SI", so it comes after
        // the loop and after the message that names the instalments.
        caricaritenute();
        // Nothing was paid here: the window stays on the list as it now is.
        if (scritte == 0)
            return;
    }
    if (contabilita != 1) {
        app().msgBox("Operazione eseguita. Premere un tasto per proseguire.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, titolo);
        unload();
        return;
    }
    if (app().msgBox("Operazione eseguita. Desideri generare la registrazione in contabilità "
                     "ordinaria?",
                     MsgStyle::YesNo | MsgIcon::Question, titolo) != MsgResult::Yes) {
        unload();
        return;
    }
    proponimovimento();
}

// Fills two rows with the same amount, the withholding account in debit and the means of payment
// in credit, so the entry balances. The form is only shown for the person to go on with.
void AmbkraccV::proponimovimento()
{
    Ambxord& m = program_.ambxord();
    m.pulisciritighe();
    const std::string importo = amb::payments::amountText(totaleversato_);
    auto metti = [&](int r, const std::string& conto) {
        const amb::payments::EntryRow parti = amb::payments::accountRow(conto);
        m.cn1[r].setText(parti.cn1);
        m.cn2[r].setText(parti.cn2);
        m.cn3[r].setText(parti.cn3);
    };
    metti(0, contoritenuta);
    m.dare[0].setText(importo);
    // The account is read back from the end of the entry. One of six characters comes with two
    // padding blanks, which the trim removes; a missing account gives an empty text.
    metti(1, vb::trim(vb::right(Combo2.text(), 8)));
    m.avere[1].setText(importo);
    m.Text1[0].setText(vb::trim(vb::left(descrizioneversamento, 40)));
    m.text2.setText(text1[2].text());
    m.Text1[1].setText("");
    m.show();
    // Unloading comes last because the date and the means are read from this window's controls
    // above.
    unload();
}

// The row test passes only instalments marked "SI", so the paper shows what would be paid. Six
// columns are printed, leaving out the mark and the three columns of record data.
void AmbkraccV::stampaversamento(amb::report::Destination destination)
{
    static const amb::report::ListingColumn colonne[6] = {
        {"Fattura", 8, 0},     {"Data", 8, 0},        {"Fornitore", 30, 0},
        {"Importo", 9, 1},     {"Rit.acconto", 9, 1}, {"Scadenza", 8, 0}};
    stampagriglia(program_, elenco, numerorighe, destination, {titolo, titolostampa, colonne},
                  cartellapdf, [this](int r) { return elenco.textMatrix(r, colonnaVersa) == "SI"; });
}

} // namespace ambkracc
