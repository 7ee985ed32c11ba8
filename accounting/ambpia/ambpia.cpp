/*
 * Shows the chart of accounts as a tree of groups, ledgers and accounts in one grid, and lets a
 * person add, change, check and delete them in frames opened by a click. A fill has a fixed order:
 * leggicontatore reads the account count, caricaindiceconti reads that many accounts into indice_,
 * and caricapiano joins them with the names in the ledger archive. A click leaves the chosen
 * position in gruppo_, mastro_, record_, conto_ and nomeletto_, and the frames' buttons act on
 * those. Changes and removals pass on what was shown, so that one made meanwhile by another
 * program is reported and not overwritten.
 */
#include "accounting/ambpia/ambpia.h"

#include "accounting/ambpia/program.h"
#include "common/ambstis/ambstis.h"
#include "common/archives/account_code.h"
#include "common/archives/block_compaction.h"
#include "common/archives/chart.h"
#include "common/archives/company_use.h"
#include "common/archives/standard_chart.h"
#include "common/archives/write_guard.h"
#include "common/docedit/window_behaviour.h"
#include "common/payments/entry.h"
#include "common/records/account.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <optional>

namespace ambpia {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr int keyEnter = 13;
// The grid is sized to this many rows before it is filled.
constexpr int righeGriglia = 32000;
// A shorter list is followed by empty rows up to this many.
constexpr int righeMinime = 20;
constexpr forms::Color rosso = forms::rgb(255, 0, 0);
// Column 4 of an add row begins with this mark.
constexpr const char* segnoAggiungi = "99999";

void attenzione(forms::Application& app, const std::string& text)
{
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

// Any answer other than Yes counts as a refusal.
bool conferma(forms::Application& app, const std::string& text, const std::string& title)
{
    return app.msgBox(text, MsgStyle::YesNo | MsgIcon::Question, title) == forms::MsgResult::Yes;
}

// A progressive in its box: plain decimal text with a point, no leading zero.
std::string progressivo(double v)
{
    return vb::numberText(v, vb::Precision::Double, '.', false);
}

// The key the chart is ordered by: the ten-character code, byte by byte.
std::string chiave(const std::string& codice)
{
    // The padding makes a short code and the same code with trailing blanks give one key, and the
    // code page conversion makes the comparison follow the stored bytes.
    return vb::toCp1252(vb::padRight(codice, 10));
}

} // namespace

// Sets up captions, containers and handlers without touching an archive; the reading waits for
// Form_Load. The form keeps a reference to the program, which must outlive it.
Ambpia::Ambpia(Program& program)
    : forms::Form(program.app(), "ambpia", {0, 0, 15180, 8580}, "Gestione piano dei conti"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Label1[0].setCaption("Per inserire un nuovo gruppo, clic sulla lista, sulla dicitura "
                         "\"inserisci nuovo gruppo\"");
    Label1[1].setCaption("Per inserire un nuovo mastro selezionate tramite la lista il gruppo di "
                         "appartenenza e poi clic sulla dicitura \"inserisci nuovo mastro nel "
                         "gruppo...\"");
    Label1[2].setCaption("Per inserire un nuovo conto selezionate tramite la lista il gruppo ed il "
                         "mastro di appartenenza e poi clic sulla dicitura \"inserisci nuovo "
                         "conto nel mastro...\"");
    Label1[3].setCaption("Per modificare o eliminare un gruppo, un mastro oppure un conto clic "
                         "sulla lista in corrispondenza del nome del mastro, gruppo o conto");
    for (int i = 0; i < 4; ++i)
        Label1[i].setWordWrap(true);
    Label12[0].setCaption("Seleziona il tipo di gruppo da creare");
    Label12[1].setCaption("Seleziona il numero da assegnare al gruppo");
    Label12[2].setCaption("Descrizione da associare al gruppo");
    Label13[0].setCaption("Tipo di gruppo");
    Label13[1].setCaption("Numero assegnato al gruppo");
    Label13[2].setCaption("Descrizione associata al gruppo");
    Label14[0].setCaption("Gruppo di appartenenza del mastro da creare");
    Label14[1].setCaption("Seleziona il numero da assegnare al mastro");
    Label14[2].setCaption("Descrizione da associare al mastro");
    Label15[0].setCaption("Gruppo di appartenenza del mastro da modificare");
    Label15[1].setCaption("Numero assegnato al mastro");
    Label15[2].setCaption("Descrizione associata al mastro");
    Label16[0].setCaption("Gruppo di appartenenza del conto da creare");
    Label16[1].setCaption("Mastro di appartenenza del conto da modificare");
    Label16[2].setCaption("Codice del conto");
    Label16[3].setCaption("Descrizione associata al conto");
    Label17[0].setCaption("Dare precedente");
    Label17[1].setCaption("Avere precedente");
    Text5[0].setContainer(&newconto);
    Text5[1].setContainer(&Frame1);
    Text5[2].setContainer(&Frame1);
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3})
        c->setStyle(forms::ComboBox::Style::DropDownList);
    // The names of groups and ledgers and the account's description, stored as typed: bound
    // for their length.
    for (forms::TextBox* t : {&Text1, &Text2, &Text3, &Text4})
        (void)forms::bind<&amb::records::RecMastro::nome>(*t);
    (void)forms::bind<&amb::records::RecConto::descrizione>(Text5[0]);
    // Two, two and four digits: group, ledger and account, the same widths trovacodice pads them
    // to.
    Text6[0].setMaxLength(2);
    Text6[1].setMaxLength(2);
    Text6[2].setMaxLength(4);

    static const char* const comandi[14] = {
        "Annulla", "Conferma", "Conferma", "Annulla", "Elimina",  "Conferma", "Annulla",
        "Annulla", "Conferma", "Elimina",  "Annulla", "Conferma", "Elimina",  "Mastrino"};
    // Runs parallel to comandi: entry i names the frame of the button whose caption is comandi[i].
    // For instance, index 4 is "Elimina" inside modgruppo. xbottone_Click goes by the same
    // positions, so an entry moved here must move in both tables and in the named indexes.
    forms::Frame* const cornice[14] = {&newgruppo, &newgruppo, &modgruppo, &modgruppo, &modgruppo,
                                       &newmastro, &newmastro, &modmastro, &modmastro, &modmastro,
                                       &newconto,  &newconto,  &newconto,  &newconto};
    for (int i = 0; i < 14; ++i) {
        xbottone[i].setContainer(cornice[i]);
        xbottone[i].setCaption(comandi[i]);
        forms::pressedLook(xbottone[i], 1560, 1580);
    }
    static const char* const bottoni[4] = {"Fine lavoro", "Piano standard", "Verifica", "Cerca"};
    for (int i = 0; i < 4; ++i) {
        bottone[i].setCaption(bottoni[i]);
        if (i == bottoneCerca)
            forms::pressedLook(bottone[i], 60, 80);
        else
            forms::pressedLook(bottone[i], 8010, 8030);
    }
    // The search button lies inside selconto and comes and goes with it; nascondibottoni stops at
    // bottoneVerifica and leaves it alone.
    bottone[bottoneCerca].setContainer(&selconto);
    for (forms::Frame* f : {&newgruppo, &modgruppo, &newmastro, &modmastro, &newconto})
        f->setVisible(false);
    xx_versione.setCaption("Dez. U.15.1");
    srtval.setVisible(false);

    Load = [this] { Form_Load(); };
    // A group, ledger or account being entered or changed in its frame is not dropped unasked.
    forms::closeBoxAsks(
        *this,
        [this] {
            // An open frame counts as work in progress even if nothing was typed in it yet.
            for (forms::Frame* g : {&newgruppo, &modgruppo, &newmastro, &modmastro, &newconto})
                if (g->visible())
                    return true;
            return false;
        },
        [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    xbottone.Click = [this](int i) { xbottone_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Text5.KeyPress = [this](int i, int& key) { amb::docedit::enterToNext(Text5, i, key, 2); };
    // Enter moves from group to ledger to account, and in the last box starts the search. Zeroing
    // the key swallows it, so the box does not handle it as well.
    Text6.KeyPress = [this](int i, int& key) {
        if (key != keyEnter)
            return;
        key = 0;
        if (i < 2)
            Text6[i + 1].setFocus();
        else
            trovacodice();
    };
}

// Each step needs the one before it: the launch check, the settings, the archives, then the fill.
// A step that fails ends the load there, and the grid is left without its headings and rows.
void Ambpia::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    srtval.move(300, 8040, srtval.width(), srtval.height());
    srtval.setVisible(false);
    if (!program_.loadSettings())
        return;
    // The items follow the order of nature, because Combo1_Click passes the list index to
    // primogruppo and ultimogruppo as the number of the nature.
    Combo1.clear();
    for (const char* n : nature)
        Combo1.addItem(n);
    if (!program_.openArchives())
        return;
    leggicontatore();
    static const char* const titoli[4] = {"Gruppo", "Mastro", "Conto", "Descrizione conto"};
    static constexpr int larghezze[3] = {3500, 3200, 1000};
    elenco.setCols(6);
    elenco.setFixedCols(0);
    for (int c = 0; c < 4; ++c) {
        elenco.setTextMatrix(0, c, titoli[c]);
        elenco.setColAlignment(c, forms::Alignment::Left);
        // The first three columns take 3500 + 3200 + 1000 = 7700; the description gets the grid's
        // width less 8020, which leaves 320 over. The test on c also keeps the index inside
        // larghezze, which has three entries.
        elenco.setColWidth(c, c < 3 ? larghezze[c] : elenco.width() - 8020);
    }
    // Columns 4 and 5 stand past the description, out of sight: the record and add marks.
    elenco.setColHidden(colonnaRecord, true);
    // Hidden columns still hold their text: elenco_Click reads the mark in colonnaRecord to tell
    // what kind of row was clicked.
    elenco.setColHidden(colonnaRecord + 1, true);
    // Zero stands for the top of the list; caricapiano raises it to row 1, the first below the
    // headings.
    primariga_ = 0;
    caricaindiceconti();
    caricapiano();
}

// The count bounds the account records that are read. It is a snapshot that another program's
// insert can outdate, so it is read again before each refill of the index and before a new number
// is looked for.
void Ambpia::leggicontatore()
{
    contatore_ = program_.files().tot.read(CounterSlot::Conti);
}

// False means the record could not be read, which is not the same as an empty name: an empty name
// marks a free position, a failed read says nothing about it. Callers must test the result before
// they pass nome to nomepresente.
bool Ambpia::nomegruppo(int g, std::string& nome)
{
    amb::records::RecMastro r;
    const bool letto =
        forms::readRecord(app(), program_.files().mas, amb::archives::nameRecord(g), r);
    nome = r.nome;
    return letto;
}

// Group and ledger names share one archive; nameRecord turns the pair of numbers into the place of
// the record.
bool Ambpia::nomemastro(int g, int m, std::string& nome)
{
    amb::records::RecMastro r;
    const bool letto =
        forms::readRecord(app(), program_.files().mas, amb::archives::nameRecord(g, m), r);
    nome = r.nome;
    return letto;
}

void Ambpia::caricaindiceconti()
{
    indice_.clear();
    // In runs of records, only the code and the description decoded. An account that cannot
    // be read ends the index there and is said, rather than shown as a blank line.
    auto& con = program_.files().con;
    const bool letto =
        vb::scan(con, 1, contatore_.count, [&](long i, vb::RecordBytes<amb::records::RecConto> a) {
            // The record number is kept beside the code, since the grid row carries it on to
            // elenco_Click, which reads the full account by it.
            indice_.push_back({vb::padRight(a.get<&amb::records::RecConto::codice>(), 10),
                               vb::padRight(a.get<&amb::records::RecConto::descrizione>(), 40),
                               i});
        });
    if (!letto)
        forms::showArchiveError(app(), con);
}

// Walks groups 1 to 99 and, within each named one, ledgers 1 to 99, and closes each level with a
// red row for adding to it. One group 02 with one ledger 06 of two accounts gives: rows 1 and 2
// the accounts, row 3 "add account", row 5 "add ledger", row 7 "add group", with rows 4 and 6
// blank. Then righe_ is 8, and the grid is given 20 rows.
void Ambpia::caricapiano()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Cut down to the heading row before it grows again, so that rows of an earlier, longer fill
    // do not linger below the new ones.
    elenco.setRows(1);
    elenco.setRows(righeGriglia);
    int r = 1;
    // Past the last row of the grid the text is dropped while r goes on counting; righe_ is capped
    // at the same limit afterwards.
    auto scrivi = [&](int c, const std::string& text) {
        if (r < righeGriglia)
            elenco.setTextMatrix(r, c, text);
    };
    auto inrosso = [&](int c) {
        if (r >= righeGriglia)
            return;
        // The colour applies to the current cell, so the fill moves the grid's row and column as
        // it goes and leaves them on the last red cell.
        elenco.setRow(r);
        elenco.setCol(c);
        elenco.setCellForeColor(rosso);
    };
    // A name that cannot be read is said and the tree shows nothing: a group or ledger left
    // out would look free to take.
    auto illeggibile = [&] {
        righe_ = 1;
        elenco.setRows(1);
        elenco.setRows(righeMinime);
        elenco.setVisible(true);
        app().setMousePointer(forms::MousePointer::Default);
    };
    std::string nomeg, nomem;
    for (int g = 1; g <= 99; ++g) {
        if (!nomegruppo(g, nomeg))
            return illeggibile();
        if (!nomepresente(nomeg))
            continue;
        const std::string gg = cifre(g, 2);
        const std::string etichettag = etichettagruppo(g, nomeg);
        bool gruppoScritto = false;
        for (int m = 1; m <= 99; ++m) {
            if (!nomemastro(g, m, nomem))
                return illeggibile();
            if (!nomepresente(nomem))
                continue;
            const std::string ggmm = gg + "." + cifre(m, 2);
            // Two forms of the same pair: ggmm has the point, as in "02.06", for display and for
            // the mark; prefisso has none, as in "0206", to match the stored codes.
            const std::string prefisso = gg + cifre(m, 2);
            bool mastroScritto = false;
            // Writes the group's and the ledger's labels on the first row that needs them, then
            // does nothing until the next ledger or group resets its flag. It is called once more
            // before the "add account" row, so that a ledger without accounts still shows its
            // name.
            auto etichette = [&] {
                if (!gruppoScritto)
                    scrivi(colonnaGruppo, etichettag);
                if (!mastroScritto)
                    scrivi(colonnaMastro, etichettamastro(g, m, nomem));
                gruppoScritto = mastroScritto = true;
            };
            // The whole index is scanned for each named ledger, so accounts come out in record
            // order, which is code order while the archive is sorted. An account whose group or
            // ledger has no name matches no pass and is not listed.
            for (const VoceIndice& v : indice_) {
                if (v.codice.compare(0, 4, prefisso) != 0)
                    continue;
                etichette();
                scrivi(colonnaCodice, amb::archives::contomostrato(v.codice));
                scrivi(colonnaDescrizione, v.descrizione);
                scrivi(colonnaRecord, cifre(v.record, 5));
                ++r;
            }
            etichette();
            scrivi(colonnaDescrizione, "Aggiungi un nuovo conto nel mastro " + ggmm);
            inrosso(colonnaDescrizione);
            // The length of the mark tells the add rows apart. "99999" with "02.06" is ten
            // characters and adds an account to that ledger; "99999" with "02" is seven and adds a
            // ledger to the group; "99999" with "00" is also seven and adds a group.
            scrivi(colonnaRecord, segnoAggiungi + ggmm);
            // One row is skipped to leave a gap; a click on its empty cells does nothing.
            r += 2;
        }
        if (!gruppoScritto)
            scrivi(colonnaGruppo, etichettag);
        scrivi(colonnaMastro, "Aggiungi un nuovo mastro nel gruppo " + gg);
        inrosso(colonnaMastro);
        scrivi(colonnaRecord, segnoAggiungi + gg);
        r += 2;
    }
    scrivi(colonnaGruppo, "Aggiungi un nuovo gruppo");
    inrosso(colonnaGruppo);
    scrivi(colonnaRecord, std::string(segnoAggiungi) + "00");
    // r is the index of the last row written, so the number of rows, heading included, is one
    // more.
    righe_ = std::min(r + 1, righeGriglia);
    elenco.setRows(std::max(righe_, righeMinime));
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setVisible(true);
    // Back to where the person was. The saved row may lie outside the new list: 0 becomes 1, and
    // 50 in a grid of 20 rows becomes 19.
    elenco.setTopRow(std::clamp(primariga_, 1, elenco.rows() - 1));
    app().setMousePointer(forms::MousePointer::Default);
}

