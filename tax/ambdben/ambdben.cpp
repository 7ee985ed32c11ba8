// The window's start-up, its two views (the list, the front page over it) and its commands. The
// grid lists the subjects as the archives were at the last fill; the outputs work on the
// record numbers of that fill (numeri), never on the grid's cells.
#include "tax/ambdben/ambdben.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/communication_settings.h"
#include "common/docedit/window_behaviour.h"
#include "common/program/front_page.h"
#include "common/program/telematic_output.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/text_into.h"
#include "tax/ambdben/ambcli.h"
#include "tax/ambdben/goods_outputs.h"
#include "tax/ambdben/goods_telematic.h"
#include "tax/ambdben/program.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace ambdben {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

using amb::program::Casella;
using amb::program::Didascalia;

// Text2(0) .. Text2(13) inside `visfor`.
constexpr std::array<Casella, 14> postiText2{{{2760, 300, 1900},
                                              {3300, 1380, 1900},
                                              {7800, 660, 2000},
                                              {12100, 660, 2000},
                                              {1800, 2040, 2700},
                                              {4560, 2040, 2300},
                                              {1800, 2400, 4500},
                                              {7500, 2400, 450},
                                              {1800, 3120, 6500},
                                              {1800, 3480, 4500},
                                              {7500, 3480, 450},
                                              {11200, 3480, 700},
                                              {2760, 4560, 1900},
                                              {8400, 4560, 800}}};
// Goes entry by entry with postiText2: the length at an index belongs to the box at the same
// index, so a box added or moved in one table has to be added or moved in the other.
constexpr std::array<int, 14> lunghezzeText2{16, 16, 17, 17, 24, 20, 40, 2, 60, 40, 2, 4, 16, 5};
// text(0) (birth) and text(1) (commitment), each with its picker right of it.
constexpr std::array<Casella, 2> postiDate{{{10800, 2040, 1200}, {8400, 4920, 1200}}};

// Each entry gives a caption, then its left, top and width. The order is the index order of
// Label6, and the last entry is an empty caption of no size, which keeps the count at
// etichetteFrontespizioBeni.
constexpr std::array<Didascalia, etichetteFrontespizioBeni> etichette{
    {{"Codice fiscale del fornitore", 120, 300, 2580},
     {"Tipologia invio", 120, 660, 2580},
     {"Protocollo telematico", 5760, 660, 1980},
     {"Protocollo documento", 9900, 660, 2140},
     {"Dati del soggetto obbligato", 120, 1080, 6000},
     {"Codice fiscale del soggetto obbligato", 120, 1380, 3120},
     {"Tipo soggetto", 5400, 1380, 1440},
     {"Persone fisiche", 120, 1740, 3000},
     {"Cognome - Nome", 120, 2040, 1620},
     {"Data di nascita", 9300, 2040, 1440},
     {"Comune nascita", 120, 2400, 1620},
     {"Provincia", 6480, 2400, 960},
     {"Soggetti non persone fisiche", 120, 2820, 3000},
     {"Denominazione", 120, 3120, 1620},
     {"Comune domicilio", 120, 3480, 1620},
     {"Provincia", 6480, 3480, 960},
     {"Codice stato estero di residenza", 8100, 3480, 3040},
     {"Dati del soggetto che si assume l'impegno alla trasmissione telematica", 120, 4260, 8000},
     {"Codice fiscale intermediario", 120, 4560, 2580},
     {"Numero di iscrizione all'albo dei C.A.F.", 4800, 4560, 3540},
     {"Data impegno trasmissione telematica", 4800, 4920, 3540},
     {"", 0, 0, 0}}};

// The commitment to send and the two signatures.
constexpr std::array<Didascalia, 3> impegni{
    {{"Impegno a presentare in via telematica", 120, 4920, 4400},
     {"Firma", 120, 3840, 3000},
     {"Firma", 120, 5280, 3000}}};

// Indexed like bottone, so the order must agree with the cases of bottone_Click. Index 9 has no
// caption.
const char* const etichetteBottoni[11] = {"Fine lavoro", "Crea PDF",       "Stampa",
                                          "Imposta",     "Aggiorna lista", "Esporta",
                                          "Soci/familiari", "Telematico",  "Crea file",
                                          nullptr,       "Indietro"};

// Buttons 0, 9 and 10 share one place at the right end of the row. "Fine lavoro" and "Indietro"
// can lie there together because vista shows just one of them at a time.
forms::Rect postoBottone(int i)
{
    if (i == 0 || i == 10 || i == 9)
        return {13440, 8010, 1245, 375};
    // The rest run from the left in steps of 1500: button 1 starts at 240 and button 8 at 240 +
    // 1500 * 7 = 10740, ending at 12180, clear of the shared place at 13440.
    return {240 + 1500 * (i - 1), 8010, 1440, 375};
}

} // namespace

// The control arrays get their places from the tables above in the initialisers; the body then
// hands the same tables to costruiscifrontespizio and ties the events to the methods. No archive
// is touched here: that waits for Form_Load.
Ambdben::Ambdben(Program& program)
    : forms::Form(program.app(), "ambdben", {0, 0, 14910, 8520},
                  "Comunicazione beni concessi ai soci/familiari"),
      Label6(*this, "Label6", etichetteFrontespizioBeni, amb::program::postiDidascalie(etichette),
             &visfor),
      Text2(*this, "Text2", 14, amb::program::postiCaselle(postiText2), &visfor),
      text(*this, "text", 2, amb::program::postiCaselle(postiDate), &visfor),
      ttext(*this, "ttext", 2, amb::program::postiCalendari(postiDate), &visfor),
      impegno(*this, "impegno", 3, amb::program::postiDidascalie(impegni), &visfor),
      sessofor(*this, "sessofor", {{6960, 2040, 1000, 240}, {8020, 2040, 1100, 240}}, &visfor),
      bottone(*this, "bottone", 11, postoBottone), program_(program)
{
    amb::program::costruiscifrontespizio(*this,
                                         {.comandi = {bottone, etichetteBottoni, bottoneIndietro,
                                                      xbottone[0], 7400, Label3, cartellaIniziale},
                                          .etichette = {{Label6, etichette}},
                                          .spunte = {{impegno, impegni}},
                                          .caselle = {{Text2, lunghezzeText2}},
                                          .date = {&text},
                                          .sesso = {&sessofor},
                                          .pagine = {&visfor}});
    // Light text on the blue ground, not on grey patches of its own.
    Label2.setForeColor(forms::rgb(255, 255, 192));
    Label2.setTransparent(true);
    Label2.setCaption("Attenzione: questa versione del programma permette la gestione della "
                      "\"Comunicazione beni concessi ai soci/familiari\" per il solo anno di "
                      "imposta");
    text1[0].setForeColor(forms::rgb(255, 255, 192));
    text1[0].setTransparent(true);
    // This caption is more than decoration: creafiletelematico passes it to scriviFileBeni, so a
    // change to its text changes what the file is made from.
    text1[0].setCaption(std::to_string(annoimposta));

    Load = [this] { Form_Load(); };
    // Closing the window itself takes the same road as "Fine lavoro". The flag handed in is left
    // alone, so this handler does not refuse the close.
    QueryUnload = [this](bool&, forms::UnloadMode) { chiudi(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    xbottone.Click = [this](int i) { xbottone_Click(i); };
    impegno.Click = [this](int i) { impegno_Click(i); };
    amb::ambinc::collegadate(text, ttext, program_.install(), nullptr, true);
    Text2.KeyPress = [this](int i, int& key) { amb::docedit::enterToNext(Text2, i, key, 13); };
    text.KeyPress = [this](int i, int& key) {
        amb::docedit::enterTo(i == 0 ? &Text2[8] : nullptr, key);
    };
}

// The order matters: the start-up check fills impostazioni, the front page is read next, and the
// grid is set up and filled only once the archives are open. Either early return leaves the grid
// without headings and rows.
void Ambdben::Form_Load()
{
    amb::archives::CommunicationSettings impostazioni;
    if (!amb::program::avviacomunicazione(*this, xsfondo, program_, impostazioni))
        return;
    // The title names the year after the tax year first: for a tax year of 2012 it reads 2013,
    // then "contabilità 2012".
    setCaption("Comunicazione beni concessi ai soci/familiari " + std::to_string(annoimposta + 1) +
               " - contabilità " + std::to_string(annoimposta));
    // Kept in the program because impostazioni ends with this method, while creafiletelematico
    // needs the value later.
    program_.produttore = impostazioni.produttore;
    leggefrontespizio();
    if (!program_.openArchives())
        return;
    elenco.setCols(8);
    elenco.setFixedCols(0);
    static const char* const titoli[8] = {"Progr", "Cognome/Ragione sociale", "Nome",
                                          "Codice fiscale", "Comune di residenza", "Stampa",
                                          "", ""};
    static const int larghezze[8] = {700, 4000, 4000, 1900, 0, 700, 0, 0};
    // Adds up what the fixed columns take, starting from 340 held back. Column 4 is left out since
    // it gets the remainder, and columns 6 and 7 since they are hidden.
    int usata = 340;
    for (int c = 0; c < 8; ++c) {
        elenco.setTextMatrix(0, c, titoli[c]);
        if (c != 4 && c < 6) {
            elenco.setColWidth(c, larghezze[c]);
            usata += larghezze[c];
        }
    }
    // The sum is 340 + 700 + 4000 + 4000 + 1900 + 700 = 11640, so the residence column gets the
    // grid's width less 11640. The grid has to be wider than that.
    elenco.setColWidth(4, elenco.width() - usata);
    elenco.setColAlignment(0, forms::Alignment::Right);
    elenco.setColAlignment(5, forms::Alignment::Center);
    // The two columns without heading carry the record number, right of the visible area.
    elenco.setColHidden(6, true);
    elenco.setColHidden(7, true);
    caricasoggetti();
}

// Fills the three lists before showing the record, because mostrafrontespizio selects by list
// position and needs the entries to be there. Combo1 is cleared first, so a second call would not
// double its entries.
void Ambdben::leggefrontespizio()
{
    Combo1.clear();
    for (const char* s : qualificheSoggetto)
        Combo1.addItem(s);
    amb::program::caricainvio(Combo2, Combo3);
    FrontespizioBeni f;
    // The result is not looked at: the controls are set from f whatever came of the read, with the
    // record's initial values where nothing was read into it.
    amb::program::filefrontespizio(app(), program_.companyFile(amb::archives::fileFrontespizioBeni),
                                   [&f](vb::Err& err, const std::string& path) {
                                       return amb::archives::leggefrontespizio(err, path, f);
                                   });
    mostrafrontespizio(f);
    cartellapdf = amb::report::reportPdfFolder(program_.install(), program_.company);
    program_.settings().config[7] = cartellapdf;
}

// The counterpart of mostrafrontespizio: it builds the record from the controls at each call, so
// both the saved front page and the telematic file follow what is on the screen, typed a moment
// ago or not.
FrontespizioBeni Ambdben::frontespizio() const
{
    FrontespizioBeni f;
    amb::program::leggifrontespizio(f, Text2, text, sessofor, Combo2, Combo3);
    for (int i = 0; i < 3; ++i)
        f.impegno[static_cast<std::size_t>(i)] = impegno[i].value() == 1;
    // The position in the list is what the record holds, and mostrafrontespizio selects by it
    // again. Reordering qualificheSoggetto would therefore give records already stored another
    // meaning.
    f.tiposoggetto = Combo1.listIndex();
    return f;
}

void Ambdben::mostrafrontespizio(const FrontespizioBeni& f)
{
    amb::program::mostrafrontespizio(f, Text2, text, sessofor, Combo2, Combo3);
    // Setting a box from code can raise Click as well. The flag makes impegno_Click stand aside,
    // so the three boxes show the record as it is instead of one clearing another.
    inimpegno_ = true;
    for (int i = 0; i < 3; ++i)
        impegno[i].setValue(f.impegno[static_cast<std::size_t>(i)] ? 1 : 0);
    inimpegno_ = false;
    Combo1.setListIndex(f.tiposoggetto);
}

// Called when the front page is left, by "Indietro" or by closing the window over it. The record
// is taken from the controls once, before the file is dealt with.
bool Ambdben::scrivefrontespizio()
{
    const FrontespizioBeni f = frontespizio();
    return amb::program::filefrontespizio(
        app(), program_.companyFile(amb::archives::fileFrontespizioBeni),
        [&f](vb::Err& err, const std::string& path) {
            return amb::archives::scrivefrontespizio(err, path, f);
        });
}

// Boxes 0 and 1 exclude each other: ticking one clears the other. Box 2 stands apart, and clearing
// a box returns at once, so both of the first two may be off.
void Ambdben::impegno_Click(int index)
{
    if (inimpegno_ || impegno[index].value() != 1)
        return;
    inimpegno_ = true;
    if (index == 0)
        impegno[1].setValue(0);
    else if (index == 1)
        impegno[0].setValue(0);
    inimpegno_ = false;
}

// Works in three passes: the name index is scanned into voci_, the subjects are read in record
// order, and the rows are written in index order. It also rebuilds numeri_, on which the outputs
// work, so a refill changes what they print, export or send.
void Ambdben::caricasoggetti()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    // Emptied before anything is read, so after a failure it holds just the subjects that reached
    // the grid and none from the fill before.
    numeri_.clear();
    SubjectFiles& f = program_.files();
    f.err.clear();
    const long count = f.soggetti.count();
    // The entries of this fill are the first `voce` of voci_, each set afresh but for its
    // texts, which are written only where they are shown.
    std::size_t voce = 0;
    // A scan that fails leaves letti false. The subjects are then not read and the listing loop
    // stops at its first turn, so the grid comes out empty and the error is shown at the end.
    bool letti = vb::scan(f.srs, 1, count, corsa_, [&](long n, vb::RecordBytes<RecIndiceSog> e) {
        if (voce == voci_.size())
            voci_.emplace_back();
        Voce& v = voci_[voce++];
        v.progr = n;
        v.numero = e.get<&RecIndiceSog::numero>();
        // The entry may be one from an earlier fill, so its flags must be put back: an old letto
        // would pass an unread subject off as read, with its old texts.
        v.letto = false;
        v.eliminato = false;
        v.elencato = false;
    });
    // voci_ does not shrink, so after a longer earlier fill it has old entries past voce. The
    // passes below go through this span to leave them out.
    const std::span<Voce> voci(voci_.data(), voce);
    // The subjects named read in rising record order, each record once, from runs of the
    // subjects' file, only the members the grid shows decoded; then listed in index order.
    // The order by record number (entries naming the same record in index order) is made by
    // counting: the numbers are 16-bit, each entry is placed after those of lower numbers.
    long ultimo = 0;
    for (const Voce& v : voci)
        ultimo = std::max(ultimo, v.numero);
    // Two places more than the highest number, as counts go in at numero + 1 and the last index
    // used is ultimo + 1. With no positive number ultimo is 0 and the order stays empty.
    posto_.assign(static_cast<std::size_t>(ultimo) + 2, 0);
    for (const Voce& v : voci)
        if (v.numero > 0)
            ++posto_[static_cast<std::size_t>(v.numero) + 1];
    // Running sums turn the counts into starting places. For entries numbered 3, 1, 3 the counts 0
    // 0 1 0 2 become 0 0 1 1 3: number 1 starts at 0, number 3 at 1, and the last value, 3, is the
    // length of the order.
    for (std::size_t k = 1; k < posto_.size(); ++k)
        posto_[k] += posto_[k - 1];
    std::vector<std::size_t>& ordine = ordine_;
    ordine.resize(posto_.back());
    for (std::size_t i = 0; i < voci.size(); ++i)
        if (voci[i].numero > 0)
            ordine[posto_[static_cast<std::size_t>(voci[i].numero)]++] = i;
    // The placing step moves each start on by one, so equal numbers keep index order: the numbers
    // 3, 1, 3 give the entries 1, 0, 2, and the file is read forwards.
    if (letti && !ordine.empty()) {
        vb::CheckedRuns<RecSoggetto> runs(f.soc, ultimo, 1024, corsa_);
        for (std::size_t i : ordine) {
            Voce& v = voci[i];
            std::string_view bytes;
            if (!runs.bytes(v.numero, bytes))
                continue; // unread: the listing stops at it
            const vb::RecordBytes<RecSoggetto> s(bytes);
            v.letto = true;
            v.eliminato = s.get<&RecSoggetto::eliminato>() != 0;
            // The texts of a deleted subject are not decoded and may be old ones; that does no
            // harm because the listing leaves the entry out.
            if (v.eliminato)
                continue;
            vb::textInto<&RecSoggetto::denominazione>(s, v.denominazione);
            vb::textInto<&RecSoggetto::nomepersona>(s, v.nomepersona);
            vb::textInto<&RecSoggetto::codicefiscale>(s, v.codicefiscale);
            vb::textInto<&RecSoggetto::comunedomicilio>(s, v.comunedomicilio);
            // The stored text is taken as a number and only 1 counts as listed, giving "SI" in the
            // "Stampa" column; another value gives "NO".
            v.elencato = vb::val(s.stored<&RecSoggetto::elencasoggetto>()) == 1;
        }
    }
    // Holds pointers into voci_, so voci_ must not grow between here and the last row written.
    std::vector<const Voce*>& elencate = elencate_;
    elencate.clear();
    for (const Voce& v : voci) {
        if (!letti)
            break;
        // An entry without a positive record number names no subject: it is passed over and is not
        // an error.
        if (v.numero <= 0)
            continue;
        if (!v.letto) {
            // Stops at the first unread subject in index order. Those before it are still listed;
            // those after it are not, even if they were read, so the grid shows an unbroken
            // beginning of the index.
            letti = false;
            break;
        }
        if (!v.eliminato)
            elencate.push_back(&v);
    }
    // One row more for the heading. A short list is filled up with blank rows to
    // righeMinimeElenco; these have no number in numeri_, so the grid's row count does not tell
    // how many subjects there are.
    const int usate = static_cast<int>(elencate.size()) + 1;
    elenco.setRows(std::max(righeMinimeElenco, usate));
    static const std::string si = "SI", no = "NO";
    for (int k = 0; k < static_cast<int>(elencate.size()); ++k) {
        const Voce& v = *elencate[static_cast<std::size_t>(k)];
        const int row = k + 1;
        // The position in the index, not the row: with the second of three subjects deleted, the
        // rows show 1 and 3.
        elenco.setTextMatrix(row, 0, std::to_string(v.progr));
        elenco.setTextMatrix(row, 1, v.denominazione);
        elenco.setTextMatrix(row, 2, v.nomepersona);
        elenco.setTextMatrix(row, 3, v.codicefiscale);
        elenco.setTextMatrix(row, 4, v.comunedomicilio);
        elenco.setTextMatrix(row, 5, v.elencato ? si : no);
        elenco.setTextMatrix(row, 7, std::to_string(v.numero));
        // Pushed in step with the rows: numeri_[k] is the subject of row k + 1.
        numeri_.push_back(v.numero);
    }
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    // The grid was hidden while it was filled; it comes back only if the front page is not over
    // it.
    elenco.setVisible(!visfor.visible());
    app().setMousePointer(forms::MousePointer::Default);
    // Comes last, so the message appears with the normal pointer and with the rows that could be
    // read already in place.
    if (!letti)
        forms::showFileError(app(), f.err);
}

// Swaps the two views and does nothing else: saving the front page is up to the caller, before the
// swap. Button 9 is not touched.
void Ambdben::vista(bool fronte)
{
    for (int i = 0; i <= 8; ++i)
        bottone[i].setVisible(!fronte);
    bottone[bottoneIndietro].setVisible(fronte);
    Label3[0].setVisible(!fronte);
    Label3[1].setVisible(!fronte);
    xbottone[0].setVisible(!fronte);
    elenco.setVisible(!fronte);
    visfor.setVisible(fronte);
}

void Ambdben::chiudi()
{
    // Closing while the front page shows keeps what was typed there.
    if (visfor.visible())
        scrivefrontespizio();
    // Follows the save, which still needs the controls and the company's file name from the
    // program.
    program_.endProgram();
}

void Ambdben::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        chiudi();
        break;
    case bottoneCreaPdf:
    case bottoneStampa:
        // PDF and paper take the same road and differ only in the destination. The subjects are
        // those in numeri_, so changes made since the last fill do not add or drop a subject until
        // "Aggiorna lista".
        stampabeni(app(), program_.install(), program_.settings(), program_.runProgram,
                   index == bottoneCreaPdf ? amb::report::Destination::PrintFile
                                           : amb::report::Destination::Printer,
                   program_.files(), numeri_, cartellapdf);
        break;
    case bottoneImposta:
        CMDialog1.showPrinter();
        break;
    case bottoneAggiorna:
        caricasoggetti();
        break;
    case bottoneEsporta:
        esportabeni();
        break;
    case bottoneSoci:
        program_.ambcli().show();
        break;
    case bottoneTelematico:
        // The view is switched first because a box on a hidden frame cannot take the focus.
        vista(true);
        Text2[0].setFocus();
        break;
    case bottoneCreaFile:
        creafiletelematico();
        break;
    case bottoneIndietro:
        // Tested and saved before vista(false), which hides visfor and would make the test fail.
        if (visfor.visible())
            scrivefrontespizio();
        vista(false);
        break;
    default:
        break;
    }
}