// Builds the code as the grid shows it and compares text: "2", "6" and "1" become "02.06.0001". An
// empty box counts as zero.
void Ambpia::trovacodice()
{
    auto parte = [this](int i, int width) {
        return cifre(static_cast<long>(vb::val(Text6[i].text())), width);
    };
    const std::string codice = parte(0, 2) + "." + parte(1, 2) + "." + parte(2, 4);
    for (int r = 1; r < elenco.rows(); ++r)
        if (elenco.textMatrix(r, colonnaCodice) == codice) {
            elenco.setTopRow(r);
            elenco.setRow(r);
            elenco.setCol(colonnaCodice);
            return;
        }
    attenzione(app(), "Conto non trovato");
}

void Ambpia::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        return;
    case bottonePianoStandard:
        inseriscipiano();
        return;
    case bottoneVerifica:
        verificapiano();
        return;
    case bottoneCerca:
        trovacodice();
        return;
    default:
        return;
    }
}

// Works in two passes. The first just reads, and stops at the first fault it meets; the archive is
// rewritten if there was one. The company is taken, then the question asked, then the counter slot
// held, and both holds last until the method returns.
void Ambpia::verificapiano()
{
    auto ricaricatutto = [this] {
        primariga_ = 0;
        leggicontatore();
        caricaindiceconti();
        caricapiano();
    };
    // The archive is put back whole: no other program, at this desk or another, may be posting
    // to it meanwhile. The company is taken alone before the question, as every work that
    // rewrites an archive does, so that a refusal comes before the person confirms; it stays
    // alone until the check ends.
    const std::optional<amb::archives::CompanyAlone> alone =
        program_.companyForWork("alla verifica del piano dei conti");
    if (!alone) {
        ricaricatutto();
        return;
    }
    if (!conferma(app(),
                  "Questa funzione verifica l'integrità del piano dei conti correggendo "
                  "automaticamente eventuali errori. Confermi?",
                  "Attenzione")) {
        ricaricatutto();
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    ChartFiles& f = program_.files();
    // The chart's slot, which every insert of an account takes, held from the check's first read
    // to the compaction's last write.
    if (!f.tot.hold(CounterSlot::Conti)) {
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        // Cleared once it has been shown, so that it is not left standing for a later operation on
        // the same file.
        f.tot.err().clear();
        ricaricatutto();
        return;
    }
    // Gives the slot back on each return from here on, the failed read included. It is declared
    // after hold has succeeded, so a refused hold is never released, and being declared after
    // alone it is destroyed first: the slot goes before the company does.
    struct Release
    {
        amb::archives::CountersFile& tot;
        ~Release() { tot.release(); }
    } release{f.tot};
    // Read again under the hold: the count from the last fill may be out of date, while this one
    // cannot change through an insert until the slot is released.
    leggicontatore();
    // Whether anything is to be corrected: an invalid code, or two valid ones out of order.
    bool dacorreggere = false;
    // Starts empty, and no key sorts before an empty string, so the first account is never out of
    // order. Each code is compared with the one before it: 02060002 followed by 02060001 calls for
    // a correction, two equal codes do not.
    std::string precedente;
    for (long i = 1; i <= contatore_.count && !dacorreggere; ++i) {
        amb::records::RecConto conto;
        // An account that cannot be read is no invalid code: nothing is corrected over it.
        if (f.con.read(i, conto) == vb::ReadStatus::Failed) {
            app().setMousePointer(forms::MousePointer::Default);
            forms::showFileError(app(), f.con.file().err(), f.con.path());
            f.con.file().err().clear();
            return;
        }
        const std::string& codice = conto.codice;
        if (!codicevalido(codice)) {
            dacorreggere = true;
        } else {
            dacorreggere = chiave(codice) < precedente;
            precedente = chiave(codice);
        }
    }
    if (dacorreggere) {
        // Rewrites the accounts with the first function choosing the records to keep and the last
        // giving the order. Both must stay the same test and key as in the reading pass above;
        // with different ones a fault could be found that the rewrite leaves in place.
        const amb::archives::EsitoCompattazione esito =
            amb::archives::compattablocchi<amb::records::RecConto>(
                f.tot, CounterSlot::Conti, f.con, 1,
                [](long, vb::RecordBytes<amb::records::RecConto> a) {
                    return codicevalido(a.get<&amb::records::RecConto::codice>());
                },
                // The places freed up to the old count: a blank code is no account.
                amb::records::RecConto{},
                {}, // no events meanwhile: a click could start another change of the chart
                [](long, vb::RecordBytes<amb::records::RecConto> a) {
                    return chiave(a.get<&amb::records::RecConto::codice>());
                });
        const std::optional<std::string>& messaggio = esito.messaggio;
        app().setMousePointer(forms::MousePointer::Default);
        if (messaggio) {
            program_.err().dismiss("said in the message, naming the file");
            attenzione(app(), *messaggio);
        } else
            app().msgBox("L'archivio è stato verificato: gli errori rilevati sono stati corretti "
                         "automaticamente",
                         MsgStyle::OkOnly | MsgIcon::Information, "Verifica integrità archivio");
    } else {
        app().setMousePointer(forms::MousePointer::Default);
        app().msgBox("Nessun errore rilevato", MsgStyle::OkOnly | MsgIcon::Information,
                     "Verifica integrità archivio");
    }
    // Needed after a correction because accounts may now stand at other record numbers, and the
    // rows of the old fill would lead to the wrong ones.
    ricaricatutto();
}

// The refill follows a failure too, so that the grid shows whatever the archives hold at that
// point.
void Ambpia::inseriscipiano()
{
    if (!conferma(app(),
                  "Questa funzione inserisce automaticamente un piano dei conti minimo. Confermi?",
                  "Attenzione"))
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    ChartFiles& f = program_.files();
    const std::optional<std::string> fallito =
        amb::archives::insertStandardChart(f.tot, f.con, f.mas);
    app().setMousePointer(forms::MousePointer::Default);
    if (fallito) {
        program_.err().dismiss("said in the message, naming the file");
        attenzione(app(), *fallito);
    }
    primariga_ = 0;
    leggicontatore();
    caricaindiceconti();
    caricapiano();
}

// The value 1 hides the buttons and any other shows them. The loop relies on the indexes from
// bottoneFine to bottoneVerifica being consecutive.
void Ambpia::nascondibottoni(int nascondi)
{
    for (int i = bottoneFine; i <= bottoneVerifica; ++i)
        bottone[i].setVisible(nascondi != 1);
}

// Gives the window over to one frame, with the menu and the main buttons out of the way. The
// search panel is not touched here: elenco_Click has already hidden it, and chiudi brings it back.
void Ambpia::apri(forms::Frame& f)
{
    // One frame at a time: a frame still open is closed by the next click's frame.
    for (forms::Frame* g : {&newgruppo, &modgruppo, &newmastro, &modmastro, &newconto})
        if (g != &f)
            g->setVisible(false);
    nascondibottoni(1);
    menu.setVisible(false);
    f.setVisible(true);
}

// Undoes both apri and the hiding of the search panel. Nothing is written or read again, which is
// all a cancel needs; after a change the caller must also refill the grid.
void Ambpia::chiudi()
{
    for (forms::Frame* g : {&newgruppo, &modgruppo, &newmastro, &modmastro, &newconto})
        g->setVisible(false);
    menu.setVisible(true);
    selconto.setVisible(true);
    nascondibottoni(0);
}

// The count bounds the index and the index feeds the tree, so the order cannot change. Unlike the
// reload in verificapiano it leaves primariga_ alone, and the list stays where it was scrolled.
void Ambpia::ricarica()
{
    leggicontatore();
    caricaindiceconti();
    caricapiano();
}

// Offers the free group numbers of the chosen nature; with nothing chosen the index is -1 and the
// first nature is used. An item such as "07 Posizione disponibile" must begin with its two digits,
// and the line for no free place with "Nessuna", because confermaNuovoGruppo reads both back from
// the text.
void Ambpia::Combo1_Click()
{
    Combo2.clear();
    const int n = std::max(Combo1.listIndex(), 0);
    std::string nome;
    for (int g = primogruppo(n); g <= ultimogruppo(n); ++g) {
        // A name that cannot be read offers no position: it may be taken.
        if (!nomegruppo(g, nome)) {
            Combo2.clear();
            break;
        }
        if (!nomepresente(nome))
            Combo2.addItem(cifre(g, 2) + " Posizione disponibile");
    }
    if (Combo2.listCount() == 0)
        Combo2.addItem("Nessuna posizione disponibile");
    Combo2.setListIndex(0);
}

// Fills Combo3 with the free ledger numbers of the group. False means that a name could not be
// read or that all 99 are taken; the caller then returns before it opens the frame, so a partly
// filled list is not shown.
bool Ambpia::postiliberimastro(int gruppo)
{
    Combo3.clear();
    std::string nome;
    for (int m = 1; m <= 99; ++m) {
        if (!nomemastro(gruppo, m, nome))
            return false;
        if (!nomepresente(nome))
            Combo3.addItem(cifre(m, 2) + " Posizione disponibile");
    }
    if (Combo3.listCount() == 0) {
        attenzione(app(), "Non è disponibile alcuna posizione per il gruppo selezionato");
        return false;
    }
    Combo3.setListIndex(0);
    return true;
}

// Decides by the column clicked and the row's mark: the first column is for groups, the second for
// ledgers, the others for accounts, and in each an add row opens an empty frame where a plain one
// opens a filled one. The names a frame needs are read before it is opened, so that a failed read
// does not leave it half filled.
void Ambpia::elenco_Click()
{
    for (int i = 0; i < 3; ++i)
        Text6[i].setText("");
    selconto.setVisible(false);
    primariga_ = elenco.topRow();
    const int r = elenco.row();
    const int c = elenco.col();
    if (r < 1)
        return;
    const std::string cella = elenco.textMatrix(r, c);
    if (vb::trim(cella).empty())
        return;
    // Add rows are told by their mark in column 4, never by their text.
    const std::string segno = vb::trim(elenco.textMatrix(r, colonnaRecord));
    const bool aggiungi = segno.compare(0, 5, segnoAggiungi) == 0;
    if (c == colonnaGruppo) {
        // The ending has to be checked as well as the length. A group without ledgers has its
        // label on its own "add ledger" row, marked for instance "9999902", and a click on that
        // label must open the group for a change, not a new one.
        if (aggiungi && segno.size() == 7 && vb::right(segno, 2) == "00") {
            apri(newgruppo);
            // Choosing the first nature refills the free group numbers.
            if (Combo1.listIndex() == 0)
                Combo1_Click();
            else
                Combo1.setListIndex(0);
            Text1.setText("");
            Text1.setFocus();
            return;
        }
        // The label is two digits, a separator and the name, so the number is in the first two
        // characters and the name starts at the fourth.
        const int g = static_cast<int>(vb::val(vb::left(cella, 2)));
        apri(modgruppo);
        gruppo_ = g;
        Label5.setCaption(cifre(g, 2));
        Label3.setCaption(nature[natura(g)]);
        // Kept as the name the archive is expected to hold: scrivinome refuses the change if
        // another has taken its place.
        nomeletto_ = vb::mid(cella, 4, 40);
        Text2.setText(vb::trim(nomeletto_));
        Text2.setFocus();
        return;
    }
    if (c == colonnaMastro) {
        // Length 7 means "add ledger". A ledger without accounts has its label on the "add
        // account" row, whose mark has ten characters, so a click there goes on to the change of
        // the ledger.
        if (aggiungi && segno.size() == 7) {
            gruppo_ = static_cast<int>(vb::val(vb::right(segno, 2)));
            std::string nomeg;
            if (!nomegruppo(gruppo_, nomeg) || !postiliberimastro(gruppo_))
                return;
            apri(newmastro);
            Label6.setCaption(etichettagruppo(gruppo_, nomeg));
            Text3.setText("");
            Text3.setFocus();
            return;
        }
        // In a label such as "02.06 CASSA" the first five characters are the two numbers with
        // their point, and the name starts at the seventh.
        const std::string ggmm = vb::left(vb::trim(cella), 5);
        gruppo_ = static_cast<int>(vb::val(vb::left(ggmm, 2)));
        mastro_ = static_cast<int>(vb::val(vb::right(ggmm, 2)));
        std::string nomeg;
        if (!nomegruppo(gruppo_, nomeg))
            return;
        apri(modmastro);
        Label7.setCaption(etichettagruppo(gruppo_, nomeg));
        Label8.setCaption(cifre(mastro_, 2));
        nomeletto_ = vb::mid(cella, 7, 40);
        Text4.setText(vb::trim(nomeletto_));
        Text4.setFocus();
        return;
    }
    if (aggiungi && segno.size() == 10) {
        const std::string ggmm = vb::right(segno, 5);
        gruppo_ = static_cast<int>(vb::val(vb::left(ggmm, 2)));
        mastro_ = static_cast<int>(vb::val(vb::right(ggmm, 2)));
        leggicontatore();
        // Gives the number proposed for the account. Four digits end at 9999, so a higher result
        // means the ledger is full. The number is not reserved: if another program takes it before
        // the confirmation, insertAccount answers Existed.
        const long libero = amb::archives::firstFreeAccount(program_.files().con, contatore_.count,
                                                            gruppo_, mastro_);
        if (libero > 9999) {
            attenzione(app(), "Il mastro " + ggmm + " non ha più numeri di conto disponibili");
            selconto.setVisible(true);
            return;
        }
        std::string nomeg, nomem;
        if (!nomegruppo(gruppo_, nomeg) || !nomemastro(gruppo_, mastro_, nomem)) {
            selconto.setVisible(true);
            return;
        }
        apri(newconto);
        // The caption is more than a title: confermaconto compares it with creaConto to choose
        // between inserting and changing. It must be set whenever this shared frame is opened.
        newconto.setCaption(creaConto);
        xbottone[eliminaConto].setVisible(false);
        xbottone[mastrinoConto].setVisible(false);
        Label9.setCaption(etichettagruppo(gruppo_, nomeg));
        Label10.setCaption(etichettamastro(gruppo_, mastro_, nomem));
        Label11.setCaption(ggmm + "." + cifre(libero, 4));
        for (int i = 0; i < 3; ++i)
            Text5[i].setText("");
        Text5[0].setFocus();
        return;
    }
    if (aggiungi || segno.empty())
        return;
    const std::string codice = elenco.textMatrix(r, colonnaCodice);
    // Positions count from 1 in the code as shown: "02.06.0001" has the group at 1, the ledger at
    // 4 and the account at 7, with the points between them.
    gruppo_ = static_cast<int>(vb::val(vb::mid(codice, 1, 2)));
    mastro_ = static_cast<int>(vb::val(vb::mid(codice, 4, 2)));
    record_ = static_cast<long>(vb::val(segno));
    // The record is kept whole in conto_: confermaconto passes it as the state the change started
    // from, and eliminaconto takes from it the code that must still be there.
    if (!forms::readRecord(app(), program_.files().con, record_, conto_))
        return;
    // Another program's insert or removal may have moved the listed account since the fill.
    const std::string elencato =
        vb::mid(codice, 1, 2) + vb::mid(codice, 4, 2) + vb::mid(codice, 7, 4);
    // Compared as numbers, so padding blanks do not matter: "02060001" and the code rebuilt from
    // the grid both give 2060001. If an account was inserted before it, the same record number now
    // holds a different code, and going on would change the wrong account.
    if (vb::val(conto_.codice) != vb::val(elencato)) {
        selconto.setVisible(true);
        ricarica();
        attenzione(app(), "Il conto è stato spostato da un altro programma: il piano dei conti "
                          "viene ricaricato");
        return;
    }
    std::string nomeg, nomem;
    if (!nomegruppo(gruppo_, nomeg) || !nomemastro(gruppo_, mastro_, nomem))
        return;
    apri(newconto);
    newconto.setCaption(modificaConto);
    xbottone[eliminaConto].setVisible(true);
    xbottone[mastrinoConto].setVisible(true);
    Label9.setCaption(etichettagruppo(gruppo_, nomeg));
    Label10.setCaption(etichettamastro(gruppo_, mastro_, nomem));
    Label11.setCaption(vb::left(codice, 10));
    Text5[0].setText(vb::trim(elenco.textMatrix(r, colonnaDescrizione)));
    Text5[1].setText(progressivo(conto_.dareprec));
    Text5[2].setText(progressivo(conto_.avereprec));
    // Set for an existing account, the one case in which the "Mastrino" button is shown; for a new
    // account that button is hidden.
    program_.codconto = vb::left(conto_.codice, 8);
    program_.desconto = vb::trim(conto_.descrizione);
    Text5[0].setFocus();
}

void Ambpia::nomenonscritto()
{
    program_.err().dismiss("said in the message, naming the file");
    attenzione(app(), "Impossibile scrivere il file " + program_.files().mas.path() +
                          ": il nome non è stato memorizzato");
}

// The cancel buttons just close the frame. The name buttons check what was typed and go through
// scrivinome, where m equal to 0 stands for the group itself and an empty name removes the entry.
// The account buttons have their own methods.
void Ambpia::xbottone_Click(int index)
{
    ChartFiles& f = program_.files();
    // The position is written only while it is still as the frame showed it: free for a new
    // group or ledger, holding the name shown for a change or a removal.
    auto scrivinome = [&](int g, int m, const std::string& nome, bool nuovo) {
        const std::string mostrato = vb::trim(nomeletto_);
        // Says whether the name now in the archive still allows the write. For a new entry the
        // position must still be free; otherwise the names must agree once trimmed, so if "CASSA"
        // was shown and "BANCA" is there now, the write is refused.
        auto invariata = [&](const std::string& attuale) {
            return nuovo ? !nomepresente(attuale) : vb::trim(attuale) == mostrato;
        };
        switch (amb::archives::writeChartName(f.mas, g, m, nome, invariata)) {
        case amb::archives::ChartNameWrite::Written:
            break;
        case amb::archives::ChartNameWrite::Taken: {
            const std::string chi = m == 0 ? "il gruppo " + cifre(g, 2)
                                           : "il mastro " + cifre(g, 2) + "." + cifre(m, 2);
            // Closed and refilled before the message, so that the person reads it in front of the
            // list as it now stands.
            chiudi();
            caricapiano();
            attenzione(app(), nuovo
                                  ? "La posizione scelta è stata occupata da un altro programma: " +
                                        chi + " non è stato creato"
                                  : "Il nome è stato cambiato da un altro programma: " + chi +
                                        " non è stato modificato");
            return false;
        }
        case amb::archives::ChartNameWrite::Failed:
            // The frame stays open after a failed write, with the typed name still in its box for
            // another try.
            nomenonscritto();
            return false;
        }
        chiudi();
        // The tree is enough here without the index: caricapiano reads the names afresh, and
        // writing a name touches no account.
        caricapiano();
        return true;
    };
    auto vuoto = [](const forms::TextBox& t) { return !nomepresente(t.text()); };
    switch (index) {
    case annullaNuovoGruppo:
    case annullaGruppo:
    case annullaNuovoMastro:
    case annullaMastro:
    case annullaConto:
        chiudi();
        return;
    case confermaNuovoGruppo: {
        const std::string posto = Combo2.text();
        std::string messaggio;
        const int g = static_cast<int>(vb::val(vb::left(posto, 2)));
        // Tested before the number, because the text "Nessuna posizione disponibile" gives 0 and
        // would otherwise end in the message about a wrongly chosen number.
        if (vb::left(posto, 7) == "Nessuna")
            messaggio = "Non è possibile creare nuovi gruppi nella sezione di piano dei conti "
                        "selezionata";
        else if (vuoto(Text1))
            messaggio = "Non è stata definita la descrizione del nuovo gruppo";
        else if (g < 1 || g > 99)
            messaggio = "Non è stato selezionato correttamente il numero da assegnare al nuovo "
                        "gruppo";
        if (!messaggio.empty()) {
            attenzione(app(), messaggio);
            Text1.setFocus();
            return;
        }
        scrivinome(g, 0, Text1.text(), true);
        return;
    }
    case confermaGruppo:
        if (vuoto(Text2)) {
            attenzione(app(), "Non è stata definita la descrizione del gruppo");
            Text2.setFocus();
            return;
        }
        scrivinome(static_cast<int>(vb::val(Label5.caption())), 0, Text2.text(), false);
        return;
    // The group's ledgers are looked up in the archive, all 99 positions, before the question is
    // asked. The removal is a write of an empty name, which makes the position free again for
    // Combo1_Click.
    case eliminaGruppo: {
        const int g = static_cast<int>(vb::val(Label5.caption()));
        std::string nome;
        for (int m = 1; m <= 99; ++m) {
            // A ledger whose name cannot be read may be there: the group is kept.
            if (!nomemastro(g, m, nome))
                return;
            if (nomepresente(nome)) {
                attenzione(app(), "Non è possibile eliminare il gruppo: esistono mastri associati "
                                  "al gruppo");
                return;
            }
        }
        if (conferma(app(), "Sei proprio sicuro?", "Eliminazione gruppo"))
            scrivinome(g, 0, "", false);
        return;
    }
    case confermaNuovoMastro: {
        const int m = static_cast<int>(vb::val(vb::left(Combo3.text(), 2)));
        if (vuoto(Text3) || m < 1 || m > 99) {
            attenzione(app(), vuoto(Text3) ? "Non è stata definita la descrizione del nuovo mastro"
                                           : "Non è stato selezionato correttamente il numero da "
                                             "assegnare al nuovo mastro");
            Text3.setFocus();
            return;
        }
        scrivinome(gruppo_, m, Text3.text(), true);
        return;
    }
    case confermaMastro:
        if (vuoto(Text4)) {
            attenzione(app(), "Non è stata definita la descrizione del mastro");
            Text4.setFocus();
            return;
        }
        scrivinome(gruppo_, mastro_, Text4.text(), false);
        return;
    // Stored codes have no points, so the ledger's digits start at position 3 here, not at 4 as in
    // the grid: "02060001" gives 2 and 6.
    case eliminaMastro: {
        for (const VoceIndice& v : indice_)
            if (static_cast<int>(vb::val(vb::mid(v.codice, 1, 2))) == gruppo_ &&
                static_cast<int>(vb::val(vb::mid(v.codice, 3, 2))) == mastro_) {
                attenzione(app(), "Non è possibile eliminare il mastro: esistono conti associati "
                                  "al mastro");
                return;
            }
        if (conferma(app(), "Sei proprio sicuro?", "Eliminazione mastro"))
            scrivinome(gruppo_, mastro_, "", false);
        return;
    }
    case confermaConto:
        confermaconto();
        return;
    case eliminaConto:
        eliminaconto();
        return;
    case mastrinoConto:
        program_.ambstis().show();
        return;
    default:
        return;
    }
}

// Serves both uses of the account frame, told apart by its caption. When another program got there
// first, the result is a warning: the frame closes, the chart is loaded again and the text is
// shown. A failure returns early instead and leaves the frame open with what was typed.
void Ambpia::confermaconto()
{
    ChartFiles& f = program_.files();
    amb::records::RecConto conto;
    conto.descrizione = Text5[0].text();
    conto.dareprec = amb::payments::amountOf(Text5[1].text());
    conto.avereprec = amb::payments::amountOf(Text5[2].text());
    std::string avviso;
    if (newconto.caption() != creaConto) {
        // The record number says where to write and conto_ what is expected there. Moved means
        // that another account stands at that place, Conflict that the account was altered since
        // it was read; in both cases nothing was changed.
        const amb::archives::AccountChangeResult esito =
            amb::archives::changeAccount(f.tot, f.con, record_, conto_, conto);
        switch (esito.status) {
        case amb::archives::AccountChange::Changed:
            break;
        case amb::archives::AccountChange::Moved:
            avviso = "Il conto è stato spostato da un altro programma: il piano dei conti viene "
                     "ricaricato e il conto non è stato modificato";
            break;
        case amb::archives::AccountChange::Conflict:
            avviso = "Il conto è stato modificato da un altro programma: il piano dei conti "
                     "viene ricaricato e il conto non è stato modificato";
            break;
        case amb::archives::AccountChange::Failed:
            program_.err().dismiss("said in the message, naming the file");
            attenzione(app(), esito.message());
            return;
        }
    } else {
        if (!nomepresente(conto.descrizione)) {
            attenzione(app(), "Non è stata definita la descrizione del conto");
            Text5[0].setFocus();
            return;
        }
        const std::string codice = Label11.caption();
        // Takes the points out of the proposed code: "02.06.0001" becomes "02060001", the form the
        // archive stores.
        conto.codice = vb::mid(codice, 1, 2) + vb::mid(codice, 4, 2) + vb::mid(codice, 7, 4);
        const amb::archives::AccountInsertResult esito =
            amb::archives::insertAccount(f.tot, f.con, conto);
        if (esito.status == amb::archives::AccountInsert::Existed) {
            avviso = "Il conto " + codice +
                     " è stato creato da un altro programma: il piano dei "
                     "conti viene ricaricato";
        } else if (esito.status != amb::archives::AccountInsert::Created) {
            program_.err().dismiss("said in the message, naming the file");
            attenzione(app(), esito.message());
            return;
        }
    }
    chiudi();
    ricarica();
    if (!avviso.empty())
        attenzione(app(), avviso);
}

// The code goes along with the record number so that a record moved since the click is not removed
// in place of the right one; that case comes back as Moved.
void Ambpia::eliminaconto()
{
    if (!conferma(app(), "Sei proprio sicuro?", "Eliminazione conto"))
        return;
    ChartFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::archives::AccountRemovalResult esito =
        amb::archives::removeAccount(f.tot, f.con, record_, conto_.codice);
    app().setMousePointer(forms::MousePointer::Default);
    if (esito.status == amb::archives::AccountRemoval::Failed) {
        program_.err().dismiss("said in the message, naming the file");
        attenzione(app(), esito.message());
        return;
    }
    // The refill is needed after a removal as well as after Moved: the accounts' record numbers
    // may have shifted, and the grid's rows refer to them.
    chiudi();
    ricarica();
    if (esito.status == amb::archives::AccountRemoval::Moved)
        attenzione(app(), "Il conto è stato spostato da un altro programma: il piano dei conti "
                          "viene ricaricato e il conto non è stato eliminato");
}

} // namespace ambpia