void Ambdben::xbottone_Click(int index)
{
    if (index != 0)
        return;
    // The desktop's folder dialog; a cancelled dialog keeps the folder shown.
    if (const std::optional<std::string> cartella = amb::program::sceglicartella(
            CMDialog1, "Selezione unità sulla quale creare il file telematico"))
        Label3[1].setCaption(*cartella);
}

// Checks the fields, asks for confirmation, writes the work copy and only then puts it in place.
// Each of these steps can end the command, and a file from before stays untouched until the last
// one.
void Ambdben::creafiletelematico()
{
    const FrontespizioBeni f = frontespizio();
    // Names the field that is wrong; an empty string means that all checks passed.
    const std::string campo = controllacampi(f);
    if (!campo.empty()) {
        amb::program::campoerrato(app(), campo);
        return;
    }
    if (!amb::program::confermacreazione(app(),
                                         "della comunicazione cessione beni ai soci/familiari"))
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    // Folder and file name are joined with nothing between them, so the separator has to come with
    // one of the two.
    const std::string path = program_.install().resolve(vb::trim(cartella()) + fileTelematicoBeni);
    // The file goes to its work copy as it is made; it takes the place of the file only at
    // the end, so the folder never shows a part of it.
    vb::Err err;
    vb::WorkCopy copia(err, path);
    SubjectFiles& files = program_.files();
    // The archives report to files.err and the work copy to err. Clearing here keeps an earlier
    // failure from being shown as this one's.
    files.err.clear();
    const bool letti =
        scriviFileBeni(copia, files, numeri_, f, text1[0].caption(), program_.produttore);
    if (!letti) {
        // A register that cannot be read makes no file: a part of the goods would be missing.
        copia.discard();
        err.dismiss("the register that cannot be read is said: no file is made");
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), files.err);
        return;
    }
    // Only Scritto goes on to the message that the file was made.
    if (amb::program::mettiFileTelematico(app(), copia, err, path) !=
        amb::program::EsitoTelematico::Scritto)
        return;
    amb::program::filecreato(app(), path);
}

// A cancelled dialog ends without a word, while a name that is blank after trimming is told to the
// user. The subjects are those of the last fill, as for the print.
void Ambdben::esportabeni()
{
    // The dialog object also serves the folder and printer choices, so a title left on it is
    // cleared first.
    CMDialog1.dialogTitle.clear();
    if (!CMDialog1.showSave())
        return;
    const std::string nome = vb::trim(CMDialog1.fileName);
    if (app().msgBox("Confermi l'esportazione dei?", MsgStyle::YesNo | MsgIcon::Question,
                     "Esportazione dati") != MsgResult::Yes)
        return;
    if (nome.empty()) {
        app().msgBox("Non è stato scelto il file in cui esportare i dati. L'operazione è stata "
                     "annullata",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Esportazione dati");
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    // The lines are gathered in memory and written only after the whole read succeeded, so an
    // archive that fails halfway leaves no partial export.
    std::vector<std::string> righe;
    SubjectFiles& files = program_.files();
    files.err.clear();
    const bool letti = perBeniElencati(
        files, numeri_,
        [&](const RecSoggetto& s, const RecBene& b, bool) { righe.push_back(rigaEsportazione(s, b)); });
    if (!letti) {
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), files.err);
        return;
    }
    amb::program::scriviesportazione(app(), program_.install().resolve(nome), righe);
}

} // namespace ambdben
